// The Account Properties dialog.

#include "ui/main_window.h"

namespace tolvane::ui {

void TfrmMain::mnuFilePropertiesClick() {
    NotAvailableYet(QStringLiteral("Account Properties"));
}

}  // namespace tolvane::ui
