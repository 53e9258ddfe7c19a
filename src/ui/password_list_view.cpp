/*
 * The password list control is a flat, multi-select, read-only QTreeWidget of PasswordListRow
 * items. It does no sorting itself, only lets drags out, and turns mouse and key input into
 * signals for the main window. Rows are found through the selection model or by a scan for a
 * stored PasswordID, and the pointer becomes a hand over the URL column.
 */
#include "ui/password_list_view.h"

#include <QDrag>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "store/password_rows.h"
#include "ui/drag_payload.h"
#include "ui/password_list_row.h"

namespace tolvane::ui {

PasswordListView::PasswordListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(kPasswordCellCount);
    setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Username"),
                     QStringLiteral("Password"), QStringLiteral("Internet URL"),
                     QStringLiteral("E-Mail"), QStringLiteral("Expiration")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);  // the window sorts, by its own rule
    setIconSize(QSize(13, 13));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Header clicks and the sort indicator stay available even though sorting is off.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
    // Mouse tracking delivers moves without a pressed button, which the hand pointer over the URL
    // column needs.
    setMouseTracking(true);
}

// Example: columns of 150, 100 and 90 pixels before the URL column put its band from 340 up to 340
// plus the URL column's width.
bool PasswordListView::InUrlBand(int x) const {
    const int urlColumn = kUrlCell;
    int left = 0;
    for (int column = 0; column < urlColumn; ++column) left += header()->sectionSize(column);
    return x >= left && x <= left + header()->sectionSize(urlColumn);
}

QList<PasswordListRow*> PasswordListView::SelectedRows() const {
    // selectedRows comes in selection order, so it is sorted by row number to give list order.
    // Items that are not PasswordListRow are dropped.
    QModelIndexList indexes = selectionModel()->selectedRows();
    std::sort(indexes.begin(), indexes.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<PasswordListRow*> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex& index : indexes) {
        if (PasswordListRow* row = PasswordListRow::Of(itemFromIndex(index))) rows.append(row);
    }
    return rows;
}

PasswordListRow* PasswordListView::FirstSelectedRow() const {
    const QModelIndexList indexes = selectionModel()->selectedRows();
    // Picks the lowest row number in the selection, or returns nullptr when nothing is selected.
    const auto first = std::min_element(
        indexes.begin(), indexes.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return first == indexes.end() ? nullptr : PasswordListRow::Of(itemFromIndex(*first));
}

PasswordListRow* PasswordListView::RowOf(const std::string& storedPasswordID) const {
    // Linear scan of the top-level items; the first row whose stored ID matches byte for byte is
    // returned.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        PasswordListRow* row = PasswordListRow::Of(topLevelItem(i));
        if (row && row->StoredPasswordID() == storedPasswordID) return row;
    }
    return nullptr;
}

void PasswordListView::mouseMoveEvent(QMouseEvent* event) {
    QTreeWidget::mouseMoveEvent(event);
    if (InUrlBand(event->position().toPoint().x())) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

void PasswordListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    // Emitted after the base class has handled the release, with the x that the window can test
    // with InUrlBand.
    emit mouseReleased(event->button(), event->position().toPoint().x());
}

void PasswordListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    // A double click below the rows leaves none selected, whatever the
    // platform made of the clicks before it.
    if (!itemAt(event->position().toPoint())) clearSelection();
    emit listDoubleClicked();
}

void PasswordListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Plain Enter is always consumed and never reaches the base class, but the signal fires
        // only when a row is selected. Enter with a modifier goes on to the base class.
        if (FirstSelectedRow()) emit enterPressed();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void PasswordListView::startDrag(Qt::DropActions) {
    // No drag starts without a selection. exec offers only copying and returns when the drag ends.
    if (!FirstSelectedRow()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(PasswordsDragData());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

}  // namespace tolvane::ui
