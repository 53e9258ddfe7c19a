/*
 * Puts the program's icon in the notification area through QSystemTrayIcon and keeps checking that
 * the area is still there. Show records whether the area is present and starts a one-second timer.
 * On each tick, CheckArea asks the availability function again and acts only on a change: it emits
 * Lost when the area goes and re-adds the icon when it comes back. Hide stops the timer, so a
 * hidden icon never reports Lost. Left clicks and double clicks become Clicked.
 */
#include "ui/tray_icon.h"

#include <QSystemTrayIcon>
#include <QTimer>

#include "ui/icons.h"

namespace tolvane::ui {

namespace {

constexpr int kWatchIntervalMs = 1000;

}  // namespace

SystemTrayIcon::SystemTrayIcon(std::function<bool()> available, QObject* parent)
    : TrayIcon(parent),
      available_(available ? std::move(available) : &QSystemTrayIcon::isSystemTrayAvailable),
      icon_(new QSystemTrayIcon(ProgramIcon(QStringLiteral("app")), this)),
      watch_(new QTimer(this)) {
    icon_->setObjectName(QStringLiteral("trayIcon"));
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                // Right and middle clicks emit nothing; QSystemTrayIcon itself shows the context
                // menu on a right click.
                if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
                    emit Clicked();
            });
    watch_->setInterval(kWatchIntervalMs);
    connect(watch_, &QTimer::timeout, this, &SystemTrayIcon::CheckArea);
}

SystemTrayIcon::~SystemTrayIcon() {
    // Takes the icon out of the notification area before Qt deletes it as a child of this object.
    icon_->hide();
}

bool SystemTrayIcon::Available() const {
    return available_();
}

void SystemTrayIcon::Show() {
    shown_ = true;
    // Taken at Show time, so the first tick reacts only to a real change and not to the starting
    // state.
    areaPresent_ = Available();
    icon_->show();
    watch_->start();
}

void SystemTrayIcon::Hide() {
    shown_ = false;
    watch_->stop();
    icon_->hide();
}

void SystemTrayIcon::SetToolTip(const QString& text) {
    icon_->setToolTip(text);
}

QString SystemTrayIcon::ToolTip() const {
    return icon_->toolTip();
}

void SystemTrayIcon::SetMenu(QMenu* menu) {
    icon_->setContextMenu(menu);
}

void SystemTrayIcon::CheckArea() {
    const bool present = Available();
    if (present == areaPresent_) return;
    areaPresent_ = present;
    if (!present) {
        emit Lost();
        return;
    }
    // A restarted notification area knows nothing of the icons it had.
    icon_->hide();
    icon_->show();
}

}  // namespace tolvane::ui
