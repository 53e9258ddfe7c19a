// The password list pane: filling it for a group, sorting, the selected row's
// comments, the URL band, double click and Enter, Show/Hide Passwords and
// copying a user name or password to the system clipboard.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTextEdit>

#include <exception>
#include <string_view>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "platform/secure_wipe_qt.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "store/block_search.h"
#include "store/scoped_wipe.h"
#include "ui/comments_text.h"
#include "ui/error_box.h"
#include "ui/error_causes.h"
#include "ui/group_node.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"
#include "ui/url_opener.h"

namespace tolvane::ui {

namespace {

// Routine names shown in the error messages of this pane.
constexpr std::string_view kDisplayPasswordsRoutine = "Global.DisplayPasswords";
constexpr std::string_view kSelectRoutine = "frmMain.lvPasswordsSelectItem";

// sort_direction is compared with this string. Any other stored value, "Descending" included,
// sorts in descending order.
const QString kAscending = QStringLiteral("Ascending");

}  // namespace

// Bundles the two display settings that decide how row cells are built.
PasswordCellDisplay TfrmMain::CellDisplay() const {
    return {context_.settings.show_passwords, context_.settings.show_descriptions};
}

// Replaces the list's contents with the rows of one group, read from the session's lines with the
// cipher. It remembers the group as listedGroupID_ and sorts the result. A read failure is
// reported only after the list and the cursor are restored.
void TfrmMain::DisplayPasswords(const std::string& storedGroupID) {
    Session& session = context_.session;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    lvPasswords->setUpdatesEnabled(false);
    lvPasswords->clear();
    PasswordRows read = ReadGroupPasswordRows(session.lines.Lines(), session.cipher, storedGroupID,
                                              CellDisplay(), session.clock);
    // A caller may pass listedGroupID_ itself. Wiping it in that case would erase the argument, so
    // the stored ID is replaced only when it is a different object.
    if (&storedGroupID != &listedGroupID_) {
        WipeAndClear(listedGroupID_);
        listedGroupID_ = storedGroupID;
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(read.rows.size()));
    // Each row's data is moved into its item, and all items are added in one call; the list takes
    // ownership of them.
    for (PasswordRowData& row : read.rows) rows.append(new PasswordListRow(std::move(row)));
    lvPasswords->addTopLevelItems(rows);
    SortPasswords();

    lvPasswords->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    // Rows read before the failure stay in the list. The box appears after the busy cursor has
    // been restored.
    if (read.failedPosition) {
        const int position = *read.failedPosition;
        // Only positions 6 and 8 get the read-group cause; any other position shows the failure
        // without one.
        ShowErrorBox(context_.services.boxes, nullptr,
                     FormatErrorMessage(
                         read.failure,
                         position == 6 || position == 8 ? kReadGroupDataCause : std::string_view(),
                         kDisplayPasswordsRoutine, position));
    }
}

// A stored column outside 0 to kPasswordColumns-1, for example -1, falls back to column 0.
void TfrmMain::SortPasswords() {
    const int stored = context_.settings.sort_column;
    const int column = stored >= 0 && stored < kPasswordColumns ? stored : 0;
    lvPasswords->sortItems(column, context_.settings.sort_direction == kAscending
                                       ? Qt::AscendingOrder
                                       : Qt::DescendingOrder);
}

// Clicking the same column while it is ascending switches to descending; every other click sorts
// the clicked column ascending. For example, column 2 ascending followed by a click on 2 gives
// descending, and a click on 3 gives column 3 ascending. While locked the settings stay as they
// are.
void TfrmMain::lvPasswordsColumnClick(int column) {
    SessionSettings& settings = context_.settings;
    if (!context_.session.locked) {
        const bool ascendingNow =
            column == settings.sort_column && settings.sort_direction == kAscending;
        settings.sort_direction = ascendingNow ? QStringLiteral("Descending") : kAscending;
        settings.sort_column = column;
        try {
            // The settings in memory have already changed. A write failure is only reported, so
            // the new order still applies for this session.
            context_.options.Write(options::kSortColumn, column);
            context_.options.Write(options::kSortDirection, settings.sort_direction);
        } catch (const std::exception& error) {
            ShowErrorBox(context_.services.boxes, this,
                         FormatErrorMessage(error.what(), {}, "frmMain.lvPasswordsColumnClick", 1));
        }
    }
    // Also puts back the header marker that a click flips while locked.
    SortPasswords();
}

// When show_passwords or show_comments is set, the stored comments are decrypted; otherwise the
// stored text is shown as it is. Links are highlighted after the text is set, because setPlainText
// replaces the whole document.
void TfrmMain::ShowComments(const std::string& storedComments) {
    const bool clear = context_.settings.show_passwords || context_.settings.show_comments;
    std::string comments =
        clear ? context_.session.cipher.DecryptField(storedComments) : storedComments;
    ScopedWipe wipeComments(comments);
    reComments->setPlainText(CommentsForDisplay(comments));
    HighlightLinks();
}

// Refreshes one record's row, if it is listed, and the comments pane from the data file. Errors
// from reading or decrypting go to the caller.
void TfrmMain::RedisplayPassword(const std::string& storedPasswordID) {
    Session& session = context_.session;
    if (session.records.ReadPassword(storedPasswordID)) RaiseDataFileError();
    const PasswordBuffer& record = session.records.Password();
    if (PasswordListRow* row = lvPasswords->RowOf(storedPasswordID)) {
        row->Replace(PasswordRowFor(record, session.cipher, CellDisplay(), session.clock));
    }
    ShowComments(record.Comments);
    session.records.ClearRecordBuffers();
}

// Shows the comments of the first selected row. With no selection it empties the pane. Either way
// the command states follow the new selection.
void TfrmMain::lvPasswordsSelectItem() {
    if (context_.session.locked || terminated_) return;
    PasswordListRow* row = lvPasswords->FirstSelectedRow();
    if (!row) {
        reComments->clear();
        UpdateCommandStates();
        return;
    }
    RecordStore& records = context_.session.records;
    // Position 1 covers the read and position 2 the comments, so only a comments failure gets
    // kShowCommentsCause.
    int position = 1;
    try {
        if (records.ReadPassword(row->StoredPasswordID())) RaiseDataFileError();
        position = 2;
        ShowComments(records.Password().Comments);
        UpdateCommandStates();
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), position == 2 ? kShowCommentsCause : "",
                                        kSelectRoutine, position));
    }
    // Runs after both success and failure, so the record buffers never keep the read record.
    records.ClearRecordBuffers();
}

// A left click in the "Internet URL" band of a selected row opens its address.
void TfrmMain::lvPasswordsMouseUp(Qt::MouseButton button, int x) {
    if (context_.session.locked || terminated_) return;
    PasswordListRow* row = lvPasswords->FirstSelectedRow();
    if (!row) {
        reComments->clear();
        return;
    }
    const std::string& cell = row->Cell(kUrlCell);
    // Buttons other than left, clicks outside the URL band and empty URL cells open nothing.
    if (button != Qt::LeftButton || !lvPasswords->InUrlBand(x) || cell.empty()) return;
    std::string address;
    ScopedWipe wipeAddress(address);
    try {
        // With show_passwords set, the cell already holds the clear address; otherwise it is
        // decrypted first.
        address =
            context_.settings.show_passwords ? cell : context_.session.cipher.DecryptField(cell);
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), {}, "frmMain.lvPasswordsMouseUp", 1));
        return;
    }
    // The address bytes are converted from Windows-1252 before opening.
    OpenAddress(context_.services.urls, Cp1252ToQString(address));
}

// Double clicking with a row selected edits that row. With none selected, it clears the comments
// pane and starts a new password.
void TfrmMain::lvPasswordsDblClick() {
    if (context_.session.locked) return;
    if (lvPasswords->FirstSelectedRow()) {
        mnuEditEditPasswordClick();
    } else {
        reComments->clear();
        mnuEditNewPasswordClick();
    }
}

void TfrmMain::lvPasswordsEnter() {
    if (!context_.session.locked) mnuEditEditPasswordClick();
}

// Captures the selected group and password IDs before the rebuild, so they can be selected again
// afterwards. Both copies are wiped when the function returns.
void TfrmMain::RebuildPanes() {
    const GroupNode* node = SelectedNode();
    std::string group = node ? node->StoredGroupID() : std::string();
    ScopedWipe wipeGroup(group);
    const PasswordListRow* row = lvPasswords->FirstSelectedRow();
    std::string password = row ? row->StoredPasswordID() : std::string();
    ScopedWipe wipePassword(password);
    RebuildPanes(group, password);
}

// Rebuilds and sorts the tree, then selects the group by ID. If no node ends up selected, the list
// is emptied and the listed group is forgotten. The password row is made current again only if it
// still exists.
void TfrmMain::RebuildPanes(const std::string& group, const std::string& password) {
    DisplayGroupsMaster();
    SortGroups();
    SelectGroupByID(group);
    if (const GroupNode* selected = SelectedNode()) {
        DisplayPasswords(selected->StoredGroupID());
    } else {
        lvPasswords->clear();
        WipeAndClear(listedGroupID_);
    }
    if (PasswordListRow* again = password.empty() ? nullptr : lvPasswords->RowOf(password)) {
        lvPasswords->setCurrentItem(again);
        lvPasswords->scrollToItem(again);
    }
    SortPasswords();
}

// The show_passwords option is written after the rebuild. A write failure is thrown to the caller,
// so the panes already show the new mode.
void TfrmMain::RefreshDisplay() {
    RebuildPanes();
    UpdateToolbar();
    context_.options.Write(options::kShowPasswords, context_.settings.show_passwords);
}

void TfrmMain::mnuViewShowClick() {
    // The flag is flipped before the refresh so that the rows are rebuilt in the new mode. If the
    // refresh throws, the flag stays flipped.
    context_.settings.show_passwords = !context_.settings.show_passwords;
    try {
        RefreshDisplay();
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), {}, "frmMain.mnuViewShowClick", 1));
    }
}

// The clear value of the first selected row, whatever the list shows.
void TfrmMain::CopyToClipboard(std::string PasswordBuffer::*field, const char* routine) {
    // With no row selected, nothing is copied and the toolbar is left as it is.
    PasswordListRow* row = lvPasswords->FirstSelectedRow();
    if (!row) return;
    Session& session = context_.session;
    try {
        if (session.records.ReadPassword(row->StoredPasswordID())) RaiseDataFileError();
        // field is a member pointer such as &PasswordBuffer::Password. The value is always
        // decrypted, whatever show_passwords says.
        std::string value = session.cipher.DecryptField(session.records.Password().*field);
        ScopedWipe wipeValue(value);
        QString text = Cp1252ToQString(value);
        const SessionSettings& settings = context_.settings;
        // Passes clipboard_clear_seconds when clipboard_timed_clear is set, and 0 otherwise.
        desktopClipboard_.PutSecret(
            text, settings.clipboard_timed_clear ? settings.clipboard_clear_seconds : 0);
        // The QString copy is wiped as well as the std::string, so neither keeps the clear value.
        WipeAndClear(text);
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), {}, routine, 1));
    }
    // Runs after both success and failure, like the other readers of the record buffers.
    session.records.ClearRecordBuffers();
    UpdateToolbar();
}

void TfrmMain::mnuEditCopyUsernameClick() {
    CopyToClipboard(&PasswordBuffer::Username, "frmMain.mnuEditCopyUsernameClick");
}

void TfrmMain::mnuEditCopyPasswordClick() {
    CopyToClipboard(&PasswordBuffer::Password, "frmMain.mnuEditCopyPasswordClick");
}

}  // namespace tolvane::ui
