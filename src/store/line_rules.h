#pragma once
// How the bytes of a data file become lines and back, and how a key-value line
// splits into its name and value. Every byte is one character (Windows-1252).

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Splits file bytes into lines. CR LF, a lone CR and a lone LF each end a line;
// text after the last break is a line of its own; a NUL byte ends the text.
// Empty lines are kept, so "a\r\n\r\nb" gives "a", "", "b".
std::vector<std::string> SplitLines(std::string_view bytes);

// Joins lines with CR LF after every line, the last one included.
std::string JoinLines(const std::vector<std::string>& lines);

// The text before the first "="; empty when the line has none.
std::string_view NameOfLine(std::string_view line);

// The text after the first "="; the whole line when it has none.
std::string_view ValueOfLine(std::string_view line);

// Equality with ASCII letters compared without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tolvane
