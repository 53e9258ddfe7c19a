#pragma once
// The New User dialog: creates the data file of a new user in the folder chosen
// in the logon window. It does not log the user on.

#include <QDialog>
#include <QString>

#include "app/session/logon.h"
#include "ui/ui_services.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvane {
class Session;
}

namespace tolvane::app {

inline constexpr int kNewUserWidth = 265;
inline constexpr int kNewUserHeight = 231;

class TfrmNewUser final : public QDialog {
    Q_OBJECT
public:
    TfrmNewUser(Session& session, ui::UiServices services, DataFolderChoice choice,
                QString alternatePath, QWidget* parent = nullptr);

    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtVerify = nullptr;
    QRadioButton* optBlowfish = nullptr;
    QRadioButton* optDiamond2 = nullptr;
    QLabel* lblPath = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void BuildControls();
    void cmdCreateClick();

    Session& session_;
    ui::UiServices services_;
    DataFolderChoice choice_;
    QString alternatePath_;
};

}  // namespace tolvane::app
