// The group tree pane: filled from the group tree model, nodes addressed by
// their depth-first position, captions wiped when nodes go.

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

#include "app/session/session_state.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/group_tree.h"
#include "ui/error_box.h"
#include "ui/icons.h"
#include "ui/main_window.h"

namespace tolvane::ui {

namespace {

// Each node keeps its group's identifier exactly as stored (encrypted).
constexpr int kStoredGroupIdRole = Qt::UserRole;

QIcon GroupIcon() {
    QIcon icon = ProgramIcon(QStringLiteral("group"));
    icon.addFile(QStringLiteral(":/tolvane/icons/group_open.svg"), QSize(), QIcon::Selected);
    return icon;
}

}  // namespace

void TfrmMain::DisplayGroupsMaster() {
    DeleteAllGroupNodes();
    Session& session = context_.session;
    const bool decryptNames =
        context_.settings.show_passwords || context_.settings.show_group_names;
    const GroupTree tree = BuildGroupTree(session.lines.Lines(), session.cipher, decryptNames);

    const QIcon icon = GroupIcon();
    std::vector<QTreeWidgetItem*> nodes;
    nodes.reserve(tree.entries.size());
    tvGroups->setUpdatesEnabled(false);
    for (const GroupTreeEntry& entry : tree.entries) {
        auto* node = entry.parent < 0 ? new QTreeWidgetItem(tvGroups)
                                      : new QTreeWidgetItem(nodes[entry.parent]);
        node->setText(0, Cp1252ToQString(entry.caption));
        node->setIcon(0, icon);
        node->setData(0, kStoredGroupIdRole, QByteArray::fromStdString(entry.storedGroupID));
        nodes.push_back(node);
    }
    tvGroups->expandAll();
    tvGroups->setUpdatesEnabled(true);

    if (tree.error) {
        ShowErrorBox(
            context_.services.boxes, nullptr,
            FormatErrorMessage(kDataFileError, {}, tree.error->routine, tree.error->position));
    }
}

int TfrmMain::SelectedGroupPosition() const {
    const QList<QTreeWidgetItem*> selected = tvGroups->selectedItems();
    if (selected.isEmpty()) return -1;
    int position = 0;
    for (QTreeWidgetItemIterator it(tvGroups); *it; ++it, ++position) {
        if (*it == selected.first()) return position;
    }
    return -1;
}

void TfrmMain::SelectGroupAt(int position) {
    QTreeWidgetItemIterator it(tvGroups);
    for (int i = 0; *it && i < position; ++i) ++it;
    QTreeWidgetItem* node = *it;
    tvGroups->setCurrentItem(node);
    if (node) tvGroups->scrollToItem(node);
}

void TfrmMain::DeleteAllGroupNodes() {
    if (!tvGroups) return;
    tvGroups->setUpdatesEnabled(false);
    // Captions and identifiers are overwritten before the nodes go. Qt keeps its
    // own copies of item texts, so this is as far as the tree can be wiped.
    for (QTreeWidgetItemIterator it(tvGroups); *it; ++it) {
        const qsizetype captionLength = (*it)->text(0).size();
        const qsizetype idLength = (*it)->data(0, kStoredGroupIdRole).toByteArray().size();
        (*it)->setText(0, QString(captionLength, QChar(u'0')));
        (*it)->setData(0, kStoredGroupIdRole, QByteArray(idLength, '0'));
    }
    tvGroups->clear();
    tvGroups->setUpdatesEnabled(true);
}

}  // namespace tolvane::ui
