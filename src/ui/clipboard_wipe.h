#pragma once
// Changing the system clipboard without leaving the text this program put
// there in freed memory. The clipboard keeps the program's own text in memory
// until it is replaced or emptied, and then releases it as it is; these wipe
// it first. Text another program owns is not read.

#include <QString>

namespace tolvane::ui {

// Empties the system clipboard.
void ClearSystemClipboard();

// Puts a text on the system clipboard in place of what is there.
void SetSystemClipboardText(const QString& text);

}  // namespace tolvane::ui
