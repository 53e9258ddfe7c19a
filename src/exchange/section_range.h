#pragma once
// Finding a section of a file in the data-file layout ("[Groups]" to
// "[EndGroups]", "[Passwords]" to "[EndPasswords]") among its lines.

#include <string_view>

namespace tolvane {

class LineStore;

// Indexes of a section's begin and end markers.
struct SectionRange {
    int begin = -1;
    int end = -1;
};

// The first line equal to begin and the first line after it equal to end,
// letter case ignored as for every whole-line look-up. Throws
// TolvaneError("Data File Error") when either is missing.
SectionRange FindSection(const LineStore& lines, std::string_view begin, std::string_view end);

}  // namespace tolvane
