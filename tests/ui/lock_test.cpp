// Locking the account by command and on minimising, unlocking it with the
// master password, and Switch User, on the real main window and data file.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include "lock_fixture.h"
#include "settings/options_keys.h"
#include "ui/find_window.h"
#include "ui/group_tree_view.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// These are the exact texts of the unlock dialog's errors for a blank password and a refused
// password. They are compared word for word.
const QString kEmptyMessage =
    QStringLiteral("You must enter your master password to unlock the program.");
const QString kWrongMessage =
    QStringLiteral("The password you entered is incorrect. Please re-type it and try again.");

// The window with Work listed and Bravo selected, its comments shown.
ui::TfrmMain& ShowWithBravo(LockFixture& t) {
    ui::TfrmMain& main = t.Show();
    // Clicking Work fills the list, which must happen before the Bravo row can be found.
    t.Click(QStringLiteral("Work"));
    main.lvPasswords->setFocus();
    main.lvPasswords->setCurrentItem(t.Row(QStringLiteral("Bravo")));
    return main;
}

// Nothing of the entries can be read and the session holds no secret.
void VerifyLockedAway(LockFixture& t) {
    ui::TfrmMain& main = *t.main;
    // Locking has to wipe the master password and unkey the cipher, not only hide the panes.
    QVERIFY(t.session.locked);
    QVERIFY(t.session.masterPassword.empty());
    QVERIFY(!t.session.cipher.SessionKeyed());
    QCOMPARE(main.lvPasswords->topLevelItemCount(), 0);
    QVERIFY(main.reComments->toPlainText().isEmpty());
    // The tree keeps its four items, but every caption is blank.
    QCOMPARE(t.Captions(), QStringList({"", "", "", ""}));
    QVERIFY(!main.pnlPasswordLock->isHidden());
    for (QWidget* pane :
         {static_cast<QWidget*>(main.tvGroups), static_cast<QWidget*>(main.lvPasswords),
          static_cast<QWidget*>(main.reComments), static_cast<QWidget*>(main.tbToolBar)}) {
        QVERIFY2(!pane->isEnabled(), qPrintable(pane->objectName()));
    }
    // Every top-level menu is disabled, so no menu command can reach the data while the window is
    // locked.
    for (QAction* menu : main.menuBar()->actions()) QVERIFY(!menu->isEnabled());
}

// The panes show Work and Bravo again, from a keyed session.
void VerifyReadableAgain(LockFixture& t) {
    ui::TfrmMain& main = *t.main;
    // After unlocking, the same group and row come back, in the same sort order, with the comment
    // shown again.
    QVERIFY(!t.session.locked);
    QCOMPARE(t.session.masterPassword, std::string("correct horse"));
    QVERIFY(t.session.cipher.SessionKeyed());
    QVERIFY(main.pnlPasswordLock->isHidden());
    QCOMPARE(t.Captions(), QStringList({"Personal", "Banking", "Cards", "Work"}));
    QCOMPARE(t.Selected(), QStringLiteral("Work"));
    QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
    QCOMPARE(t.Column(2), QStringList({"zz", "Yy", "xx"}));
    QVERIFY(t.Row(QStringLiteral("Bravo"))->isSelected());
    QCOMPARE(main.reComments->toPlainText(), QStringLiteral("bravo notes"));
    QVERIFY(main.lvPasswords->isEnabled() && main.tvGroups->isEnabled());
    QVERIFY(main.tbToolBar->isEnabled());
    for (QAction* menu : main.menuBar()->actions()) QVERIFY(menu->isEnabled());
}

}  // namespace

class LockTest : public QObject {
    Q_OBJECT
private:
    // The sandbox is a member, so it spans every slot of this object.
    SystemSettingsSandbox systemSettings_;

private slots:

    // A single dialog takes three tries. The blank and the wrong password each raise one error
    // box. The third is accepted once its blanks are trimmed.
    void lockedUntilTheRightPasswordIsTyped() {
        LockFixture t;
        ui::TfrmMain& main = ShowWithBravo(t);
        QCOMPARE(main.reComments->toPlainText(), QStringLiteral("bravo notes"));
        main.Action(QStringLiteral("btnLock"))->trigger();
        VerifyLockedAway(t);

        // Empty, wrong, then right with blanks around it (the box is trimmed).
        UnlockAnswer answer{{"", "wrong", "  correct horse "}};
        AnswerUnlock(answer);
        // Emitting linkActivated stands in for clicking the lock panel's unlock link.
        emit main.pnlPasswordLock->findChild<QLabel*>(QStringLiteral("lblUnlock"))
            ->linkActivated(QStringLiteral("unlock"));
        QVERIFY(answer.shown);
        QCOMPARE(answer.title, QStringLiteral("Enter Password"));
        // A refused password stays in the box; an accepted one is taken out.
        QCOMPARE(answer.boxTexts, QStringList({"", "wrong", ""}));
        const auto& boxes = t.recorded.boxes.boxes;
        QCOMPARE(boxes.size(), std::size_t(2));
        QCOMPARE(boxes[0].text, kEmptyMessage);
        QCOMPARE(boxes[1].text, kWrongMessage);
        for (const RecordedBox& box : boxes) {
            QCOMPARE(box.kind, QStringLiteral("error"));
            QCOMPARE(box.title, QStringLiteral("Tolvane"));
        }
        VerifyReadableAgain(t);
    }

    // "wrong" is refused, so the dialog stays open for whileOpen. While it is open, a second
    // RequestUnlock returns false instead of stacking another dialog. F1 in the dialog asks for
    // help context 21. The answerer then cancels, and the account stays locked.
    void cancellingLeavesTheAccountLockedAndASecondRequestIsIgnored() {
        LockFixture t;
        ui::TfrmMain& main = ShowWithBravo(t);
        main.Action(QStringLiteral("mnuViewLock"))->trigger();
        UnlockAnswer answer{{"wrong"}};
        bool secondRequest = true;
        answer.whileOpen = [&] {
            secondRequest = main.RequestUnlock();
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_F1);
        };
        AnswerUnlock(answer);
        main.Action(QStringLiteral("mnuViewLock"))->trigger();
        QVERIFY(answer.shown);
        QVERIFY(!secondRequest);
        VerifyLockedAway(t);
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{21});

        // The lock command unlocks too, and an unlocked window asks nothing.
        UnlockAnswer right{{"correct horse"}};
        AnswerUnlock(right);
        // While locked, the lock command asks for the password. Once unlocked, RequestUnlock
        // returns true without asking.
        main.Action(QStringLiteral("mnuViewLock"))->trigger();
        VerifyReadableAgain(t);
        QVERIFY(main.RequestUnlock());
    }

    // While locked no shortcut of the window acts, the lock command's F5
    // included: the panel's link is the way back.
    void noShortcutActsWhileLocked() {
        LockFixture t;
        ui::TfrmMain& main = ShowWithBravo(t);
        // F5 in the list locks the window. The keys that follow must then do nothing.
        QTest::keyClick(main.lvPasswords, Qt::Key_F5);
        QVERIFY(t.session.locked);

        QStringList opened;
        // The answerer records the name of every modal, so a dialog opened by a shortcut would
        // show up in opened. It fills in only a dialog that has a password box.
        AnswerNextModal([&](QWidget* modal) {
            opened << modal->objectName();
            if (auto* box = modal->findChild<QLineEdit*>(QStringLiteral("txtPassword"))) {
                box->setText(QStringLiteral("correct horse"));
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
            }
        });
        QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);  // New Password
        QTest::keyClick(&main, Qt::Key_G, Qt::ControlModifier);  // New Group
        QTest::keyClick(&main, Qt::Key_F12);                     // Show Passwords
        QTest::keyClick(&main, Qt::Key_F5);
        QCOMPARE(opened, QStringList());
        // F12 is expected to leave show_passwords set while the window is locked.
        QVERIFY(t.context.settings.show_passwords);
        emit main.pnlPasswordLock->findChild<QLabel*>(QStringLiteral("lblUnlock"))
            ->linkActivated(QStringLiteral("unlock"));
        QCOMPARE(opened, QStringList({"frmProtect"}));
        VerifyReadableAgain(t);
    }

    // Minimising locks only with TrayProtect; a window restored from the
    // taskbar then shows the lock panel, not the entries.
    void minimisingLocksOnlyWithTrayProtect_data() {
        QTest::addColumn<bool>("protect");
        QTest::newRow("TrayProtect on") << true;
        QTest::newRow("TrayProtect off") << false;
    }
    // Escape in the list minimises the window, and the tray icon stays hidden. When the window is
    // restored, it is locked only if TrayProtect is set. In that case the lock command brings up
    // the unlock dialog, which has no passwords queued and so is cancelled. Without TrayProtect
    // the session stays keyed and the list is intact. Neither path raises a message box.
    void minimisingLocksOnlyWithTrayProtect() {
        QFETCH(bool, protect);
        LockFixture t;
        t.options.Write(options::kTrayProtect, protect);
        ui::TfrmMain& main = ShowWithBravo(t);
        QTest::keyClick(main.lvPasswords, Qt::Key_Escape);
        QVERIFY(main.isMinimized());
        QVERIFY(!t.tray.IsShown());

        UnlockAnswer answer;
        // The answerer is armed only when the lock command will open a dialog.
        if (protect) AnswerUnlock(answer);
        main.showNormal();
        QCOMPARE(t.session.locked, protect);
        if (protect) {
            VerifyLockedAway(t);
            main.Action(QStringLiteral("mnuViewLock"))->trigger();
            QVERIFY(answer.shown);
        } else {
            QVERIFY(t.session.cipher.SessionKeyed());
            QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
        }
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    void switchUserAsksFirstWhenPasswordsWaitOnTheClipboard() {
        LockFixture t;
        int logons = 0;
        // runLogon counts its calls and returns false, which stands for a cancelled logon.
        t.context.runLogon = [&] {
            ++logons;
            return false;
        };
        ui::TfrmMain& main = ShowWithBravo(t);
        main.Action(QStringLiteral("mnuEditCopy"))->trigger();
        QVERIFY(main.Clipboard().HasEntries());
        main.mnuEditFindClick();

        // The recording boxes answer the clipboard question with No, so Switch User must stop at
        // once.
        t.recorded.boxes.answerYes = false;
        main.Action(QStringLiteral("mnuFileLogoff"))->trigger();
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const RecordedBox& question = t.recorded.boxes.Last();
        QCOMPARE(question.kind, QStringLiteral("question"));
        QCOMPARE(question.title, QStringLiteral("Tolvane"));
        QCOMPARE(question.text,
                 QStringLiteral("There is currently password data on the clipboard. Switching to "
                                "a different user account will remove this data from the "
                                "clipboard. Are you sure you want to continue?"));
        QCOMPARE(logons, 0);
        QVERIFY(main.isVisible());
        // The find window is hidden even when the user answers No.
        QVERIFY(!main.FindWindow()->isVisible());
        QVERIFY(main.Clipboard().HasEntries());
        QCOMPARE(t.session.masterPassword, std::string("correct horse"));
        QVERIFY(t.session.cipher.SessionKeyed());
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));

        // Yes ends the session; the logon that follows is cancelled, which
        // ends the program.
        t.recorded.boxes.answerYes = true;
        // Answering Yes runs the logon once. Because that logon returns false, the main window
        // emits Closed and hides, the clipboard is emptied, and the session loses its password and
        // its lines.
        QSignalSpy closed(&main, &ui::TfrmMain::Closed);
        main.Action(QStringLiteral("mnuFileLogoff"))->trigger();
        QCOMPARE(logons, 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!main.isVisible());
        QVERIFY(!main.Clipboard().HasEntries());
        QVERIFY(t.session.masterPassword.empty());
        QVERIFY(t.session.lines.Lines().empty());
    }
};

QTEST_MAIN(LockTest)
#include "lock_test.moc"
