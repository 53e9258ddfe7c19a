// The tray icon: its menu and tooltip, minimising to it, coming back from it,
// and the window staying reachable where the desktop has no tray.

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "app/session/session_state.h"
#include "ui/main_window.h"
#include "ui/tray_icon.h"

namespace tolvane::ui {

namespace {

// The notification area shows no more of a tooltip than this.
constexpr int kTrayTipLength = 127;

}  // namespace

void TfrmMain::BuildTray() {
    tray_ = context_.tray ? context_.tray : new SystemTrayIcon({}, this);
    popTray = new QMenu(this);
    popTray->setObjectName(QStringLiteral("popTray"));
    QAction* restore = popTray->addAction(QStringLiteral("Restore Program"));
    restore->setObjectName(QStringLiteral("popTrayRestore"));
    popTray->addSeparator();
    QAction* exit = popTray->addAction(QStringLiteral("Exit Tolvane"));
    exit->setObjectName(QStringLiteral("popTrayExit"));
    connect(restore, &QAction::triggered, this, &TfrmMain::RestoreFromTray);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    tray_->SetMenu(popTray);

    tray_->SetToolTip(windowTitle().left(kTrayTipLength));
    connect(this, &QWidget::windowTitleChanged, this,
            [this](const QString& title) { tray_->SetToolTip(title.left(kTrayTipLength)); });
    connect(tray_, &TrayIcon::Clicked, this, &TfrmMain::RestoreFromTray);
    connect(tray_, &TrayIcon::Lost, this, &TfrmMain::OnTrayLost);
}

void TfrmMain::ApplyTraySettings() {
    const SessionSettings& settings = context_.settings;
    minimiseToTray_ = settings.tray_minimize || settings.tray_timeout;
    if (settings.tray_timeout) {
        RestartIdleDeadline();
        tmrTimeout->start();
    } else {
        tmrTimeout->stop();
    }
}

// Escape and the idle time-out minimise the program: into the tray when the
// settings ask for it and the desktop has one, otherwise to the taskbar.
void TfrmMain::Minimise() {
    if (minimiseToTray_ && tray_->Available()) {
        GoToTray();
    } else {
        showMinimized();
    }
}

void TfrmMain::GoToTray() {
    LockOnMinimise();
    tray_->Show();
    hide();
}

void TfrmMain::ShowFromTray() {
    tray_->Hide();
    showNormal();
    raise();
    activateWindow();
}

void TfrmMain::RestoreFromTray() {
    const bool wasLocked = context_.session.locked;
    if (!RequestUnlock()) return;
    ShowFromTray();
    if (wasLocked) {
        ApplyLockState();
        UpdateToolbar();
    }
    RestartIdleDeadline();
}

// The tray went away with the window in it: the window comes back as a
// minimised window of the taskbar. The icon stays wanted, so it returns with
// the tray until the window is restored.
void TfrmMain::OnTrayLost() {
    if (!isVisible() && !terminated_) showMinimized();
}

}  // namespace tolvane::ui
