// The Account Properties dialog.

#include "ui/account_dialog.h"
#include "ui/main_window.h"

namespace tolvane::ui {

// A change of key gives every stored text a new form, so the Find window's
// results would point at nothing; it is hidden first, as for other changes.
void TfrmMain::mnuFilePropertiesClick() {
    HideFindWindow();
    TfrmAccount dialog(*this);
    dialog.exec();
}

}  // namespace tolvane::ui
