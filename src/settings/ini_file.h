#pragma once
// One INI file on disk, read and written key by key like the platform's profile
// service does it. Values are bytes, stored exactly as given. Nothing is cached
// and the file is never held open: every read opens and reads the file, every
// write reads it, changes the one line and replaces the whole file atomically
// (a temporary file in the same folder, then a rename), keeping its permissions.
// A missing file reads as empty and is created by the first write.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane {

class IniFile {
public:
    // Longer values are cut to this many characters when read.
    static constexpr std::size_t kMaxValueLength = 2048;

    explicit IniFile(QString path) : path_(std::move(path)) {}
    const QString& Path() const { return path_; }

    // The key's value with surrounding blanks removed; nullopt when the file,
    // the section or the key is missing, or the file cannot be read.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Throws TolvaneError naming the file when the file cannot be read or
    // replaced, or when the value holds a line break (it would split the line
    // into keys of its own); the file is then left as it was.
    void Write(std::string_view section, std::string_view key, std::string_view value);

private:
    QString path_;
};

}  // namespace tolvane
