/*
 * Implements the password list's item type. Each row keeps its PasswordRowData and one QString per
 * cell built from the Windows-1252 bytes, hands those strings to the view, and wipes them before
 * they are replaced or the row is destroyed. Sorting compares raw cell bytes of the view's sort
 * column through GroupCaptionLess, and Of recognises rows by their kType tag.
 */
#include "ui/password_list_row.h"

#include "platform/cp1252.h"
#include "platform/secure_wipe_qt.h"
#include "store/group_tree.h"
#include "ui/icons.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

const QIcon& ExpiredIcon() {
    // Loaded once, when an expired row first needs it.
    static const QIcon icon = ProgramIcon(QStringLiteral("expired"));
    return icon;
}

}  // namespace

PasswordListRow::PasswordListRow(PasswordRowData data)
    : QTreeWidgetItem(kType), data_(std::move(data)) {
    ShowCells();
}

PasswordListRow::~PasswordListRow() {
    WipeShownCells();
}

// The old texts are wiped before the new data is shown, and emitDataChanged makes the view repaint
// the row.
void PasswordListRow::Replace(PasswordRowData data) {
    WipeShownCells();
    data_ = std::move(data);
    ShowCells();
    emitDataChanged();
}

void PasswordListRow::ShowCells() {
    for (int column = 0; column < kPasswordCellCount; ++column) {
        shown_[column] = Cp1252ToQString(data_.cells[column]);
    }
}

void PasswordListRow::WipeShownCells() {
    for (QString& text : shown_) WipeAndClear(text);
}

QVariant PasswordListRow::data(int column, int role) const {
    if (column < 0 || column >= kPasswordCellCount) return {};
    if (role == Qt::DisplayRole) return shown_[column];
    if (role == Qt::DecorationRole && column == 0 && data_.expired) return ExpiredIcon();
    return QTreeWidgetItem::data(column, role);
}

bool PasswordListRow::operator<(const QTreeWidgetItem& other) const {
    const auto* view = qobject_cast<const PasswordListView*>(treeWidget());
    // While frozen, every pair compares false both ways, that is, equal.
    if (view && view->ComparisonsFrozen()) return false;
    if (other.type() != kType) return QTreeWidgetItem::operator<(other);
    // Without a view, the first column decides; an out-of-range sort column makes all rows equal.
    const int column = view ? view->sortColumn() : 0;
    if (column < 0 || column >= kPasswordCellCount) return false;
    // The list compares cells by the same rule as the tree compares names.
    return GroupCaptionLess(data_.cells[column],
                            static_cast<const PasswordListRow&>(other).data_.cells[column]);
}

PasswordListRow* PasswordListRow::Of(QTreeWidgetItem* item) {
    return item && item->type() == kType ? static_cast<PasswordListRow*>(item) : nullptr;
}

}  // namespace tolvane::ui
