#pragma once
// The save-file and open-file dialogs of export, import and printing go
// through this interface, so that tests can name a file instead of blocking
// on a modal dialog.

#include <QString>

#include <optional>

class QWidget;

namespace tolvane::ui {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // filter uses Qt's form: "Text Files (*.txt);;All Files (*)". Returns the
    // chosen path, or nothing when the user cancels.
    virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& title,
                                                const QString& defaultSuffix,
                                                const QString& filter) = 0;
    virtual std::optional<QString> OpenFileName(QWidget* owner, const QString& title,
                                                const QString& filter) = 0;
};

// The real dialogs, built on QFileDialog.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> SaveFileName(QWidget* owner, const QString& title,
                                        const QString& defaultSuffix,
                                        const QString& filter) override;
    std::optional<QString> OpenFileName(QWidget* owner, const QString& title,
                                        const QString& filter) override;
};

}  // namespace tolvane::ui
