// The commands that change groups from the tree: renaming in place, dragging a
// group onto another, moving a group to the top level and deleting a group
// with everything below it.

#include <QApplication>
#include <QTreeWidgetItemIterator>

#include <exception>
#include <string_view>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/date_time_text.h"
#include "store/scoped_wipe.h"
#include "ui/error_box.h"
#include "ui/error_causes.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

constexpr std::string_view kRenameRoutine = "frmMain.tvGroupsEdited";
constexpr std::string_view kEndDragRoutine = "frmMain.tvGroupsEndDrag";
constexpr std::string_view kTopGroupRoutine = "frmMain.mnuEditTopGroupClick";

constexpr char kDeleteQuestion[] =
    "All data in this password group and any child groups underneath it will be deleted. Once "
    "deleted, the data cannot be recovered. Are you sure you want to delete this password group?";
constexpr char kLastGroupMessage[] =
    "This group cannot be deleted. Tolvane requires a minimum of one password group.";

// The expanded state of a node and of every node below it.
void CollectExpanded(QTreeWidgetItem* node, std::vector<std::pair<QTreeWidgetItem*, bool>>& out) {
    out.emplace_back(node, node->isExpanded());
    for (int i = 0; i < node->childCount(); ++i) CollectExpanded(node->child(i), out);
}

bool IsWithin(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    for (; item; item = item->parent()) {
        if (item == ancestor) return true;
    }
    return false;
}

}  // namespace

void TfrmMain::tvGroupsEdited(QTreeWidgetItem* item, const QString& text) {
    GroupNode* node = GroupNode::Of(item);
    if (!node) return;
    std::optional<std::string> typed = QStringToCp1252(text);
    if (!typed) {
        const std::optional<char32_t> bad = FirstUnstorableCharacter(text);
        context_.services.boxes.Error(this, QStringLiteral("Tolvane Error"),
                                      UnstorableCharacterMessage(bad.value_or(U'?')));
        return;
    }
    ScopedWipe wipeTyped(*typed);
    Session& session = context_.session;
    int position = 1;
    try {
        std::string name = TrimBlanks(*typed);
        ScopedWipe wipeName(name);
        if (session.records.ReadGroup(node->StoredGroupID())) RaiseDataFileError();
        position = 2;
        GroupBuffer& group = session.records.Group();
        group.GroupName = session.cipher.EncryptField(name);
        group.LastUpdated = session.cipher.EncryptField(DateTimeText(session.clock.NowLocal()));
        if (session.records.UpdateGroup(node->StoredGroupID())) RaiseDataFileError();
        // The node shows the name as stored, so that the tree sorts now as it
        // will at the next start.
        node->SetCaption(name);
        SortGroups();
        position = 3;
        session.records.SaveDataFile();
        session.dataChanged = true;
    } catch (const std::exception& error) {
        const std::string_view cause = position == 1   ? kGroupReadCause
                                       : position == 3 ? kGroupSaveCause
                                                       : std::string_view();
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), cause, kRenameRoutine, position));
    }
}

// Reads the group, gives it a new parent and the time of the change, writes it
// back and saves; position counts the three steps from firstPosition.
void TfrmMain::ReparentGroup(const std::string& storedGroupID, const std::string& storedParentID,
                             int firstPosition, int& position) {
    Session& session = context_.session;
    position = firstPosition;
    if (session.records.ReadGroup(storedGroupID)) RaiseDataFileError();
    position = firstPosition + 1;
    GroupBuffer& group = session.records.Group();
    group.ParentGroupID = storedParentID;
    group.LastUpdated = session.cipher.EncryptField(DateTimeText(session.clock.NowLocal()));
    if (session.records.UpdateGroup(storedGroupID)) RaiseDataFileError();
    position = firstPosition + 2;
    session.records.SaveDataFile();
}

// Moves a node with everything below it (nullptr: to the top level), keeping
// what was expanded and selected, and sorts the tree again.
void TfrmMain::MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent) {
    std::vector<std::pair<QTreeWidgetItem*, bool>> expanded;
    CollectExpanded(node, expanded);
    QTreeWidgetItem* current = tvGroups->currentItem();
    const bool keepCurrent = IsWithin(current, node);
    tvGroups->setUpdatesEnabled(false);
    if (QTreeWidgetItem* parent = node->parent()) {
        parent->takeChild(parent->indexOfChild(node));
    } else {
        tvGroups->takeTopLevelItem(tvGroups->indexOfTopLevelItem(node));
    }
    if (newParent) {
        newParent->addChild(node);
        newParent->setExpanded(true);
    } else {
        tvGroups->addTopLevelItem(node);
    }
    for (const auto& [item, open] : expanded) item->setExpanded(open);
    SortGroups();
    if (keepCurrent) tvGroups->setCurrentItem(current);
    tvGroups->setUpdatesEnabled(true);
    tvGroups->scrollToItem(node);
}

void TfrmMain::tvGroupsEndDrag(QTreeWidgetItem* draggedItem, QTreeWidgetItem* targetItem) {
    GroupNode* dragged = GroupNode::Of(draggedItem);
    GroupNode* target = GroupNode::Of(targetItem);
    if (!dragged || !target) return;
    // Not onto the group itself or below it. Identifiers are compared, not
    // nodes, so a group sharing its identifier cannot close a loop either.
    for (QTreeWidgetItem* up = target; up; up = up->parent()) {
        const GroupNode* node = GroupNode::Of(up);
        if (up == dragged || (node && node->StoredGroupID() == dragged->StoredGroupID())) return;
    }
    int position = 2;
    try {
        ReparentGroup(dragged->StoredGroupID(), target->StoredGroupID(), 2, position);
        position = 5;
        MoveNode(dragged, target);
        context_.session.dataChanged = true;
    } catch (const std::exception& error) {
        const std::string_view cause = position == 3   ? kGroupUpdateCause
                                       : position == 4 ? kGroupSaveCause
                                                       : std::string_view();
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), cause, kEndDragRoutine, position));
    }
}

void TfrmMain::mnuEditTopGroupClick() {
    GroupNode* node = SelectedNode();
    if (!node) return;
    HideFindWindow();
    int position = 1;
    try {
        ReparentGroup(node->StoredGroupID(), std::string(), 1, position);
        position = 4;
        MoveNode(node, nullptr);
        context_.session.dataChanged = true;
    } catch (const std::exception& error) {
        const std::string_view cause = position == 2   ? kGroupUpdateCause
                                       : position == 3 ? kGroupSaveCause
                                                       : std::string_view();
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), cause, kTopGroupRoutine, position));
    }
}

void TfrmMain::mnuEditDeleteGroupClick() {
    GroupNode* node = SelectedNode();
    if (!node) return;
    HideFindWindow();
    MessageBoxes& boxes = context_.services.boxes;
    if (context_.settings.delete_warning &&
        !boxes.Question(this, QStringLiteral("Tolvane"), QString::fromLatin1(kDeleteQuestion))) {
        return;
    }
    if (!node->parent() && tvGroups->topLevelItemCount() == 1) {
        boxes.Error(this, QStringLiteral("Tolvane Error"), QString::fromLatin1(kLastGroupMessage));
        return;
    }
    Session& session = context_.session;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The window repaints between records; no user input is taken, so no
        // other command can change the data meanwhile.
        session.records.DeleteGroup(
            node->StoredGroupID(), GroupNodes(), tvGroups->PositionOf(node),
            [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        tvGroups->setUpdatesEnabled(false);
        delete node;  // with its children; the tree selects a neighbour
        tvGroups->setUpdatesEnabled(true);
        if (!SelectedNode() && tvGroups->currentItem()) {
            tvGroups->setCurrentItem(tvGroups->currentItem());
        }
        if (GroupNode* selected = SelectedNode()) {
            DisplayPasswords(selected->StoredGroupID());
        } else {
            lvPasswords->clear();
        }
        UpdateStatusBar();
        session.dataChanged = true;
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        boxes.Error(this, QStringLiteral("Tolvane"), Cp1252ToQString(error.what()));
        // What was removed from memory before the failure stays removed; the
        // panes show what is left.
        RebuildPanes();
        return;
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace tolvane::ui
