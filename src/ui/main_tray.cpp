// The tray icon and the idle time-out.

#include "ui/main_window.h"

namespace tolvane::ui {

void TfrmMain::ApplyTraySettings() {}

}  // namespace tolvane::ui
