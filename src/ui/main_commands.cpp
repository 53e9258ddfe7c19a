// The main window's own commands: Switch User, Select All, Clear Clipboard,
// Always on Top, help and About.

#include <QAction>
#include <QApplication>
#include <QTextEdit>
#include <QTreeWidget>

#include <exception>

#include "app/session/session_state.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/about_window.h"
#include "ui/error_box.h"
#include "ui/help_opener.h"
#include "ui/load_options.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

// Ends the session and signs on again in a new logon window; a cancelled logon
// ends the program. Passwords waiting on the program's own clipboard would be
// lost, so the user is asked first.
void TfrmMain::mnuFileLogoffClick() {
    HideFindWindow();
    if (clipboard_.HasEntries() &&
        !context_.services.boxes.Question(
            this, QStringLiteral("Tolvane"),
            QStringLiteral("There is currently password data on the clipboard. Switching to a "
                           "different user account will remove this data from the clipboard. "
                           "Are you sure you want to continue?"))) {
        return;
    }
    Terminate();
    hide();
    const bool signedOn = context_.runLogon && context_.runLogon();
    if (!signedOn) {
        close();
        return;
    }
    terminated_ = false;
    LoadOptions(*this);
    show();
}

void TfrmMain::mnuEditSelectAllClick() {
    if (lastFocus_ == MainFocus::Comments) {
        reComments->selectAll();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    lvPasswords->setUpdatesEnabled(false);
    lvPasswords->selectAll();
    lvPasswords->setUpdatesEnabled(true);
    lvPasswords->setFocus();
    QApplication::restoreOverrideCursor();
}

// Empties the system clipboard while it holds what this program put there;
// text copied since from elsewhere stays. The program's own clipboard of
// copied passwords is separate.
void TfrmMain::mnuEditClearClipboardClick() {
    desktopClipboard_.ClearOwnText();
}

void TfrmMain::mnuViewTopClick() {
    try {
        const bool onTop = !windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) show();  // changing the flag hides the window
        Action(QStringLiteral("mnuViewTop"))->setChecked(onTop);
        context_.options.Write(options::kAlwaysOnTop, onTop);
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     std::string("An error has occurred: ") + error.what() +
                         "\r\n\r\n\r\n\r\n[Error occurred in: frmMain.mnuViewTopClick]");
    }
}

void TfrmMain::mnuHelpContentsClick() {
    context_.services.help.OpenHelp(this, 1);
}

void TfrmMain::mnuHelpAboutClick() {
    TfrmAbout about(context_.services.urls, this);
    about.exec();
}

}  // namespace tolvane::ui
