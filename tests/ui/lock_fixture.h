#pragma once
// The main window signed on with a tray icon whose notification area the test
// switches on and off (the offscreen platform has none), a clock that the test
// moves on by minutes, and an answerer for the unlock dialog.

#include <QStringList>
#include <QSystemTrayIcon>

#include "main_fixture.h"
#include "ui/tray_icon.h"

namespace tolvane::test {

struct LockFixture : MainFixture {
    bool trayPresent = true;
    ui::SystemTrayIcon tray{[this] { return trayPresent; }};

    LockFixture() { context.tray = &tray; }
    // The window goes before the tray it uses.
    ~LockFixture() { main.reset(); }

    // Moves the fixed clock on (local and UTC alike).
    void Advance(int minutes, int seconds = 0);
    // Now, as the window's idle deadline counts it.
    QDateTime Now() const;
    // A left click on the icon.
    void ClickIcon() { emit tray.Icon().activated(QSystemTrayIcon::Trigger); }
    // The tree's captions, less the blanks of indentation.
    QStringList Captions() const;
};

// Answers the next unlock dialog: types each password in turn and presses OK,
// recording the boxes' text afterwards in boxTexts; a dialog still open after
// the last one is cancelled. Arm it before the command that asks.
struct UnlockAnswer {
    QStringList passwords;
    bool shown = false;
    QString title;
    QStringList boxTexts;
    // Called with the open dialog after the passwords, before it is cancelled.
    std::function<void()> whileOpen;
};
void AnswerUnlock(UnlockAnswer& answer);

}  // namespace tolvane::test
