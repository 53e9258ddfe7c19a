#pragma once
// The form that the New Password Group and Modify Group dialogs share: the
// name box, OK and Cancel, the check of the name, the remembered window
// position and the help key. Each dialog adds its own controls between the
// name and the buttons.

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane::ui {

class TfrmMain;
struct MainContext;

class TGroupForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* txtGroup = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    TGroupForm(TfrmMain& main, const QString& name, const QString& caption, int helpContext);

    // Where the dialog's own controls go.
    QVBoxLayout* Body() const { return body_; }
    // The trimmed name as bytes; nullopt after a message (a character that
    // cannot be stored, or no name), the box focused.
    std::optional<std::string> CheckedName();
    // The time of the change, encrypted, for CreateDate and LastUpdated.
    std::string EncryptedNow();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    TfrmMain& main_;
    MainContext& context_;

private:
    QVBoxLayout* body_ = nullptr;
    bool positioned_ = false;
};

}  // namespace tolvane::ui
