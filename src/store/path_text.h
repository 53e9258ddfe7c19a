#pragma once
// Paths and system reasons in error texts. Messages carry Windows-1252 bytes
// like every other text of the program, so they are converted the same way; a
// character the set cannot hold shows as "?" (the text is only read, never stored).

#include <string>

class QString;

namespace tolvane {

// The text as Windows-1252 bytes, lossy only where the set has no character.
std::string MessageText(const QString& text);

// "\"<path in native form>\"", as messages name a file.
std::string QuotedPath(const QString& path);

// "\"<path in native form>\": <reason>", the tail of every file error.
std::string FileAndReason(const QString& path, const QString& reason);

}  // namespace tolvane
