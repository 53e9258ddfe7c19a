#pragma once
// Emptying the edit boxes of a window that showed secrets, with a wipe of what
// they held. A box keeps its text and, for a box that shows its text, a second
// copy laid out for display; both would otherwise go back to the heap as they
// are when the window is destroyed.

class QLineEdit;
class QWidget;

namespace tolvane::ui {

// Empties the box and overwrites its text and its display copy. Returns
// whether the box's own text buffer was overwritten: false when it was empty,
// a literal, or shared with another holder (which keeps its value).
bool WipeBox(QLineEdit& box);

// WipeBox for every line edit in the window.
void WipeBoxes(QWidget& window);

}  // namespace tolvane::ui
