// The Find window of the main window: created on first use and kept, shown by
// "Find", hidden before the commands that change groups or passwords so that
// it never points at rows that have gone.

#include "ui/find_window.h"
#include "ui/main_window.h"

namespace tolvane::ui {

void TfrmMain::mnuEditFindClick() {
    if (!frmFind_) frmFind_ = new TfrmFind(*this);
    frmFind_->show();
    frmFind_->raise();
    frmFind_->activateWindow();
}

void TfrmMain::HideFindWindow() {
    if (frmFind_) frmFind_->hide();
}

}  // namespace tolvane::ui
