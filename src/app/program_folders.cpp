/*
 * Builds the program and documents data folder paths, each ending in the native separator so that
 * file names can be appended directly.
 */
#include "app/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace tolvane::app {

QString WithTrailingSeparator(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    // For example "C:/Tolvane" becomes "C:\Tolvane\" on Windows, while a path already ending in a
    // separator is returned as it is.
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

QString ProgramFolderPath() {
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString DocumentsDataFolderPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Empty stays empty rather than becoming a relative "Tolvane Data" path.
    if (documents.isEmpty()) return {};
    return WithTrailingSeparator(WithTrailingSeparator(documents) + QStringLiteral("Tolvane Data"));
}

}  // namespace tolvane::app
