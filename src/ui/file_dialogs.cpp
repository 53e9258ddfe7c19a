/*
 * Implements the file-dialog interface with modal QFileDialog objects built on the stack. Save and
 * open both go through Run, which turns a rejected dialog or an empty selection into nothing and
 * otherwise returns the first selected path.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace tolvane::ui {

namespace {

std::optional<QString> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileDialogs::SaveFileName(QWidget* owner, const QString& title,
                                                   const QString& defaultSuffix,
                                                   const QString& filter) {
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt appends this suffix to a typed name that has none.
    dialog.setDefaultSuffix(defaultSuffix);
    return Run(dialog);
}

std::optional<QString> QtFileDialogs::OpenFileName(QWidget* owner, const QString& title,
                                                   const QString& filter) {
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

}  // namespace tolvane::ui
