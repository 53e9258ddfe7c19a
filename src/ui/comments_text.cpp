/*
 * Moves comment line breaks between the CR LF of stored bytes and the LF of pane and memo text.
 */
#include "ui/comments_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "platform/cp1252.h"

namespace tolvane::ui {

QString CommentsForDisplay(std::string_view bytes) {
    QString text = Cp1252ToQString(bytes);
    // CR LF must go first: replacing lone CRs first would turn "a\r\nb" into two breaks.
    // "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString MemoText(const QPlainTextEdit& memo) {
    // toPlainText() would turn non-breaking spaces into plain ones.
    QString text = memo.document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
    }
    return text;
}

std::string CommentsForStorage(std::string_view bytes) {
    std::string stored;
    stored.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
        // Each LF gains a CR before it, so "a\nb" becomes "a\r\nb".
        if (c == '\n') stored += '\r';
        stored += c;
    }
    return stored;
}

}  // namespace tolvane::ui
