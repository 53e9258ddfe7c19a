#pragma once
// "Modify Password": edits the password of the list's selected row. OK with
// every box as it opened writes nothing.

#include <string>

#include "ui/password_form.h"

namespace tolvane::ui {

class TfrmModifyPassword final : public TPasswordForm {
    Q_OBJECT
public:
    TfrmModifyPassword(TfrmMain& main, const std::string& storedPasswordID);
    ~TfrmModifyPassword() override;

private:
    void FormCreate();
    void cmdOKClick();

    std::string passwordID_;  // as stored
    // What the boxes showed right after opening, and whether the record had an
    // expiration date then.
    PasswordBoxes opening_;
    bool hadExpiry_ = false;
};

}  // namespace tolvane::ui
