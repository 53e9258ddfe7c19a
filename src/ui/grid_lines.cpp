/*
 * Paints each cell as usual and then, while visible_, adds a right and a bottom line in the
 * palette's Midlight colour; the lines of neighbouring cells together form the grid.
 */
#include "ui/grid_lines.h"

#include <QPainter>

namespace tolvane::ui {

void GridLinesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!visible_) return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight));
    const QRect cell = option.rect;
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
}

}  // namespace tolvane::ui
