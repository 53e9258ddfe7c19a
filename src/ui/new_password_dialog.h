#pragma once
// "New Password": adds a password to the group selected in the tree.

#include "ui/password_form.h"

namespace tolvane::ui {

class TfrmNewPassword final : public TPasswordForm {
    Q_OBJECT
public:
    explicit TfrmNewPassword(TfrmMain& main);

private:
    void cmdOKClick();
};

}  // namespace tolvane::ui
