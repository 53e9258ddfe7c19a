#pragma once
// What clicking a link in the comments pane opens. A "FILE://" link names a
// local path after its first seven characters: an existing file opens with
// its default program; otherwise the folder part of the path (everything up
// to its last separator) opens in the file browser when it exists, so a link
// to a folder without a trailing separator opens the folder that holds it.
// Any other link is a web or FTP address.

#include <QString>
#include <QUrl>

namespace tolvane {

// The path of a "FILE://" link: the link without its first seven characters.
QString FileLinkPath(const QString& link);

// The path up to and including its last "/" or "\" (or, without either, a
// drive's ":"); empty when it has none.
QString FolderPart(const QString& path);

// The address to open for a link found by FindCommentLinks; empty when a file
// link leads nowhere that exists.
QUrl CommentLinkUrl(const QString& link);

}  // namespace tolvane
