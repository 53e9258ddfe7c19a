/*
 * Case-folded substring search over byte strings and UTF-16 views, folding only A..Z. FindText
 * returns the first match; OccurrencesIgnoringCase collects every non-overlapping match as a
 * TextRange.
 */
#include "editing/text_search.h"

#include <algorithm>

#include "settings/ascii_case.h"

namespace tolvane {
namespace {

char16_t FoldAscii(char16_t c) {
    // Adding 32 maps 'A'..'Z' onto 'a'..'z'; every other code unit, accented letters included,
    // compares unchanged.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

}  // namespace

std::size_t FindText(std::string_view haystack, std::string_view needle, bool ignoreCase) {
    if (!ignoreCase) return haystack.find(needle);
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                   [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    // std::search returns begin for an empty needle, so an empty needle gives 0, as
    // std::string_view::find does; otherwise end means no match.
    return found == haystack.end() && !needle.empty()
               ? std::string_view::npos
               : static_cast<std::size_t>(found - haystack.begin());
}

std::vector<TextRange> OccurrencesIgnoringCase(QStringView text, QStringView needle) {
    std::vector<TextRange> ranges;
    if (needle.isEmpty()) return ranges;
    const auto same = [](QChar a, QChar b) {
        return FoldAscii(a.unicode()) == FoldAscii(b.unicode());
    };
    auto from = text.begin();
    while (true) {
        const auto found = std::search(from, text.end(), needle.begin(), needle.end(), same);
        if (found == text.end()) return ranges;
        ranges.push_back({static_cast<int>(found - text.begin()), static_cast<int>(needle.size())});
        // Restarting after the whole match keeps hits from overlapping: "aaa" in "aaaaaa" gives
        // starts 0 and 3 only.
        from = found + needle.size();
    }
}

}  // namespace tolvane
