// The Options dialog.

#include "ui/main_window.h"

namespace tolvane::ui {

void TfrmMain::mnuViewOptionsClick() {
    NotAvailableYet(QStringLiteral("Options"));
}

}  // namespace tolvane::ui
