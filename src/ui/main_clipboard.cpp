// Cut, copy, paste, duplicate and delete of whole passwords in the main window.
// The records change through the editing commands; this file picks the rows,
// asks the delete question and shows the result in the list.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <exception>
#include <string>
#include <vector>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "editing/clipboard_commands.h"
#include "editing/password_commands.h"
#include "platform/secure_wipe_qt.h"
#include "ui/error_box.h"
#include "ui/group_node.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

// Wipes the identifiers when the command ends, however it ends.
struct WipedIDs {
    std::vector<std::string> ids;
    // Wipes each ID in the destructor, so early returns and thrown errors still clear them.
    ~WipedIDs() {
        for (std::string& id : ids) WipeAndClear(id);
    }
};

}  // namespace

// Walks the top-level rows in list order, so the IDs come in display order and firstPosition is
// the topmost selected row, or -1 when none is selected.
std::vector<std::string> TfrmMain::SelectedPasswordIDs(int* firstPosition) const {
    std::vector<std::string> ids;
    if (firstPosition) *firstPosition = -1;
    for (int position = 0; position < lvPasswords->topLevelItemCount(); ++position) {
        auto* row = static_cast<PasswordListRow*>(lvPasswords->topLevelItem(position));
        if (!row->isSelected()) continue;
        if (firstPosition && *firstPosition < 0) *firstPosition = position;
        ids.push_back(row->StoredPasswordID());
    }
    return ids;
}

// Fills the list again from the records after a command changed them, even when
// the command stopped half way, so that the list never shows a stale row.
void TfrmMain::ShowChangedPasswords() {
    // With no group listed there is nothing to refill, but the status bar and command states are
    // still brought up to date.
    if (!listedGroupID_.empty()) DisplayPasswords(listedGroupID_);
    UpdateStatusBar();
    UpdateCommandStates();
}

void TfrmMain::ReportCommandError(const std::exception& error) {
    ShowErrorBox(context_.services.boxes, this, error.what());
}

void TfrmMain::mnuEditCutClick() {
    HideFindWindow();
    // Cut acts only when the password list had the focus last, so a cut from another pane does not
    // remove records.
    if (lastFocus_ != MainFocus::Passwords) return;
    WipedIDs selected{SelectedPasswordIDs()};
    if (selected.ids.empty()) return;
    try {
        CutPasswords(context_.session, clipboard_, selected.ids);
    } catch (const std::exception& error) {
        // The list is refilled before the error box, because a cut that failed part way may
        // already have changed records.
        ShowChangedPasswords();
        ReportCommandError(error);
        return;
    }
    ShowChangedPasswords();
}

void TfrmMain::mnuEditCopyClick() {
    // From the comments pane, only the selected plain text goes to the desktop clipboard, and the
    // local copy is wiped. Password copies go to the program's own clipboard instead.
    if (lastFocus_ == MainFocus::Comments) {
        const QTextCursor cursor = reComments->textCursor();
        if (cursor.hasSelection()) {
            QString text = cursor.selection().toPlainText();
            desktopClipboard_.PutText(text);
            WipeAndClear(text);
        }
        return;
    }
    if (lastFocus_ != MainFocus::Passwords) return;
    WipedIDs selected{SelectedPasswordIDs()};
    if (selected.ids.empty()) return;
    try {
        CopyPasswords(context_.session, clipboard_, selected.ids);
    } catch (const std::exception& error) {
        ReportCommandError(error);
    }
    // The list is not refilled, because copying leaves the records as they were; only the command
    // states are updated.
    UpdateCommandStates();
}

void TfrmMain::mnuEditPasteClick() {
    HideFindWindow();
    const GroupNode* node = SelectedNode();
    if (!node) return;
    // The pasted IDs are not used; the struct only wipes them on return.
    WipedIDs pasted;
    try {
        pasted.ids = PastePasswords(context_.session, clipboard_, node->StoredGroupID());
    } catch (const std::exception& error) {
        ShowChangedPasswords();
        ReportCommandError(error);
        return;
    }
    // The target group is listed even if another group was listed before, so that the pasted rows
    // show.
    DisplayPasswords(node->StoredGroupID());
    UpdateStatusBar();
    UpdateCommandStates();
}

void TfrmMain::mnuEditDuplicatePasswordClick() {
    HideFindWindow();
    const PasswordListRow* row = lvPasswords->FirstSelectedRow();
    if (!row) return;
    try {
        std::string copy = DuplicatePassword(context_.session, row->StoredPasswordID());
        // The new record's ID is not needed, so it is wiped at once.
        WipeAndClear(copy);
    } catch (const std::exception& error) {
        ReportCommandError(error);
        return;
    }
    ShowChangedPasswords();
}

void TfrmMain::mnuEditDeletePasswordClick() {
    int first = -1;
    WipedIDs selected{SelectedPasswordIDs(&first)};
    // deleting_ stops a second delete from starting while the first one is still letting events
    // run.
    if (selected.ids.empty() || deleting_) return;
    if (context_.settings.delete_warning) {
        const QString text =
            selected.ids.size() == 1
                ? QStringLiteral("Are you sure you want to delete the selected password?")
                : QStringLiteral("Are you sure you want to delete the selected passwords?");
        if (!context_.services.boxes.Question(this, QStringLiteral("Tolvane"), text)) return;
    }
    HideFindWindow();
    // Painting goes on between deletions, but typing and clicks wait: they
    // would act on the selection that is being deleted.
    deleting_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        DeletePasswords(context_.session, selected.ids, [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& error) {
        // On failure, the cursor and flag are restored before the list is refilled and the error
        // is shown.
        QApplication::restoreOverrideCursor();
        deleting_ = false;
        ShowChangedPasswords();
        ReportCommandError(error);
        return;
    }
    if (!listedGroupID_.empty()) DisplayPasswords(listedGroupID_);
    // Given the first deleted position and the new row count, a negative result leaves no row
    // selected.
    const int select = RowToSelectAfterDelete(first, lvPasswords->topLevelItemCount());
    if (select >= 0) {
        QTreeWidgetItem* row = lvPasswords->topLevelItem(select);
        lvPasswords->setCurrentItem(row);
        lvPasswords->scrollToItem(row);
    }
    UpdateStatusBar();
    UpdateCommandStates();
    // The cursor and flag are reset only after the list has been refilled and a row selected, so a
    // new delete cannot start on a half-built list.
    QApplication::restoreOverrideCursor();
    deleting_ = false;
}

}  // namespace tolvane::ui
