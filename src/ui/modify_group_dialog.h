#pragma once
// "Modify Group": renames the group selected in the tree.

#include "ui/group_form.h"

class QLabel;

namespace tolvane::ui {

class TfrmModifyGroup final : public TGroupForm {
    Q_OBJECT
public:
    explicit TfrmModifyGroup(TfrmMain& main);

    QLabel* lblCreated = nullptr;
    QLabel* lblUpdated = nullptr;

private:
    void cmdOKClick();
};

}  // namespace tolvane::ui
