/*
 * Converts between data-file bytes and lines, and splits key-value lines. Splitting and then
 * joining does not give back the same bytes: a lone CR or LF comes back as CR LF, a last line
 * without a break gains one, and everything from the first NUL byte on is lost.
 */
#include "store/line_rules.h"

#include <algorithm>

namespace tolvane {

std::vector<std::string> SplitLines(std::string_view bytes) {
    // Text after the first NUL is cut off before the scan, so it never reaches any line.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);

    std::vector<std::string> lines;
    // Data files are dominated by value lines of about 60 bytes; a rough guess
    // saves most of the vector's regrowth on large files.
    lines.reserve(bytes.size() / 48 + 1);
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    // A plain scan: find_first_of("\r\n") searches the set once per byte.
    for (const char* p = start; p != end; ++p) {
        if (*p != '\r' && *p != '\n') continue;
        lines.emplace_back(start, p);
        // A CR directly followed by LF counts as one break. For "a\r\nb", the CR at offset 1 ends
        // "a", the LF at offset 2 is skipped and the next line starts at offset 3.
        if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
        start = p + 1;
    }
    // Only text without a closing break makes a last line here; data that ends in a break adds no
    // empty line after it.
    if (start != end) lines.emplace_back(start, end);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::string_view NameOfLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

std::string_view ValueOfLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Only A to Z are folded, so bytes above 127, such as Windows-1252 accented letters, must
    // match exactly.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace tolvane
