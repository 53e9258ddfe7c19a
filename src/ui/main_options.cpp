// The Options dialog, opened from the View menu and the toolbar.

#include "ui/main_window.h"
#include "ui/options_dialog.h"

namespace tolvane::ui {

void TfrmMain::mnuViewOptionsClick() {
    TfrmOptions dialog(*this);
    dialog.exec();
}

}  // namespace tolvane::ui
