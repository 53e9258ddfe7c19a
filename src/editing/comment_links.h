#pragma once
// The links in a password's comments, as the comments pane marks and opens
// them. The text is split into tokens at blanks and line breaks; a token,
// trimmed of blanks and control characters, is a link when its upper-case
// form begins with one of kLinkPrefixes.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "editing/text_range.h"

namespace tolvane {

inline constexpr std::array<std::string_view, 6> kLinkPrefixes{"HTTP:", "HTTPS:", "FTP.",
                                                               "FTP:",  "WWW.",   "FILE://"};
inline constexpr std::string_view kFileLinkPrefix = "FILE://";

struct CommentLink {
    TextRange range;  // the characters to underline in the link colour
    QString target;   // the trimmed token, as the click opens it
};

// Whether a trimmed token is a link (prefixes compared in upper case).
bool IsLinkToken(QStringView token);
// Whether a link names a local file or folder.
bool IsFileLink(QStringView link);

// Every link of the text from its start, in text order. A token ends at a
// space, a carriage return or a line feed, or at the end of the text.
std::vector<CommentLink> FindCommentLinks(QStringView text);

// The link whose characters include position (the character under the mouse
// pointer, which then becomes the hand pointer); nullopt over any other
// character and beyond the end of the text.
std::optional<CommentLink> CommentLinkAt(QStringView text, int position);

}  // namespace tolvane
