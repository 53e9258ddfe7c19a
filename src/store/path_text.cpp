/*
 * Builds the path and reason parts of error texts as Windows-1252 bytes.
 */
#include "store/path_text.h"

#include <QDir>
#include <QString>

#include "platform/cp1252.h"

namespace tolvane {

std::string MessageText(const QString& text) {
    if (std::optional<std::string> bytes = QStringToCp1252(text)) return *bytes;
    // When the conversion fails, Latin-1 is used instead, where Qt puts "?" for any character it
    // cannot hold.
    return text.toLatin1().toStdString();
}

std::string QuotedPath(const QString& path) {
    return "\"" + MessageText(QDir::toNativeSeparators(path)) + "\"";
}

std::string FileAndReason(const QString& path, const QString& reason) {
    return QuotedPath(path) + ": " + MessageText(reason);
}

}  // namespace tolvane
