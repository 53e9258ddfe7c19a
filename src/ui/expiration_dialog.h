#pragma once
// The "Expired Passwords" dialog: every expired password by description, the
// selected one's group and old password, and renewing it with a new password
// and a new expiration date of today plus its interval.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tolvane::ui {

struct MainContext;

class TfrmExpire final : public QDialog {
    Q_OBJECT
public:
    // saved runs after each renewal, so that the main window shows it.
    TfrmExpire(MainContext& context, std::function<void()> saved, QWidget* parent = nullptr);
    ~TfrmExpire() override;

    QListWidget* lstPasswords = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblOldPassword = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QToolButton* cmdGenerate = nullptr;
    QLabel* lblSave = nullptr;
    QPushButton* cmdOK = nullptr;

    // Renews the selected password with the text of txtNewPassword.
    void Save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillList();
    void SelectLine(int row);
    void DisableControls();
    void ClearShownValues();

    MainContext& context_;
    std::function<void()> saved_;
};

}  // namespace tolvane::ui
