#pragma once
// The automatic export at the end of a session, with its messages in the
// application's boxes and the progress window on screen.

#include "ui/main_context.h"

namespace tolvane::ui {

class MessageBoxes;

class ExportAtClose final : public AutomaticExport {
public:
    explicit ExportAtClose(MessageBoxes& boxes) : boxes_(boxes) {}
    void Run(Session& session, OptionsFile& options) override;

private:
    MessageBoxes& boxes_;
};

}  // namespace tolvane::ui
