#pragma once
// Finding a text inside another, with ASCII letters compared without regard to
// case when asked; other characters always compare exactly. Find and the
// marking of its hits in the comments pane both search this way.

#include <QStringView>
#include <cstddef>
#include <string_view>
#include <vector>

#include "editing/text_range.h"

namespace tolvane {

// Index of the first occurrence of needle in haystack, or npos.
std::size_t FindText(std::string_view haystack, std::string_view needle, bool ignoreCase);

// Every occurrence of needle in text from left to right, each search going on
// after the end of the previous occurrence; ASCII letters compared without
// regard to case. Nothing for an empty needle.
std::vector<TextRange> OccurrencesIgnoringCase(QStringView text, QStringView needle);

}  // namespace tolvane
