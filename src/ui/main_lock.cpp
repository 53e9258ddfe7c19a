// Locking and unlocking the account.

#include "ui/main_window.h"

namespace tolvane::ui {

void TfrmMain::mnuViewLockClick() {
    NotAvailableYet(QStringLiteral("Lock Account"));
}

}  // namespace tolvane::ui
