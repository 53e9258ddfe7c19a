#pragma once
// The form that the New Password and Modify Password dialogs share: the boxes,
// the expiry fields, the generate button, the checks of the input, the
// remembered window position and the help key. The two dialogs differ only in
// how they open and in what OK writes.

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {
struct PasswordBuffer;
}

namespace tolvane::ui {

class TfrmMain;
struct MainContext;

// The texts of the eight boxes as Windows-1252 bytes, exactly as typed (the
// comments with CR LF line breaks). Wiped when they go.
struct PasswordBoxes {
    std::string description;
    std::string username;
    std::string password;
    std::string url;
    std::string email;
    std::string expireDays;
    std::string daysTillExpiration;
    std::string comments;

    PasswordBoxes() = default;
    PasswordBoxes(PasswordBoxes&&) = default;
    PasswordBoxes& operator=(PasswordBoxes&&) = default;
    ~PasswordBoxes();
    bool operator==(const PasswordBoxes&) const = default;
};

// ExpirationDate ("yyyy-mm-dd") and ExpirationInterval in clear; both empty
// when the password does not expire.
struct ExpiryValues {
    std::string date;
    std::string interval;
    ~ExpiryValues();
};

class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QLineEdit* txtURL = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkExpire = nullptr;
    QLineEdit* txtExpireDays = nullptr;
    QLineEdit* txtDaysTillExpiration = nullptr;
    QPlainTextEdit* memComments = nullptr;
    QLabel* lblCreated = nullptr;  // the modify dialog only
    QLabel* lblUpdated = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Wipes what the boxes held: the password and the other values in clear.
    ~TPasswordForm() override;

protected:
    TPasswordForm(TfrmMain& main, const QString& name, const QString& caption, int helpContext,
                  bool withDates);

    // The boxes' texts; nullopt when one holds a character that cannot be
    // stored (with a message shown when refuse is set, the box focused).
    std::optional<PasswordBoxes> ReadBoxes(bool refuse);
    // The checks of OK, each showing its message and focusing its box.
    bool CheckDescription(const PasswordBoxes& boxes);
    std::optional<ExpiryValues> CheckExpiry(const PasswordBoxes& boxes);
    // The encrypted, trimmed values of the boxes into the record fields they fill.
    void FillPasswordBuffer(PasswordBuffer& buffer, const PasswordBoxes& boxes,
                            const ExpiryValues& expiry);
    // Shows a value (Windows-1252 bytes) in a box.
    static void SetBoxText(QLineEdit& box, const std::string& value);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    TfrmMain& main_;
    MainContext& context_;

private:
    void BuildControls(bool withDates);
    void ShowValidation(const QString& text, QWidget* focus);
    void chkExpireClick();
    void cmdGenerateClick();

    bool positioned_ = false;
};

}  // namespace tolvane::ui
