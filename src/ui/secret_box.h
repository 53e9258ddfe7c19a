#pragma once
// Emptying a password box so that the typed secret does not linger in freed
// memory: the box's text buffer is overwritten before it is released.

class QLineEdit;

namespace tolvane::ui {

// Takes the text out of the box, empties the box and overwrites the taken
// buffer with zeros. Returns true when the box's own buffer was overwritten;
// false when there was nothing to wipe or the text is shared with another
// holder (which owns its copy and must not be changed under it).
bool WipeBoxText(QLineEdit& box);

}  // namespace tolvane::ui
