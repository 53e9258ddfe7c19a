/*
 * Each accessor reads or writes one key of the single options section through file_. Text is
 * converted between QString and the file's Windows-1252 bytes, and numbers, flags and colours
 * between values and their text. A read falls back to the caller's default when the key is missing
 * or its text does not parse. A text write checks every character before anything reaches the
 * file. Flags go through the integer parser.
 */
#include "settings/options_file.h"

#include "platform/cp1252.h"
#include "platform/error_message.h"

#include <QDir>

#include <charconv>
#include <cstdint>
#include <string>

namespace tolvane {
namespace {

// Examples: "0x1A" gives 26, "0xFFFFFFFF" gives -1, "+7" gives 7 and "-12" gives -12. "0x", "+",
// "+-5" and "12 " give nullopt, because from_chars must consume the whole text.
std::optional<int> ParseOptionInteger(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    // Hexadecimal takes up to 32 bits and wraps into the signed range, so
    // "0xFFFFFFFF" is -1; a decimal must fit as it is.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (base == 16) {
        // from_chars accepts a '-' even in base 16, so "0x-1" parses as -1 and is rejected here.
        if (value < 0 || value > UINT32_MAX) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

QString OptionsFile::ReadString(std::string_view key, const QString& default_value) const {
    const std::optional<std::string> stored = file_.Read(options::kSection, key);
    return stored ? Cp1252ToQString(*stored) : default_value;
}

void OptionsFile::WriteString(std::string_view key, const QString& value) {
    const std::optional<std::string> bytes = QStringToCp1252(value);
    if (!bytes) {
        // The message names the first character that has no Windows-1252 byte; the file is left
        // untouched.
        const QString why = UnstorableCharacterMessage(*FirstUnstorableCharacter(value));
        throw TolvaneError("Cannot write " + std::string(key) + " to \"" +
                           QDir::toNativeSeparators(Path()).toStdString() +
                           "\": " + why.toStdString());
    }
    file_.Write(options::kSection, key, *bytes);
}

QString OptionsFile::Read(const TextKey& key) const {
    // The table's default text is taken byte for byte as Latin-1.
    return ReadString(key.name,
                      QString::fromLatin1(key.default_value.data(),
                                          static_cast<qsizetype>(key.default_value.size())));
}

int OptionsFile::ReadInteger(std::string_view key, int default_value) const {
    const std::optional<std::string> stored = file_.Read(options::kSection, key);
    if (!stored) return default_value;
    return ParseOptionInteger(*stored).value_or(default_value);
}

void OptionsFile::WriteInteger(std::string_view key, int value) {
    file_.Write(options::kSection, key, std::to_string(value));
}

bool OptionsFile::ReadBool(std::string_view key, bool default_value) const {
    // Passing the default as 1 or 0 keeps it for a missing or unparsable value. Any non-zero
    // number reads as true, "0xFFFFFFFF" (-1) included.
    return ReadInteger(key, default_value ? 1 : 0) != 0;
}

void OptionsFile::WriteBool(std::string_view key, bool value) {
    file_.Write(options::kSection, key, value ? "1" : "0");
}

Colour OptionsFile::ReadColour(std::string_view key, Colour default_value) const {
    const std::optional<std::string> stored = file_.Read(options::kSection, key);
    if (!stored) return default_value;
    return ColourFromText(*stored).value_or(default_value);
}

void OptionsFile::WriteColour(std::string_view key, Colour value) {
    file_.Write(options::kSection, key, ColourToText(value));
}

}  // namespace tolvane
