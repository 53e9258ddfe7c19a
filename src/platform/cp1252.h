#pragma once
// Windows-1252, the single-byte character set of every file the program writes
// and of every value it encrypts. Decoding never fails: the five bytes the
// character set leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// control characters of the same number, so every byte survives a round trip.
// Encoding refuses a character the set cannot hold instead of writing "?" in
// its place, which would lose the user's text without a word.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Bytes to text.
std::string Cp1252ToUtf8(std::string_view bytes);
QString Cp1252ToQString(std::string_view bytes);

// Text to bytes; nullopt when some character cannot be held (or the UTF-8 is invalid).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
std::optional<std::string> QStringToCp1252(const QString& text);

// The first character of the text that cannot be held, as a code point; a lone
// surrogate is returned as itself. nullopt when the whole text can be stored.
std::optional<char32_t> FirstUnstorableCharacter(const QString& text);

// "The character 'X' (U+XXXX) cannot be stored. ..." for a validation message.
QString UnstorableCharacterMessage(char32_t character);

}  // namespace tolvane
