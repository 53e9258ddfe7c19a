#pragma once
// Emptying a box that held a password so that no copy of the typed text is
// left behind in freed memory.

class QLineEdit;

namespace tolvane::ui {

// Takes the text out of the box, empties the box, and overwrites the taken
// text's buffer before it is released.
void ClearSecretBox(QLineEdit& box);

}  // namespace tolvane::ui
