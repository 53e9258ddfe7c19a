// The idle time-out: every key press and mouse move in the program pushes the
// deadline back; a tick every 500 ms closes the open dialogs and minimises
// the program (into the tray, locking it with TrayProtect) once it has passed.

#include <QKeyEvent>

#include <algorithm>

#include "app/session/session_state.h"
#include "platform/clock_moment.h"
#include "ui/main_window.h"
#include "ui/session_windows.h"
#include "ui/tray_icon.h"

namespace tolvane::ui {

namespace {

// Keys the desktop treats as system keys (menu access) are no activity.
bool IsSystemKey(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::AltModifier) || key.key() == Qt::Key_Alt ||
           key.key() == Qt::Key_F10;
}

}  // namespace

// Minutes are added as a duration, so any period works, an hour or more
// included. A period below one minute would send the program back to the tray
// the moment it is restored; it counts as one minute.
void TfrmMain::RestartIdleDeadline() {
    const qint64 minutes = std::max(1, context_.settings.tray_timeout_time);
    idleDeadline_ = UtcNow(context_.session.clock).addSecs(minutes * 60);
}

void TfrmMain::NoteActivity(const QEvent& event) {
    if (!context_.settings.tray_timeout) return;
    const bool activity =
        event.type() == QEvent::MouseMove ||
        (event.type() == QEvent::KeyPress && !IsSystemKey(static_cast<const QKeyEvent&>(event)));
    if (activity) RestartIdleDeadline();
}

void TfrmMain::tmrTimeoutTimer() {
    const SessionSettings& settings = context_.settings;
    if (settings.no_timeout_edit && PasswordEditorOpen()) return;
    if (!settings.tray_timeout || tray_->IsShown() || context_.session.locked || terminated_ ||
        isMinimized()) {
        return;
    }
    if (UtcNow(context_.session.clock) < idleDeadline_) return;
    if (LongOperationRunning()) return;  // the next tick after it ends acts
    CloseSessionWindows();
    Minimise();
}

}  // namespace tolvane::ui
