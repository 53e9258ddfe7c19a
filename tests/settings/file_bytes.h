#pragma once
// Raw file access for tests that check the exact bytes the options code leaves.

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace tolvane::testing_files {

inline std::string ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

inline void WriteBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace tolvane::testing_files
