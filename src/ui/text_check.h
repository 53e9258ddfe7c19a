#pragma once
// Text typed into a box becomes Windows-1252 bytes before it is encrypted or
// written. A character the set cannot hold is refused where it was typed, with
// a message, instead of being stored as "?".

#include <QString>

#include <optional>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace tolvane::ui {

class MessageBoxes;

// The box's text as bytes; when a character cannot be stored, shows why in a
// "Tolvane Error" box owned by the box's window, focuses the box and returns
// nullopt.
std::optional<std::string> StorableText(QLineEdit& box, MessageBoxes& boxes);

// The same for a memo; its line breaks become CR LF.
std::optional<std::string> StorableText(QPlainTextEdit& memo, MessageBoxes& boxes);

}  // namespace tolvane::ui
