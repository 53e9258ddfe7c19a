#pragma once
// The options file ("options.ini" in the program folder): every key in the
// one section "Options", each read or write going straight to the file.
// Text is kept in Windows-1252 like the program's other files. A key that is
// missing, or a number that does not parse, reads as the caller's default.

#include "settings/colour_text.h"
#include "settings/ini_file.h"
#include "settings/options_keys.h"

#include <QString>

#include <optional>
#include <string_view>
#include <utility>

namespace tolvane {

class OptionsFile {
public:
    explicit OptionsFile(QString path) : file_(std::move(path)) {}
    const QString& Path() const { return file_.Path(); }

    // Text, stored unchanged. Writing throws TolvaneError when a character
    // cannot be held in Windows-1252 or the file cannot be written.
    QString ReadString(std::string_view key, const QString& default_value) const;
    void WriteString(std::string_view key, const QString& value);

    // Decimal; on reading, "0x" or "0X" introduces hexadecimal digits.
    int ReadInteger(std::string_view key, int default_value) const;
    void WriteInteger(std::string_view key, int value);

    // "1" or "0"; on reading, any non-zero number is true.
    bool ReadBool(std::string_view key, bool default_value) const;
    void WriteBool(std::string_view key, bool value);

    // A colour name or "$" and eight hexadecimal digits (see colour_text.h).
    Colour ReadColour(std::string_view key, Colour default_value) const;
    void WriteColour(std::string_view key, Colour value);

    // The same through the key table.
    int Read(const IntegerKey& key) const { return ReadInteger(key.name, key.default_value); }
    bool Read(const BoolKey& key) const { return ReadBool(key.name, key.default_value); }
    QString Read(const TextKey& key) const;
    Colour Read(const ColourKey& key) const { return ReadColour(key.name, key.default_value); }
    void Write(const IntegerKey& key, int value) { WriteInteger(key.name, value); }
    void Write(const BoolKey& key, bool value) { WriteBool(key.name, value); }
    void Write(const TextKey& key, const QString& value) { WriteString(key.name, value); }
    void Write(const ColourKey& key, Colour value) { WriteColour(key.name, value); }

private:
    IniFile file_;
};

}  // namespace tolvane
