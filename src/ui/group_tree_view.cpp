#include "ui/group_tree_view.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>

#include "ui/drag_payload.h"

namespace tolvane::ui {

GroupTreeView::GroupTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);  // the window sorts when names change
    // A slow second click on the selected node renames it. F2 stays with the
    // main menu's Options command.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
}

GroupTreeView::Zone GroupTreeView::ZoneAt(QPoint viewportPos, QTreeWidgetItem** node) const {
    QTreeWidgetItem* item = itemAt(viewportPos);
    if (node) *node = item;
    if (!item) return Zone::None;
    const QRect cell = visualItemRect(item);  // right of the indentation
    if (viewportPos.x() < cell.left()) {
        // The expand button takes the last indentation step of a node with children.
        const bool hasButton = item->childCount() > 0;
        return hasButton && viewportPos.x() >= cell.left() - indentation() ? Zone::Button
                                                                           : Zone::Indent;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(item);
    const int labelWidth = itemDelegateForIndex(index)->sizeHint(option, index).width();
    return viewportPos.x() < cell.left() + labelWidth ? Zone::Label : Zone::RightOfLabel;
}

QTreeWidgetItem* GroupTreeView::NodeAt(int position) const {
    if (position < 0) return nullptr;
    QTreeWidgetItemIterator it(const_cast<GroupTreeView*>(this));
    for (int i = 0; *it && i < position; ++i) ++it;
    return *it;
}

int GroupTreeView::PositionOf(const QTreeWidgetItem* node) const {
    if (!node) return -1;
    int position = 0;
    for (QTreeWidgetItemIterator it(const_cast<GroupTreeView*>(this)); *it; ++it, ++position) {
        if (*it == node) return position;
    }
    return -1;
}

void GroupTreeView::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
    if (!node) return;
    // The expand button and the other buttons select the node as well.
    if (currentItem() != node) setCurrentItem(node);
    emit nodePressed(node);
}

void GroupTreeView::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) emit keyReleased(event->key());
}

bool GroupTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Asked for the slow click that arms the editing timer, and again when the
    // timer opens the editor.
    const bool wouldEdit = index.isValid() && state() != EditingState &&
                           (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (wouldEdit && mayRename && !mayRename()) return false;
    const bool result = QTreeWidget::edit(index, trigger, event);
    if (result && state() == EditingState) editing_ = index;
    return result;
}

void GroupTreeView::commitData(QWidget* editor) {
    // An error box shown while the edit is stored takes the focus from the
    // editor, which would commit the same edit again.
    if (committing_) return;
    auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* node = editing_.isValid() ? itemFromIndex(editing_) : nullptr;
    if (!line || !node) return;
    committing_ = true;
    emit nodeEdited(node, line->text());
    committing_ = false;
}

void GroupTreeView::startDrag(Qt::DropActions) {
    QTreeWidgetItem* node = currentItem();
    if (!node) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(GroupDragData(PositionOf(node)));
    drag->setPixmap(viewport()->grab(visualItemRect(node)));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool GroupTreeView::Counts(const DragPayload& payload, Zone zone) {
    switch (payload.kind) {
        case DragKind::Passwords:
            return zone == Zone::Indent || zone == Zone::Label || zone == Zone::RightOfLabel;
        case DragKind::Group:
            return zone == Zone::Indent || zone == Zone::Label;
        case DragKind::None:
            break;
    }
    return false;
}

void GroupTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (ReadDragPayload(event->mimeData()).kind == DragKind::None) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void GroupTreeView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidget::dragMoveEvent(event);  // scrolls near the edges
    const DragPayload payload = ReadDragPayload(event->mimeData());
    if (Counts(payload, ZoneAt(event->position().toPoint()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void GroupTreeView::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    setState(NoState);
    const DragPayload payload = ReadDragPayload(event->mimeData());
    QTreeWidgetItem* target = nullptr;
    const Zone zone = ZoneAt(event->position().toPoint(), &target);
    // Copy, never move: the source pane must not remove anything itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (!Counts(payload, zone)) return;
    if (payload.kind == DragKind::Passwords) {
        emit passwordsDropped(target);
    } else if (QTreeWidgetItem* dragged = NodeAt(payload.groupPosition)) {
        emit groupDropped(dragged, target);
    }
}

}  // namespace tolvane::ui
