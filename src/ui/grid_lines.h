#pragma once
// Grid lines between the cells of a list in report view, switched by the
// ShowGridLines option.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tolvane::ui {

class GridLinesDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    bool visible_ = true;
};

}  // namespace tolvane::ui
