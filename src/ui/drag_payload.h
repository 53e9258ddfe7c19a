#pragma once
// What a drag inside the main window carries: the pane it started in and, for
// a group, the dragged node's depth-first position. No record value or
// identifier leaves the program this way. A token made once per run tells the
// program's own drags from anything another program drops.

#include <QString>

class QMimeData;

namespace tolvane::ui {

enum class DragKind { None, Passwords, Group };

struct DragPayload {
    DragKind kind = DragKind::None;
    int groupPosition = -1;  // the dragged node, for a group
};

// New mime data for a drag of the selected passwords, or of the group node at
// a depth-first position; the caller (a QDrag) takes ownership.
QMimeData* PasswordsDragData();
QMimeData* GroupDragData(int position);

// What the data carries; kind None for anything not made by this run.
DragPayload ReadDragPayload(const QMimeData* data);

}  // namespace tolvane::ui
