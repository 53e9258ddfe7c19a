#pragma once
// The group tree pane as a control: it reports presses on nodes and released
// keys, lets a node be renamed in place when the window allows it, and takes
// drops of passwords from the list and of its own nodes, reporting each drop
// only where it counts. What the window does with them lives in main_*.cpp.

#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>

namespace tolvane::ui {

struct DragPayload;

class GroupTreeView final : public QTreeWidget {
    Q_OBJECT
public:
    explicit GroupTreeView(QWidget* parent = nullptr);

    // Where a point of the viewport lies on the node row under it.
    enum class Zone { None, Indent, Button, Label, RightOfLabel };
    Zone ZoneAt(QPoint viewportPos, QTreeWidgetItem** node = nullptr) const;

    // Asked when an edit in place is about to begin; false refuses it.
    std::function<bool()> mayRename;
    bool IsEditing() const { return state() == EditingState; }

    // Nodes by depth-first position (each node before its children, from 0);
    // nullptr and -1 when there is none.
    QTreeWidgetItem* NodeAt(int position) const;
    int PositionOf(const QTreeWidgetItem* node) const;

signals:
    // Any mouse button pressed over a node's row; the node is selected by then.
    void nodePressed(QTreeWidgetItem* node);
    void keyReleased(int key);
    // An edit in place ended with this text (not yet stored).
    void nodeEdited(QTreeWidgetItem* node, const QString& text);
    // Drops that count: passwords on a node (not on its expand button), a node
    // on a node's icon, label or indentation.
    void passwordsDropped(QTreeWidgetItem* target);
    void groupDropped(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static bool Counts(const DragPayload& payload, Zone zone);

    QPersistentModelIndex editing_;
    bool committing_ = false;
};

}  // namespace tolvane::ui
