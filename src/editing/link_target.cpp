/*
 * Maps a comments-pane link to what to open: other links go through AddressUrl, and a file link
 * goes to the file or else to its folder.
 */
#include "editing/link_target.h"

#include <QFileInfo>

#include <algorithm>

#include "editing/comment_links.h"
#include "editing/launch_address.h"

namespace tolvane {

QString FileLinkPath(const QString& link) {
    return link.mid(static_cast<qsizetype>(kFileLinkPrefix.size()));
}

QString FolderPart(const QString& path) {
    // Either separator counts, so "C:\a/b.txt" cuts after the '/'. "C:x.txt" has neither
    // separator, falls back to the drive colon and gives "C:".
    qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (cut < 0) cut = path.lastIndexOf(u':');
    return cut < 0 ? QString() : path.first(cut + 1);
}

QUrl CommentLinkUrl(const QString& link) {
    if (!IsFileLink(link)) return AddressUrl(link);
    const QString path = FileLinkPath(link);
    if (!path.isEmpty() && QFileInfo(path).isFile()) return QUrl::fromLocalFile(path);
    const QString folder = FolderPart(path);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return QUrl::fromLocalFile(folder);
    return {};
}

}  // namespace tolvane
