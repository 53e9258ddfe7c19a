/*
 * Finds links in comment text by splitting it at spaces, carriage returns and line feeds. Each
 * token is trimmed of characters up to U+0020, and its upper-case start is tested against the
 * prefix list. CommentLinkAt reruns the whole scan and picks the link that covers a position.
 */
#include "editing/comment_links.h"

#include <utility>

namespace tolvane {
namespace {

bool EndsToken(QChar c) {
    return c == u' ' || c == u'\r' || c == u'\n';
}

// Blanks and control characters, trimmed from both ends of a token.
bool Trimmed(QChar c) {
    // This covers tabs and other control characters, which do not end a token but are trimmed from
    // it.
    return c.unicode() <= u' ';
}

bool StartsWithUpper(QStringView token, std::string_view prefix) {
    if (static_cast<std::size_t>(token.size()) < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = token[static_cast<qsizetype>(i)].unicode();
        // Only ASCII letters are folded, so the ASCII prefixes match in any case: "hTtP:" matches
        // "HTTP:".
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        if (c != static_cast<unsigned char>(prefix[i])) return false;
    }
    return true;
}

}  // namespace

bool IsLinkToken(QStringView token) {
    for (std::string_view prefix : kLinkPrefixes) {
        if (StartsWithUpper(token, prefix)) return true;
    }
    return false;
}

bool IsFileLink(QStringView link) {
    return StartsWithUpper(link, kFileLinkPrefix);
}

std::vector<CommentLink> FindCommentLinks(QStringView text) {
    std::vector<CommentLink> links;
    const qsizetype size = text.size();
    qsizetype begin = 0;
    while (begin < size) {
        qsizetype end = begin;
        while (end < size && !EndsToken(text[end])) ++end;
        qsizetype first = begin;
        qsizetype last = end;
        while (first < last && Trimmed(text[first])) ++first;
        while (last > first && Trimmed(text[last - 1])) --last;
        const QStringView token = text.sliced(first, last - first);
        if (IsLinkToken(token)) {
            links.push_back(
                {{static_cast<int>(first), static_cast<int>(last - first)}, token.toString()});
        }
        // Skips the delimiter. Two delimiters in a row give an empty token, which no prefix can
        // match.
        begin = end + 1;
    }
    return links;
}

std::optional<CommentLink> CommentLinkAt(QStringView text, int position) {
    for (CommentLink& link : FindCommentLinks(text)) {
        if (position >= link.range.start && position < link.range.start + link.range.length) {
            return std::move(link);
        }
    }
    return std::nullopt;
}

}  // namespace tolvane
