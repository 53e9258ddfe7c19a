// The group tree pane: filled from the group tree model, kept sorted, nodes
// addressed by depth-first position or stored GroupID, and selecting a group.

#include <QTextEdit>
#include <QTreeWidgetItemIterator>

#include <exception>
#include <string_view>
#include <vector>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "store/group_tree.h"
#include "ui/error_box.h"
#include "ui/error_causes.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

// Uses the program's group icon, with a second image shown while the node is selected.
QIcon GroupIcon() {
    QIcon icon = ProgramIcon(QStringLiteral("group"));
    icon.addFile(QStringLiteral(":/tolvane/icons/group_open.svg"), QSize(), QIcon::Selected);
    return icon;
}

// True for the keys that move the tree's selection; tvGroupsKeyUp relists the group after any of
// them.
bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Stored names are decrypted only when passwords or group names are shown; otherwise the stored
// text itself becomes the caption.
std::string TfrmMain::GroupCaption(const std::string& storedName) {
    const bool decrypt = context_.settings.show_passwords || context_.settings.show_group_names;
    return decrypt ? context_.session.cipher.DecryptField(storedName) : storedName;
}

// Rebuilds the tree from the session's lines. A decryption failure leaves the tree empty. A
// structural error found while reading still shows the groups read up to that point and is
// reported afterwards.
void TfrmMain::DisplayGroupsMaster() {
    DeleteAllGroupNodes();
    Session& session = context_.session;
    const bool decryptNames =
        context_.settings.show_passwords || context_.settings.show_group_names;
    GroupTree tree;
    try {
        tree = BuildGroupTree(session.lines.Lines(), session.cipher, decryptNames);
    } catch (const std::exception& error) {
        // A name or identifier that cannot be decrypted: the group data is broken.
        ShowErrorBox(
            context_.services.boxes, nullptr,
            FormatErrorMessage(error.what(), kReadGroupDataCause, "Global.DisplayGroupsMaster", 6));
        return;
    }

    const QIcon icon = GroupIcon();
    std::vector<GroupNode*> nodes;
    // One slot per entry: an entry's parent index refers to this vector.
    nodes.reserve(tree.entries.size());
    nextFileIndex_ = 0;
    tvGroups->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> topLevel;
    for (GroupTreeEntry& entry : tree.entries) {
        auto* node = new GroupNode(entry.storedGroupID, entry.caption, entry.fileIndex);
        node->setIcon(0, icon);
        if (entry.parent < 0) {
            topLevel.append(node);
        } else {
            // A parent index always names an earlier entry, so its node already exists here.
            nodes[static_cast<std::size_t>(entry.parent)]->addChild(node);
        }
        nodes.push_back(node);
        // One past the highest file index seen: with indexes 0, 3 and 1, new groups start at 4.
        nextFileIndex_ = std::max(nextFileIndex_, entry.fileIndex + 1);
    }
    // Top-level nodes are added in one call after all children are attached, while updates are
    // off.
    tvGroups->addTopLevelItems(topLevel);
    tvGroups->expandAll();
    tvGroups->setUpdatesEnabled(true);

    // Position 4 reports the end of the group data; any other position reports a group read.
    if (tree.error) {
        const int position = tree.error->position;
        ShowErrorBox(context_.services.boxes, nullptr,
                     FormatErrorMessage(kDataFileError,
                                        position == 4 ? kEndGroupsCause : kReadGroupDataCause,
                                        tree.error->routine, position));
    }
}

void TfrmMain::SortGroups() {
    // Sorts every level of the tree by caption.
    tvGroups->sortItems(0, Qt::AscendingOrder);
}

GroupNode* TfrmMain::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = tvGroups->selectedItems();
    return selected.isEmpty() ? nullptr : GroupNode::Of(selected.first());
}

int TfrmMain::SelectedGroupPosition() const {
    const QList<QTreeWidgetItem*> selected = tvGroups->selectedItems();
    // -1 when nothing is selected; otherwise the depth-first position, the same numbering NodeAt
    // takes.
    return selected.isEmpty() ? -1 : tvGroups->PositionOf(selected.first());
}

void TfrmMain::SelectGroupAt(int position) {
    // A position with no node gives null, which clears the current item.
    QTreeWidgetItem* node = tvGroups->NodeAt(position);
    tvGroups->setCurrentItem(node);
    if (node) tvGroups->scrollToItem(node);
}

void TfrmMain::SelectGroupByID(const std::string& storedGroupID) {
    // Depth-first; the first node with the identifier wins, and with no match the selection is
    // left as it was.
    for (QTreeWidgetItemIterator it(tvGroups); *it; ++it) {
        GroupNode* node = GroupNode::Of(*it);
        if (node && node->StoredGroupID() == storedGroupID) {
            tvGroups->setCurrentItem(node);
            tvGroups->scrollToItem(node);
            return;
        }
    }
}

void TfrmMain::DeleteAllGroupNodes() {
    if (!tvGroups) return;
    // clear() deletes every node, so the remembered new node must be forgotten first.
    newNode_ = nullptr;
    tvGroups->setUpdatesEnabled(false);
    tvGroups->clear();
    tvGroups->setUpdatesEnabled(true);
}

// Lists the nodes depth-first with their depth (0 for top level). This order matches the positions
// PositionOf gives. An item without a GroupNode gets an empty identifier.
std::vector<GroupTreeNode> TfrmMain::GroupNodes() const {
    std::vector<GroupTreeNode> nodes;
    for (QTreeWidgetItemIterator it(tvGroups); *it; ++it) {
        int level = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++level;
        const GroupNode* node = GroupNode::Of(*it);
        nodes.push_back({node ? node->StoredGroupID() : std::string(), level});
    }
    return nodes;
}

// Selecting a group: the comments go, the list shows the group's passwords.
void TfrmMain::ShowGroup(QTreeWidgetItem* item) {
    GroupNode* node = GroupNode::Of(item);
    if (!node) return;
    reComments->clear();
    DisplayPasswords(node->StoredGroupID());
    UpdateStatusBar();
    UpdateToolbar();
}

// Moving with the keys lists the node now selected. Typing a name's first
// letters selects a node too; the list follows it so that it always shows
// the selected group.
void TfrmMain::tvGroupsKeyUp(int key) {
    GroupNode* node = SelectedNode();
    if (!node) return;
    if (IsNavigationKey(key) || node->StoredGroupID() != listedGroupID_) ShowGroup(node);
}

bool TfrmMain::CanRenameGroups() const {
    // Group names come from the options file itself here, not from the session's working copy.
    return context_.settings.show_passwords || context_.options.Read(options::kShowGroupNames);
}

void TfrmMain::AddGroupNode(std::string storedGroupID, bool topLevel) {
    // The caption comes from the group record last read or written into the session's buffer, so
    // that record must be the new group.
    std::string caption = GroupCaption(context_.session.records.Group().GroupName);
    auto* node = new GroupNode(std::move(storedGroupID), std::move(caption), nextFileIndex_++);
    node->setIcon(0, GroupIcon());
    // Without a current item the group goes to the top level even when topLevel is false.
    QTreeWidgetItem* parent = topLevel ? nullptr : tvGroups->currentItem();
    if (parent) {
        parent->addChild(node);
        parent->setExpanded(true);
    } else {
        tvGroups->addTopLevelItem(node);
    }
    // Remembered until SelectNewGroupNode selects and lists it.
    newNode_ = node;
}

void TfrmMain::SelectNewGroupNode() {
    if (!newNode_) return;
    tvGroups->setCurrentItem(newNode_);
    tvGroups->scrollToItem(newNode_);
    DisplayPasswords(newNode_->StoredGroupID());
    // Cleared so that a second call does nothing.
    newNode_ = nullptr;
}

}  // namespace tolvane::ui
