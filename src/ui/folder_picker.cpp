/*
 * Shows a modal QFileDialog limited to folders and starting at startFolder. It returns nothing on
 * cancel or an empty selection, and otherwise the first selected folder with the platform's native
 * separators.
 */
#include "ui/folder_picker.h"

#include <QDir>
#include <QFileDialog>

namespace tolvane::ui {

std::optional<QString> QtFolderPicker::PickFolder(QWidget* owner, const QString& startFolder) {
    QFileDialog dialog(owner, QStringLiteral("Browse for Folder"), startFolder);
    dialog.setObjectName(QStringLiteral("folderPicker"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

}  // namespace tolvane::ui
