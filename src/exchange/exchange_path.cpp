/*
 * Splits paths at their last separator after turning native separators into '/', and checks an
 * export or import path, returning the first message that applies.
 */
#include "exchange/exchange_path.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {
namespace {

constexpr std::u16string_view kInvalidFileNameCharacters = u"<>:?*/\\|\"";

}  // namespace

PathParts SplitPath(const QString& path) {
    const QString uniform = QDir::fromNativeSeparators(path);
    const qsizetype last = uniform.lastIndexOf(u'/');
    // With no separator the whole text is the file name and the folder is empty, which
    // CheckExchangePath reports as an invalid path.
    if (last < 0) return {QString(), uniform};
    QString folder = uniform.left(last);
    // A root keeps its separator: "/" rather than nothing, "C:/" rather than "C:".
    if (folder.isEmpty() || folder.endsWith(u':')) folder += u'/';
    return {folder, uniform.mid(last + 1)};
}

std::string CheckExchangePath(const QString& path, std::string_view noun) {
    const QString trimmed = path.trimmed();
    const std::string what(noun);
    if (trimmed.isEmpty()) return "You must provide an " + what + " path and filename.";
    const PathParts parts = SplitPath(trimmed);
    // A bare "pw.txt" has no folder and fails here, before its name is looked at.
    if (parts.folder.isEmpty() || !QFileInfo(parts.folder).isDir()) {
        return "The " + what + " path you entered is invalid.";
    }
    // Only the file name is scanned, so the ':' in "C:/" passes; "C:/x/a?b.txt" fails on the '?'.
    for (QChar c : parts.fileName) {
        if (kInvalidFileNameCharacters.find(c.unicode()) != std::u16string_view::npos) {
            return "The " + what + " filename you entered is invalid.";
        }
    }
    return {};
}

}  // namespace tolvane
