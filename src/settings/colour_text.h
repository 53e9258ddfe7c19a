#pragma once
// Colours as they are kept in the options file. A colour value is 32 bits:
// 0x00BBGGRR for a fixed colour, 0xFF0000nn for the desktop's system colour
// number nn (whatever the current theme paints it). A colour with a name in
// the table is written as that name ("clHighlight"), any other as "$" and
// exactly eight upper-case hexadecimal digits ("$00FF8040").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

using Colour = std::uint32_t;

inline constexpr Colour kSystemColourFlag = 0xFF000000;
inline constexpr Colour kHighlightColour = kSystemColourFlag | 13;  // "clHighlight"

// The table's name for a colour value, or nullopt.
std::optional<std::string_view> ColourName(Colour colour);

std::string ColourToText(Colour colour);

// Accepts a name of the table (any ASCII case), "$" with 1 to 8 hexadecimal
// digits, or a decimal number; nullopt for anything else.
std::optional<Colour> ColourFromText(std::string_view text);

}  // namespace tolvane
