#pragma once
// Reading and editing the text of an INI file the way the platform's profile
// service sees it: "[Section]" header lines, "key=value" lines below them,
// section and key names compared without regard to ASCII case, blanks around
// names and values ignored. Everything the edit does not touch (comments,
// other keys and sections, blank lines, order, line endings) stays byte for byte.

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The value of the first "key=..." line in a section of that name, trimmed of
// blanks; nullopt when there is none.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The text with key set to value: the key's line is rewritten in place when it
// exists, otherwise a line is added at the end of the section, and the section
// is added at the end of the text when it is missing. New lines take the line
// ending the text already uses (CR LF for a new text).
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace tolvane
