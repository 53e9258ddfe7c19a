// Launch URL and Launch E-Mail: the first selected row's address opened with
// the desktop's default program, and the links of the comments pane.

#include <QAction>
#include <QTextEdit>

#include <exception>

#include "app/session/session_state.h"
#include "editing/launch_address.h"
#include "ui/comments_pane.h"
#include "ui/error_box.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"
#include "ui/url_opener.h"

namespace tolvane::ui {

// Looks up the first selected row's cell in the given column and turns it into a QUrl using the
// show_passwords setting and the session cipher. With no row selected it does nothing. If either
// target function throws, the message is shown with the routine name appended, and nothing is
// opened.
void TfrmMain::LaunchAddress(int column, const char* routine) {
    const PasswordListRow* row = lvPasswords->FirstSelectedRow();
    if (!row) return;
    const std::string& cell = row->Cell(column);
    const bool shown = context_.settings.show_passwords;
    QUrl url;
    try {
        // Only kEmailColumn takes the e-mail path; any other column, kUrlColumn included, goes
        // through LaunchUrlTarget.
        url = column == kEmailColumn ? LaunchEmailTarget(cell, shown, context_.session.cipher)
                                     : LaunchUrlTarget(cell, shown, context_.session.cipher);
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     std::string("An error has occurred: ") + error.what() +
                         "\r\n\r\n\r\n\r\n[Error occurred in: " + routine + "]");
        return;
    }
    // An empty QUrl from the target function opens nothing, and no message is shown.
    if (!url.isEmpty()) context_.services.urls.OpenUrl(url);
}

void TfrmMain::mnuViewLaunchURLClick() {
    LaunchAddress(kUrlColumn, "frmMain.mnuViewLaunchURLClick");
}

void TfrmMain::mnuViewLaunchEmailClick() {
    LaunchAddress(kEmailColumn, "frmMain.mnuViewLaunchEmailClick");
}

void TfrmMain::HighlightLinks() {
    // The link colour is derived from the url_color setting and the window's palette.
    ui::HighlightLinks(*reComments, LinkColour(context_.settings.url_color, palette()));
}

}  // namespace tolvane::ui
