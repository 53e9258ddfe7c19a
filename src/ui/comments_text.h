#pragma once
// Comments keep their line breaks as CR LF in the data file, as every other
// program reading the file expects; the comments pane and the memo boxes work
// with single line feeds.

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace tolvane::ui {

// Stored bytes (decrypted or not) as pane text: CR LF and lone CR become LF.
QString CommentsForDisplay(std::string_view bytes);

// A memo's text exactly as typed (non-breaking spaces kept), line breaks as LF.
QString MemoText(const QPlainTextEdit& memo);

// Text with LF line breaks as stored bytes with CR LF ones.
std::string CommentsForStorage(std::string_view bytes);

}  // namespace tolvane::ui
