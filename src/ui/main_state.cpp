// Which commands of the main window are enabled, and the status bar texts.

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTextEdit>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "store/expiry.h"
#include "store/line_rules.h"
#include "ui/group_tree_view.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

// Launch URL and Launch E-Mail need a selected row whose cell is not empty.
bool FirstSelectedCellFilled(const PasswordListView* list, int column) {
    const PasswordListRow* row = list->FirstSelectedRow();
    return row && !row->Cell(column).empty();
}

// Every password whose decrypted ExpirationDate is today or earlier.
int CountExpired(Session& session) {
    int expired = 0;
    // Every stored line of the session is scanned, not only the listed group's, so the count
    // covers the whole file; the name is matched case-insensitively.
    for (const std::string& line : session.lines.Lines()) {
        if (!EqualsIgnoringCase(NameOfLine(line), "ExpirationDate")) continue;
        std::string date;
        try {
            // The stored value is encrypted; decryption or the date check may throw, and either
            // failure skips only this line.
            date = session.cipher.DecryptField(ValueOfLine(line));
            if (IsExpired(date, session.clock)) ++expired;
        } catch (const std::exception&) {
            // A date that cannot be read marks nothing as expired.
        }
        // Reached after success and after a caught exception alike, so the decrypted date never
        // stays in memory past its own iteration.
        WipeAndClear(date);
    }
    return expired;
}

}  // namespace

void TfrmMain::UpdateStatusBar() {
    // Without a session key nothing can be decrypted, so the count is 0. FirstShow calls this
    // before starting tmrToolbar, whose handler reads expiredCount_ to decide on the expiry
    // prompt.
    expiredCount_ = context_.session.cipher.SessionKeyed() ? CountExpired(context_.session) : 0;
    // The first panel counts the list's rows, so it follows the group currently listed, while
    // panels 2 and 3 count the whole records store.
    statusPanels_[0]->setText(QStringLiteral("Passwords in the Selected Group: %1")
                                  .arg(lvPasswords->topLevelItemCount()));
    statusPanels_[1]->setText(
        QStringLiteral("Groups: %1").arg(context_.session.records.TotalGroups()));
    statusPanels_[2]->setText(
        QStringLiteral("Passwords: %1").arg(context_.session.records.TotalPasswords()));
    statusPanels_[3]->setText(QStringLiteral("Expired: %1").arg(expiredCount_));
}

void TfrmMain::UpdateToolbar() {
    // lastFocus_ is set by OnFocusChanged, so selected rows alone do not enable Cut; the list must
    // also be the pane focused last. Example: rows selected but focus in the tree leaves Cut
    // disabled and Delete enabled for the group.
    const bool listFocus = lastFocus_ == MainFocus::Passwords;
    const bool rowSelected = lvPasswords->selectionModel()->hasSelection();
    const bool showPasswords = context_.settings.show_passwords;
    Action(QStringLiteral("btnCut"))->setEnabled(listFocus && rowSelected);
    const bool commentsSelection =
        lastFocus_ == MainFocus::Comments && reComments->textCursor().hasSelection();
    Action(QStringLiteral("btnCopy"))->setEnabled((listFocus && rowSelected) || commentsSelection);
    // Paste depends only on the internal clipboard, never on focus or selection.
    Action(QStringLiteral("btnPaste"))->setEnabled(InternalClipboardHasEntries());
    Action(QStringLiteral("btnDelete"))
        ->setEnabled((listFocus && rowSelected) || lastFocus_ == MainFocus::Groups);
    Action(QStringLiteral("btnEditGroup"))->setEnabled(!tvGroups->selectedItems().isEmpty());
    Action(QStringLiteral("btnEditPassword"))->setEnabled(rowSelected);
    Action(QStringLiteral("btnLaunchURL"))
        ->setEnabled(FirstSelectedCellFilled(lvPasswords, kUrlColumn));
    Action(QStringLiteral("btnLaunchEmail"))
        ->setEnabled(FirstSelectedCellFilled(lvPasswords, kEmailColumn));
    QAction* show = Action(QStringLiteral("btnShowPasswords"));
    // The check state and both texts are derived from the setting each call, so the button and the
    // menu item agree after the setting changes.
    show->setChecked(showPasswords);
    show->setToolTip(showPasswords ? QStringLiteral("Hide Passwords")
                                   : QStringLiteral("Show Passwords"));
    Action(QStringLiteral("mnuViewShow"))
        ->setText(showPasswords ? QStringLiteral("Hide Passwords")
                                : QStringLiteral("&Show Passwords"));
}

void TfrmMain::UpdateEditMenu() {
    const bool listFocus = lastFocus_ == MainFocus::Passwords;
    const bool rowSelected = lvPasswords->selectionModel()->hasSelection();
    const bool listWithSelection = listFocus && rowSelected;
    const bool commentsSelection =
        lastFocus_ == MainFocus::Comments && reComments->textCursor().hasSelection();
    const QList<QTreeWidgetItem*> groups = tvGroups->selectedItems();
    Action(QStringLiteral("mnuEditCut"))->setEnabled(listWithSelection);
    Action(QStringLiteral("mnuEditCopyUsername"))->setEnabled(listWithSelection);
    Action(QStringLiteral("mnuEditCopyPassword"))->setEnabled(listWithSelection);
    Action(QStringLiteral("mnuEditCopy"))->setEnabled(listWithSelection || commentsSelection);
    Action(QStringLiteral("mnuEditPaste"))->setEnabled(InternalClipboardHasEntries());
    Action(QStringLiteral("mnuEditDelete"))
        ->setEnabled(listWithSelection || lastFocus_ == MainFocus::Groups);
    // Only the first selected group is tested: a node with a parent is not top level, so moving it
    // to the top is offered; a top-level node has no parent and the item stays disabled.
    Action(QStringLiteral("mnuEditTopGroup"))
        ->setEnabled(!groups.isEmpty() && groups.first()->parent() != nullptr);
    Action(QStringLiteral("mnuEditEditPassword"))->setEnabled(rowSelected);
    Action(QStringLiteral("mnuEditDuplicatePassword"))->setEnabled(rowSelected);
    Action(QStringLiteral("mnuEditDeletePassword"))->setEnabled(rowSelected);
    // Find needs at least one top-level group in the tree; Select All needs at least one listed
    // row.
    Action(QStringLiteral("mnuEditFind"))->setEnabled(tvGroups->topLevelItemCount() > 0);
    Action(QStringLiteral("mnuEditSelectAll"))->setEnabled(lvPasswords->topLevelItemCount() > 0);
}

// The three touch distinct actions, so their order does not matter.
void TfrmMain::UpdateCommandStates() {
    UpdateToolbar();
    UpdateEditMenu();
    UpdateViewMenu();
}

void TfrmMain::UpdateViewMenu() {
    // Same test as the toolbar's launch buttons, so the menu items and the buttons stay in step.
    Action(QStringLiteral("mnuViewLaunchURL"))
        ->setEnabled(FirstSelectedCellFilled(lvPasswords, kUrlColumn));
    Action(QStringLiteral("mnuViewLaunchEmail"))
        ->setEnabled(FirstSelectedCellFilled(lvPasswords, kEmailColumn));
}

}  // namespace tolvane::ui
