// What the main window does when it is first shown after a logon, and when it
// ends the session.

#include <QTimer>

#include <charconv>
#include <exception>

#include "app/session/session_state.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "ui/error_box.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/load_options.h"
#include "ui/main_window.h"
#include "ui/program_terminate.h"

namespace tolvane::ui {

namespace {

// The stored depth-first position, or -1 when the value is empty or no number.
int StoredPosition(const std::string& value) {
    int position = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), position);
    if (error != std::errc() || end != value.data() + value.size() || position < 0) return -1;
    return position;
}

}  // namespace

void TfrmMain::FirstShow() {
    Session& session = context_.session;
    int step = 1;
    try {
        session.cipher.SetSessionCipherName(session.lines.Value(kEncryptionKey));
        step = 2;
        LoadOptions(*this);
        step = 3;
        DisplayGroupsMaster();
        step = 4;
        // A position past the last node (or none stored) selects the first node.
        const int position = StoredPosition(session.lines.Value(kLastGroupKey));
        SelectGroupAt(position < 0 ? 0 : position);
        if (tvGroups->selectedItems().isEmpty()) SelectGroupAt(0);
        step = 5;
        if (const GroupNode* node = SelectedNode()) DisplayPasswords(node->StoredGroupID());
        step = 6;
        UpdateStatusBar();
        step = 7;
        tmrToolbar->start();
        step = 8;
        setWindowTitle(QStringLiteral("Tolvane - ") + Cp1252ToQString(session.userName));
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), {}, "frmMain.FormShow", step));
    }
}

void TfrmMain::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    // The Find window must not outlive the session it searches.
    HideFindWindow();
    ProgramTerminate(*this);
}

}  // namespace tolvane::ui
