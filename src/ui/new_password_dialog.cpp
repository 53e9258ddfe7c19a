/*
 * Handles OK in the New Password dialog. The inherited checks on the boxes, description and expiry
 * run first; a failing check, or no group selected in the tree, leaves the dialog open. The record
 * store's shared password buffer is then filled for the selected group, added and cleared. The
 * session is marked changed and the main window refreshed, and an error in those steps is shown
 * with the last position reached.
 */
#include "ui/new_password_dialog.h"

#include <QPushButton>

#include <exception>

#include "app/session/session_state.h"
#include "platform/error_message.h"
#include "store/date_time_text.h"
#include "store/scoped_wipe.h"
#include "ui/error_box.h"
#include "ui/group_node.h"
#include "ui/main_window.h"

namespace tolvane::ui {

namespace {

constexpr int kNewPasswordHelpContext = 9;

}  // namespace

TfrmNewPassword::TfrmNewPassword(TfrmMain& main)
    : TPasswordForm(main, QStringLiteral("frmNewPassword"), QStringLiteral("New Password"),
                    kNewPasswordHelpContext, false) {
    connect(cmdOK, &QPushButton::clicked, this, &TfrmNewPassword::cmdOKClick);
}

void TfrmNewPassword::cmdOKClick() {
    const std::optional<PasswordBoxes> boxes = ReadBoxes(true);
    if (!boxes || !CheckDescription(*boxes)) return;
    const std::optional<ExpiryValues> expiry = CheckExpiry(*boxes);
    if (!expiry) return;
    const GroupNode* group = main_.SelectedNode();
    if (!group) return;

    Session& session = context_.session;
    RecordStore& records = session.records;
    // Each position number is set before its step, so an error box names the step that failed: 1
    // while the buffer is filled, 2 the add, 4 the list refresh, 6 the status bar, 7 closing.
    int position = 1;
    try {
        PasswordBuffer& buffer = records.Password();
        buffer.GroupID = group->StoredGroupID();  // as stored, not encrypted again
        FillPasswordBuffer(buffer, *boxes, *expiry);
        buffer.CreateDate = session.cipher.EncryptField(DateTimeText(session.clock.NowLocal()));
        buffer.LastUpdated = buffer.CreateDate;
        position = 2;
        std::string id = records.AddPassword({});
        ScopedWipe wipeId(id);
        records.ClearRecordBuffers();
        session.dataChanged = true;
        position = 4;
        main_.DisplayPasswords(group->StoredGroupID());
        position = 6;
        main_.UpdateStatusBar();
        position = 7;
        accept();
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), {}, "frmNewPassword.cmdOKClick", position));
    }
}

}  // namespace tolvane::ui
