/*
 * Tree items that hold a group's stored identifier and its Windows-1252 caption. They convert the
 * caption to and from text for the view, wipe both strings when they are replaced or destroyed,
 * and order siblings through GroupSiblingLess.
 */
#include "ui/group_node.h"

#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "store/group_tree.h"

namespace tolvane::ui {

GroupNode::GroupNode(std::string storedGroupID, std::string caption, int fileIndex)
    : QTreeWidgetItem(kType),
      storedGroupID_(std::move(storedGroupID)),
      caption_(std::move(caption)),
      fileIndex_(fileIndex) {
    // Editable so the caption can be changed in the tree; the edit arrives through setData.
    setFlags(flags() | Qt::ItemIsEditable);
}

GroupNode::~GroupNode() {
    WipeAndClear(caption_);
    WipeAndClear(storedGroupID_);
}

void GroupNode::SetCaption(std::string caption) {
    WipeAndClear(caption_);
    caption_ = std::move(caption);
    // Tells the tree that the shown text has changed.
    emitDataChanged();
}

QVariant GroupNode::data(int column, int role) const {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        return Cp1252ToQString(caption_);
    }
    return QTreeWidgetItem::data(column, role);
}

void GroupNode::setData(int column, int role, const QVariant& value) {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // Captions are set by the program from stored or checked text; a text
        // that cannot be held leaves the caption as it was.
        if (std::optional<std::string> bytes = QStringToCp1252(value.toString())) {
            SetCaption(std::move(*bytes));
        }
        // Caption roles never reach the base class, so the item keeps no separate copy of the
        // text.
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

bool GroupNode::operator<(const QTreeWidgetItem& other) const {
    // Items of other types are compared by the base class's text order.
    if (other.type() != kType) return QTreeWidgetItem::operator<(other);
    const auto& node = static_cast<const GroupNode&>(other);
    return GroupSiblingLess(caption_, fileIndex_, node.caption_, node.fileIndex_);
}

GroupNode* GroupNode::Of(QTreeWidgetItem* item) {
    return item && item->type() == kType ? static_cast<GroupNode*>(item) : nullptr;
}

}  // namespace tolvane::ui
