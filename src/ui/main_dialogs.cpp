// The commands that open the record dialogs, and Delete, which deletes the
// selected group unless the list has the focus.

#include "ui/group_node.h"
#include "ui/main_window.h"
#include "ui/modify_group_dialog.h"
#include "ui/modify_password_dialog.h"
#include "ui/new_group_dialog.h"
#include "ui/new_password_dialog.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

void TfrmMain::mnuEditNewGroupClick() {
    HideFindWindow();
    TfrmNewGroup dialog(*this);
    dialog.exec();
}

void TfrmMain::mnuEditEditGroupClick() {
    if (!SelectedNode()) return;
    HideFindWindow();
    TfrmModifyGroup dialog(*this);
    dialog.exec();
}

// A new password goes into the selected group.
void TfrmMain::mnuEditNewPasswordClick() {
    if (!SelectedNode()) return;
    HideFindWindow();
    TfrmNewPassword dialog(*this);
    dialog.exec();
}

void TfrmMain::mnuEditEditPasswordClick() {
    const PasswordListRow* row = lvPasswords->FirstSelectedRow();
    if (!row) return;
    HideFindWindow();
    TfrmModifyPassword dialog(*this, row->StoredPasswordID());
    dialog.exec();
}

void TfrmMain::mnuEditDeleteClick() {
    if (lastFocus_ == MainFocus::Passwords) {
        mnuEditDeletePasswordClick();
        return;
    }
    mnuEditDeleteGroupClick();
}

}  // namespace tolvane::ui
