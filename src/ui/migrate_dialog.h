#pragma once
// "Migrate Tolvane 3.0 Data": copies the passwords of one version 3.0 account
// into the signed-on user's store, into the selected group or a new one.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvane {
class LegacyAccounts;
}

namespace tolvane::ui {

class TfrmMain;

class TfrmMigrate final : public QDialog {
    Q_OBJECT
public:
    TfrmMigrate(TfrmMain& main, const LegacyAccounts& accounts);

    QComboBox* cboUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QRadioButton* optCurrent = nullptr;
    QRadioButton* optFolder = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdOKClick();

    TfrmMain& main_;
    const LegacyAccounts& accounts_;
};

}  // namespace tolvane::ui
