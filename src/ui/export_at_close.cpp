#include "ui/export_at_close.h"

#include "exchange/automatic_export.h"
#include "store/operation_seam.h"
#include "ui/error_box.h"
#include "ui/progress_window.h"

namespace tolvane::ui {

// Refusals and export failures are reported as boxes owned by the
// application; the session clean-up goes on after them either way. The
// views are not refreshed: the main window is closing.
void ExportAtClose::Run(Session& session, OptionsFile& options) {
    BoxMessageSink messages(boxes_, nullptr);
    TfrmProgress progress;
    NoViews views;
    RunAutomaticExport(session, options, {messages, progress, views});
}

}  // namespace tolvane::ui
