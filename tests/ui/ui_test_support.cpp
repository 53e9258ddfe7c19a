/*
 * Gives UI tests a scratch install whose folder paths all share the root dir_, reads the options
 * file back as lines, answers the next modal widget by polling, and points system-scope native
 * settings into dir_.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace tolvane::test {

// Only program and alternate are created; the documents data folder is handed out as a path but
// not made here.
ScratchInstall::ScratchInstall() {
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    QDir(dir_.path()).mkpath(QStringLiteral("alternate"));
}

QString ScratchInstall::ProgramFolder() const {
    return dir_.path() + QStringLiteral("/program/");
}

QString ScratchInstall::DocumentsDataFolder() const {
    return dir_.path() + QStringLiteral("/documents/Tolvane Data/");
}

QString ScratchInstall::AlternateFolder() const {
    return dir_.path() + QStringLiteral("/alternate/");
}

QStringList ScratchInstall::OptionsLines() const {
    QFile file(OptionsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A trailing CRLF leaves an empty last piece, which removeAll drops along with any blank line.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

void AnswerNextModal(std::function<void(QWidget*)> action, int timeoutMs) {
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    // Polls every 10 ms; if no modal appears within timeoutMs, the timer deletes itself and action
    // never runs.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (clock->elapsed() > timeoutMs) timer->deleteLater();
            return;
        }
        // Stopping first keeps the action from being run twice if it spins its own event loop.
        timer->stop();
        timer->deleteLater();
        action(modal);
        // Still open: the action did not finish it (a failed check returned early).
        if (modal->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    timer->start();
}

SystemSettingsSandbox::SystemSettingsSandbox() {
    // Sends system-scope native settings into dir_.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir_.path());
}

}  // namespace tolvane::test
