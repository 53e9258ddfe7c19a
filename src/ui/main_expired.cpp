// The "Expired Passwords..." command: the dialog, shown modally, with the list
// refilled after each password it renews.

#include <QAction>

#include "ui/expiration_dialog.h"
#include "ui/main_window.h"

namespace tolvane::ui {

void TfrmMain::mnuViewExpiredClick() {
    TfrmExpire dialog(
        context_,
        [this] {
            if (!listedGroupID_.empty()) DisplayPasswords(listedGroupID_);
            UpdateStatusBar();
            UpdateCommandStates();
        },
        this);
    dialog.exec();
}

}  // namespace tolvane::ui
