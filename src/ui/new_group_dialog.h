#pragma once
// "New Password Group": adds a group at the top level or below the selected one.

#include "ui/group_form.h"

class QRadioButton;

namespace tolvane::ui {

class TfrmNewGroup final : public TGroupForm {
    Q_OBJECT
public:
    explicit TfrmNewGroup(TfrmMain& main);

    QRadioButton* optTop = nullptr;
    QRadioButton* optChild = nullptr;

private:
    void cmdOKClick();
};

}  // namespace tolvane::ui
