#pragma once
// What the main window works with during a session, owned by the program entry:
// the session itself, the options file, the settings read from it, the UI
// services and the hooks that later commands plug in.

#include <functional>

#include "settings/session_settings.h"
#include "ui/ui_services.h"

namespace tolvane {
class Session;
class OptionsFile;
}  // namespace tolvane

namespace tolvane::ui {

class ColourPicker;
class FileDialogs;
class FontPicker;
class OneShotTimer;
class PrintOutput;
class TrayIcon;

// The automatic export at close. The exchange code provides it; without one,
// closing exports nothing.
class AutomaticExport {
public:
    virtual ~AutomaticExport() = default;
    // Called at close when AutoExport is on, data changed and the session is
    // still keyed. Throws on failure; the caller reports it.
    virtual void Run(Session& session, OptionsFile& options) = 0;
};

struct MainContext {
    Session& session;
    OptionsFile& options;
    UiServices services;
    // The working copy of the options the session consults (read by LoadOptions).
    SessionSettings settings;
    AutomaticExport* automaticExport = nullptr;
    // Switch User: shows a new logon window modally; true after a successful logon.
    std::function<bool()> runLogon;
    // The expired-passwords dialog offered after logon; nothing happens without one.
    std::function<void()> showExpiredPasswords;
    // The save and open dialogs; null means the real ones.
    FileDialogs* files = nullptr;
    // Where printouts go; null means the print dialog and the chosen printer.
    PrintOutput* printer = nullptr;
    // The Options dialog's font and colour dialogs; null means the real ones.
    FontPicker* fonts = nullptr;
    ColourPicker* colours = nullptr;
    // Times the clearing of a copied user name or password; null means a real
    // timer. It must outlive the main window.
    OneShotTimer* clipboardTimer = nullptr;
    // The notification-area icon; null means the main window's own SystemTrayIcon.
    TrayIcon* tray = nullptr;
};

}  // namespace tolvane::ui
