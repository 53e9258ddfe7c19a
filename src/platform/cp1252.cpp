/*
 * Converts text between Windows-1252 bytes and Unicode, held as UTF-8 strings or QStrings.
 * Decoding cannot fail: each byte maps to one code point, through the table for 0x80 to 0x9F and
 * directly otherwise. Encoding walks the input one code point at a time, UTF-8 through NextUtf8
 * and UTF-16 through NextUtf16, and fails as a whole, returning nullopt, at the first code point
 * EncodeCodePoint cannot map. FirstUnstorableCharacter and UnstorableCharacterMessage let callers
 * find and report that code point before storing.
 */
#include "platform/cp1252.h"

#include <QChar>

#include <array>
#include <cstddef>

namespace tolvane {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the byte range is the
// code point of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char16_t DecodeByte(unsigned char byte) {
    // Bytes 0x80 to 0x9F index the table at the byte minus 0x80, e.g. 0x85 reads entry 5.
    return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::optional<char> EncodeCodePoint(char32_t code) {
    // Below 0x80 and from 0xA0 to 0xFF the byte is the code point itself; any other code point
    // must appear in the table, whose index plus 0x80 gives the byte.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char16_t code) {
    // Every decoded value is below 0x10000, so one to three UTF-8 bytes suffice, e.g. 0xE9 becomes
    // 0xC3 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the code point at pos and moves past it. Overlong forms, encoded
// surrogates, values beyond U+10FFFF and cut-off sequences are refused.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    // The lead byte's high bits fix the length and its low bits start the code; smallest is the
    // least code that length may carry, so C0 80, an overlong zero, is refused.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // pos is below the size here, so the subtraction cannot wrap; fewer bytes left than the length
    // means a cut-off sequence.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        // Each continuation byte must have the form 10xxxxxx and adds six bits to the code.
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return code;
}

// The code point at index i of a UTF-16 text, moving past it; a surrogate
// without its partner comes back unpaired so that it is refused later.
char32_t NextUtf16(const QString& text, qsizetype& i) {
    const char16_t unit = text[i++].unicode();
    if (QChar::isHighSurrogate(unit) && i < text.size() && text[i].isLowSurrogate()) {
        return QChar::surrogateToUcs4(unit, text[i++].unicode());
    }
    return unit;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) AppendUtf8(out, DecodeByte(static_cast<unsigned char>(byte)));
    return out;
}

QString Cp1252ToQString(std::string_view bytes) {
    // One output unit per byte, since every decoded value fits in a single UTF-16 unit.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[static_cast<qsizetype>(i)] = QChar(DecodeByte(static_cast<unsigned char>(bytes[i])));
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // The output never has more bytes than the input, since each code point of one to four bytes
    // yields one byte.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> code = NextUtf8(utf8, pos);
        // A malformed sequence or an unmappable code point fails the whole conversion instead of
        // being dropped or replaced.
        if (!code) return std::nullopt;
        const std::optional<char> byte = EncodeCodePoint(*code);
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

std::optional<std::string> QStringToCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const std::optional<char> byte = EncodeCodePoint(NextUtf16(text, i));
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

std::optional<char32_t> FirstUnstorableCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const char32_t code = NextUtf16(text, i);
        // Only the first offender is returned, e.g. a lone surrogate or a character neither in
        // range nor in the table.
        if (!EncodeCodePoint(code)) return code;
    }
    return std::nullopt;
}

QString UnstorableCharacterMessage(char32_t character) {
    // At least four uppercase hex digits: 0xE9 gives U+00E9, while 0x1F600 keeps all five as
    // U+1F600.
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    // Invisible characters (a zero-width space, a lone surrogate) are named by code only.
    const QString shown =
        QChar::isPrint(character)
            ? QStringLiteral("'%1' (%2)").arg(QString::fromUcs4(&character, 1), code)
            : code;
    return QStringLiteral(
               "The character %1 cannot be stored. Please remove it or use another "
               "character.")
        .arg(shown);
}

}  // namespace tolvane
