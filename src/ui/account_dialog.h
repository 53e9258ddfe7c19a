#pragma once
// "Account Properties for: <user>": facts about the signed-on user's data file
// and the change of master password and cipher, which re-encrypts every value
// of the file under the new key.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvane::ui {

class TfrmMain;

inline constexpr int kAccountWidth = 273;
inline constexpr int kAccountHeight = 303;

class TfrmAccount final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAccount(TfrmMain& main);
    ~TfrmAccount() override;

    QLabel* lblEncryption = nullptr;
    QLabel* lblGroups = nullptr;
    QLabel* lblPasswords = nullptr;
    QLabel* lblDatabase = nullptr;
    QLabel* lblWrite = nullptr;
    QLineEdit* txtOld = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtVerify = nullptr;
    QRadioButton* optBlowfish = nullptr;
    QRadioButton* optDiamond2 = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;

    // Every way of closing comes here; the password boxes are wiped first.
    void done(int result) override;

private:
    void BuildInformation();
    void BuildChangeAccount();
    void ShowFacts();
    void cmdUpdateClick();
    void WipePasswordBoxes();

    TfrmMain& main_;
};

}  // namespace tolvane::ui
