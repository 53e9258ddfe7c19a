#include "settings/ini_file.h"

#include "platform/error_message.h"
#include "settings/ini_text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace tolvane {
namespace {

[[noreturn]] void ThrowFileError(std::string_view what, const QString& path, const QString& why) {
    std::string text(what);
    text += " \"" + QDir::toNativeSeparators(path).toStdString() + "\"";
    if (!why.isEmpty()) text += ": " + why.toStdString();
    throw TolvaneError(text);
}

// Section and key names are the program's own constants; a name that could not
// be found again after writing is a programming error, not a user error.
void CheckName(std::string_view name) {
    if (name.empty() || name.find_first_of("=[]\r\n") != std::string_view::npos ||
        name.front() == ' ' || name.back() == ' ') {
        throw std::invalid_argument("bad INI name: " + std::string(name));
    }
}

}  // namespace

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const std::optional<std::string_view> value = FindIniValue(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), section, key);
    if (!value) return std::nullopt;
    return std::string(value->substr(0, kMaxValueLength));
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    CheckName(section);
    CheckName(key);
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        ThrowFileError(
            "The value of " + std::string(key) + " holds a line break and cannot be written to",
            path_, {});
    }

    QByteArray old_bytes;
    QFile existing(path_);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            ThrowFileError("Cannot read the file", path_, existing.errorString());
        }
        old_bytes = existing.readAll();
        existing.close();
    }
    const std::string new_text = SetIniValue(
        std::string_view(old_bytes.constData(), static_cast<std::size_t>(old_bytes.size())),
        section, key, value);

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        ThrowFileError("Cannot write to the file", path_, file.errorString());
    }
    // A short write (a full disk, a size limit) is not always flagged by the
    // device: Qt's commit() ignores a flush that fell short and would put a cut
    // copy in place of the file. So write and flush are checked here, and
    // leaving without commit() discards the temporary file.
    const auto size = static_cast<qint64>(new_text.size());
    if (file.write(new_text.data(), size) != size || !file.flush()) {
        ThrowFileError("Cannot write to the file", path_,
                       file.error() == QFileDevice::NoError
                           ? QStringLiteral("the disk took only part of the data")
                           : file.errorString());
    }
    if (!file.commit()) ThrowFileError("Cannot write to the file", path_, file.errorString());
}

}  // namespace tolvane
