#pragma once
// The folder-browsing dialog used by the logon window and the options dialog:
// given the current folder text, it returns the chosen folder or nothing when
// the user cancels.

#include <QString>

#include <optional>

class QWidget;

namespace tolvane::ui {

class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    virtual std::optional<QString> PickFolder(QWidget* owner, const QString& startFolder) = 0;
};

// A modal QFileDialog in directory mode, titled "Browse for Folder" so that the
// idle time-out can find and close it like the other dialogs.
class QtFolderPicker final : public FolderPicker {
public:
    std::optional<QString> PickFolder(QWidget* owner, const QString& startFolder) override;
};

}  // namespace tolvane::ui
