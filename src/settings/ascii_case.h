#pragma once
// Names in the options file (sections, keys, colour names) compare without
// regard to the case of ASCII letters; other bytes must match exactly.

#include <cstddef>
#include <string_view>

namespace tolvane {

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace tolvane
