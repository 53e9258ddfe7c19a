#pragma once
// The unlock dialog: asks for the master password of a locked account and,
// when it matches the data file, unlocks the session before it closes.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tolvane {
class Session;
}

namespace tolvane::ui {

struct UiServices;

class TfrmProtect final : public QDialog {
    Q_OBJECT
public:
    TfrmProtect(Session& session, const UiServices& services, QWidget* owner);

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void cmdOKClick();
    void Refuse(const QString& message);

    Session& session_;
    const UiServices& services_;
};

}  // namespace tolvane::ui
