/*
 * Converts colour values to and from their options-file text through one table of named colours.
 * Writing looks a value up by exact match and falls back to "$" and eight hexadecimal digits.
 * Reading tries each table name regardless of ASCII case, then "$" hexadecimal, then plain
 * decimal. Both directions scan the table in order and take the first match.
 */
#include "settings/colour_text.h"

#include "settings/ascii_case.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace tolvane {
namespace {

struct NamedColour {
    std::string_view name;
    Colour value;
};

// The top byte 0xFF marks a system colour; System(13) is 0xFF00000D.
constexpr Colour System(Colour number) {
    return kSystemColourFlag | number;
}

// System number 25 has no entry, so its value is written in hexadecimal.
constexpr std::array<NamedColour, 50> kNamedColours = {{
    // Fixed colours, 0x00BBGGRR.
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    // System colours by their desktop number.
    {"clScrollBar", System(0)},
    {"clBackground", System(1)},
    {"clActiveCaption", System(2)},
    {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},
    {"clWindow", System(5)},
    {"clWindowFrame", System(6)},
    {"clMenuText", System(7)},
    {"clWindowText", System(8)},
    {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},
    {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},
    {"clHighlight", System(13)},
    {"clHighlightText", System(14)},
    {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},
    {"clGrayText", System(17)},
    {"clBtnText", System(18)},
    {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},
    {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},
    {"clInfoText", System(23)},
    {"clInfoBk", System(24)},
    {"clHotLight", System(26)},
    {"clGradientActiveCaption", System(27)},
    {"clGradientInactiveCaption", System(28)},
    {"clMenuHighlight", System(29)},
    {"clMenuBar", System(30)},
}};

// The whole text as a number in the base, or nullopt. Negative decimals are
// accepted because system colours are negative as signed 32-bit numbers.
std::optional<Colour> ParseWhole(std::string_view digits, int base) {
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    // Parsing into 64 bits lets both a signed decimal such as -16777203 and an unsigned one up to
    // 4294967295 fit before the range check.
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // The whole text must be consumed: "12ab" stops early and is refused, as is an empty text.
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
    // A negative value wraps modulo 2^32, so -16777203 becomes 0xFF00000D, clHighlight.
    return static_cast<Colour>(value);
}

}  // namespace

std::optional<std::string_view> ColourName(Colour colour) {
    for (const NamedColour& named : kNamedColours) {
        if (named.value == colour) return named.name;
    }
    return std::nullopt;
}

std::string ColourToText(Colour colour) {
    if (const auto name = ColourName(colour)) return std::string(*name);
    char text[10];
    // The buffer holds "$", eight padded upper-case digits and the terminator; 0x408000 gives
    // "$00408000".
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

std::optional<Colour> ColourFromText(std::string_view text) {
    for (const NamedColour& named : kNamedColours) {
        if (EqualsIgnoringAsciiCase(named.name, text)) return named.value;
    }
    if (!text.empty() && text.front() == '$') {
        const std::string_view digits = text.substr(1);
        // The sign is refused here because from_chars would accept "-1" in base 16, and the length
        // limit keeps hexadecimal to 32 bits.
        if (digits.size() > 8 || digits.find('-') != std::string_view::npos) return std::nullopt;
        return ParseWhole(digits, 16);
    }
    // Anything else is read as decimal, so "-16777203" and "4278190093" give the same system
    // colour.
    return ParseWhole(text, 10);
}

}  // namespace tolvane
