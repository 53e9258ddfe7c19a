// Passwords dragged from the list onto a group of the tree move to that group.

#include <QSignalBlocker>

#include <exception>
#include <string_view>

#include "app/session/session_state.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "ui/error_box.h"
#include "ui/group_node.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

// The routine name attached to every error message that a drop raises.
constexpr std::string_view kDragDropRoutine = "frmMain.tvGroupsDragDrop";

// The three cause texts that DropCause selects, one per kind of step that can fail.
constexpr std::string_view kReadCause =
    "There was a problem retrieving the password info from the data file. Possible "
    "Causes:\r\n\r\n"
    "- The data file is corrupt or invalid\r\n"
    "- Data has been corrupted in main memory";
constexpr std::string_view kUpdateCause =
    "There was a problem updating the password info in the data file. Possible Causes:\r\n\r\n"
    "- The data file is corrupt or invalid";
constexpr std::string_view kSaveCause =
    "There was a problem saving the password info to the data file. Possible Causes:\r\n\r\n"
    "- The data file is read-only or locked by another application\r\n"
    "- There is a problem with the disk or the disk is full";

// Maps the step reached to a cause text: 2 or 4 for reading, 3 or 5 for updating, 6 for saving.
// Position 0, or any other value, gets an empty cause. For example, a failure while updating the
// second of three rows has position 5, which gives kUpdateCause.
std::string_view DropCause(int position) {
    switch (position) {
        case 2:
        case 4:
            return kReadCause;
        case 3:
        case 5:
            return kUpdateCause;
        case 6:
            return kSaveCause;
        default:
            return {};
    }
}

}  // namespace

// Moves each selected row's record to the target group: read it, set GroupID, update it, then
// remove the row. One save covers every row, after the loop.
void TfrmMain::tvGroupsDragDrop(QTreeWidgetItem* targetItem) {
    GroupNode* target = GroupNode::Of(targetItem);
    GroupNode* listed = SelectedNode();
    // Onto the group being listed nothing moves.
    if (!target || !listed || target->StoredGroupID() == listed->StoredGroupID()) return;
    Session& session = context_.session;
    const QList<PasswordListRow*> rows = lvPasswords->SelectedRows();
    // Read and update failures report 2 and 3 for a single row and 4 and 5 for several, so the
    // message shows which case failed.
    const bool single = rows.size() == 1;
    int position = 0;
    bool changed = false;
    {
        // The comments follow the selection once, after the rows have gone.
        const QSignalBlocker quiet(lvPasswords);
        // Turned off so the list does not repaint as each row is deleted. It is turned back on on
        // both the success path and the error path.
        lvPasswords->setUpdatesEnabled(false);
        try {
            for (PasswordListRow* row : rows) {
                const std::string& id = row->StoredPasswordID();
                position = single ? 2 : 4;
                // Before each step, position records the step it starts, so the catch can report
                // exactly where the failure happened.
                if (session.records.ReadPassword(id)) RaiseDataFileError();
                session.records.Password().GroupID = target->StoredGroupID();
                position = single ? 3 : 5;
                if (session.records.UpdatePassword(id)) RaiseDataFileError();
                changed = true;
                // A row is deleted only after its record was updated. If a later row fails, the
                // earlier rows stay moved and the failed row and those after it stay listed.
                delete row;
            }
            position = 6;
            // If the save throws, the records already updated stay changed, and changed is still
            // true below.
            session.records.SaveDataFile();
        } catch (const std::exception& error) {
            lvPasswords->setUpdatesEnabled(true);
            ShowErrorBox(
                context_.services.boxes, this,
                FormatErrorMessage(error.what(), DropCause(position), kDragDropRoutine, position));
        }
        lvPasswords->setUpdatesEnabled(true);
    }
    // The signal blocker suppressed the list's selection signal, so the comments are refreshed
    // once here, for whatever row is now selected.
    lvPasswordsSelectItem();
    UpdateStatusBar();
    // Set only when at least one record was updated, so a drop that failed on its first read
    // leaves the flag as it was.
    if (changed) session.dataChanged = true;
}

}  // namespace tolvane::ui
