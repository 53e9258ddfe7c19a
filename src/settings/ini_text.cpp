#include "settings/ini_text.h"

#include "settings/ascii_case.h"

#include <cstddef>
#include <vector>

namespace tolvane {
namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t content_end = 0;  // before the line ending
    std::size_t end = 0;          // after the line ending
};

struct KeyLine {
    std::size_t line = 0;
    std::string_view key;
    std::string_view value;
};

// Lines end with LF or CR LF; a last line without an ending is still a line.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t newline = text.find('\n', begin);
        Line line{begin, newline, newline + 1};
        if (newline == std::string_view::npos) {
            line.content_end = line.end = text.size();
        } else if (newline > begin && text[newline - 1] == '\r') {
            --line.content_end;
        }
        lines.push_back(line);
        begin = line.end;
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name of a "[name]" header line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

// Where a section's lines are in the text, and the key's line if it has one.
struct Lookup {
    std::vector<Line> lines;
    std::optional<std::size_t> section_header;  // first header of that name
    std::size_t section_last_line = 0;          // last non-blank line of that section
    std::optional<KeyLine> key;
};

Lookup Find(std::string_view text, std::string_view section, std::string_view key) {
    Lookup found;
    found.lines = SplitLines(text);
    bool inside = false;        // in any section of that name
    bool inside_first = false;  // in the first one, where new keys go
    for (std::size_t i = 0; i < found.lines.size(); ++i) {
        const Line& line = found.lines[i];
        const std::string_view content = text.substr(line.begin, line.content_end - line.begin);
        if (const auto name = SectionName(content)) {
            inside = EqualsIgnoringAsciiCase(*name, section);
            inside_first = inside && !found.section_header;
            if (inside_first) found.section_header = found.section_last_line = i;
            continue;
        }
        if (!inside) continue;
        if (inside_first && !Trim(content).empty()) found.section_last_line = i;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = Trim(content.substr(0, equals));
        if (EqualsIgnoringAsciiCase(name, key)) {
            found.key = KeyLine{i, name, Trim(content.substr(equals + 1))};
            break;
        }
    }
    return found;
}

std::string_view LineEnding(std::string_view text, const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        if (line.end != line.content_end)
            return text.substr(line.content_end, line.end - line.content_end);
    }
    return "\r\n";
}

// The line break added after a last line that had none. Were a line ending in
// a lone CR followed by a bare LF, the two would read as one CR LF ending and
// the CR would drop off that line's value; such a line gets CR LF instead.
std::string_view BreakAfterUnterminated(std::string_view text, const Line& line,
                                        std::string_view eol) {
    const bool endsInCr = line.content_end > line.begin && text[line.content_end - 1] == '\r';
    return endsInCr ? std::string_view("\r\n") : eol;
}

}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    const Lookup found = Find(text, section, key);
    if (!found.key) return std::nullopt;
    return found.key->value;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    const Lookup found = Find(text, section, key);
    const std::string_view eol = LineEnding(text, found.lines);
    std::string result;
    result.reserve(text.size() + key.size() + value.size() + section.size() + 8);

    if (found.key) {
        const Line& line = found.lines[found.key->line];
        result.append(text.substr(0, line.begin));
        result.append(found.key->key).append("=").append(value);
        result.append(text.substr(line.content_end));
        return result;
    }
    if (found.section_header) {
        const Line& after = found.lines[found.section_last_line];
        result.append(text.substr(0, after.end));
        // The section's last line may be the file's last line, without an ending.
        if (after.end == after.content_end) result.append(BreakAfterUnterminated(text, after, eol));
        result.append(key).append("=").append(value).append(eol);
        result.append(text.substr(after.end));
        return result;
    }
    result.append(text);
    if (!found.lines.empty()) {
        const Line& last = found.lines.back();
        if (last.end == last.content_end) result.append(BreakAfterUnterminated(text, last, eol));
        if (!Trim(text.substr(last.begin, last.content_end - last.begin)).empty())
            result.append(eol);
    }
    result.append("[").append(section).append("]").append(eol);
    result.append(key).append("=").append(value).append(eol);
    return result;
}

}  // namespace tolvane
