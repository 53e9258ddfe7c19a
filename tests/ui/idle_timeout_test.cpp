// The idle time-out: the deadline set from TrayTimeoutTime and moved by
// activity, the tick closing open dialogs and sending the window into the tray
// (locked with TrayProtect), and NoTimeoutEdit holding it back. The clock is a
// fixed one that the tests move past the deadline.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "lock_fixture.h"
#include "settings/options_keys.h"
#include "ui/folder_picker.h"
#include "ui/password_list_view.h"
#include "ui/progress_window.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

void EnableTimeout(LockFixture& t, int minutes) {
    t.options.Write(options::kTrayTimeout, true);
    t.options.Write(options::kTrayTimeoutTime, minutes);
}

}  // namespace

class IdleTimeoutTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // Minutes are added as a duration: past midnight and an hour or more work;
    // a period below a minute counts as one.
    void theDeadlineIsNowPlusTheTimeoutMinutes_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("minutes");
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("90") << 90 << 90;
        QTest::newRow("past midnight") << 240 << 240;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
    }
    void theDeadlineIsNowPlusTheTimeoutMinutes() {
        QFETCH(int, stored);
        QFETCH(int, minutes);
        LockFixture t;
        EnableTimeout(t, stored);
        ui::TfrmMain& main = t.Show();
        QVERIFY(main.tmrTimeout->isActive());
        QCOMPARE(main.tmrTimeout->interval(), 500);
        QCOMPARE(main.IdleDeadline(), t.Now().addSecs(minutes * 60));
    }

    void withoutTrayTimeoutThereIsNoTick() {
        LockFixture t;
        ui::TfrmMain& main = t.Show();
        QVERIFY(!main.tmrTimeout->isActive());
        t.Advance(60);
        main.tmrTimeoutTimer();
        QVERIFY(main.isVisible());
        QVERIFY(!t.tray.IsShown());
    }

    // Past the deadline an open dialog closes and the window goes into the
    // tray, locked with TrayProtect.
    void theTimeoutClosesTheDialogAndLocksIntoTheTray_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("new group") << "mnuEditNewGroup"
                                   << "frmNewGroup";
        QTest::newRow("options") << "mnuViewOptions"
                                 << "frmOptions";
        QTest::newRow("account") << "mnuFileProperties"
                                 << "frmAccount";
    }
    void theTimeoutClosesTheDialogAndLocksIntoTheTray() {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        LockFixture t;
        EnableTimeout(t, 5);
        t.options.Write(options::kTrayProtect, true);
        ui::TfrmMain& main = t.Show();
        const QByteArray before = t.FileBytes();
        QString opened;
        bool closedByTick = false;
        AnswerNextModal([&](QWidget* modal) {
            opened = modal->objectName();
            t.Advance(5);  // at the deadline
            QTRY_VERIFY(!modal->isVisible());
            closedByTick = true;
        });
        main.Action(command)->trigger();
        QCOMPARE(opened, dialog);
        QVERIFY(closedByTick);
        QVERIFY(!main.isVisible());
        QVERIFY(t.tray.IsShown());
        QVERIFY(t.session.locked);
        QVERIFY(!t.session.cipher.SessionKeyed());
        QCOMPARE(main.lvPasswords->topLevelItemCount(), 0);
        QCOMPARE(t.FileBytes(), before);

        // Restoring starts a new period.
        t.Advance(30);
        UnlockAnswer right{{"correct horse"}};
        AnswerUnlock(right);
        t.ClickIcon();
        QVERIFY(main.isVisible());
        QCOMPARE(main.IdleDeadline(), t.Now().addSecs(5 * 60));
    }

    // A long operation works with the session key: while its progress window
    // shows, the time-out waits, and the first tick after it acts.
    void aRunningOperationHoldsTheTimeout() {
        LockFixture t;
        EnableTimeout(t, 5);
        t.options.Write(options::kTrayProtect, true);
        ui::TfrmMain& main = t.Show();
        auto* progress = new ui::TfrmProgress(&main);
        progress->Open("Re-encrypting data...");
        t.Advance(10);
        main.tmrTimeoutTimer();
        QVERIFY(main.isVisible());
        QVERIFY(!t.session.locked);
        QVERIFY(t.session.cipher.SessionKeyed());

        progress->Close();
        main.tmrTimeoutTimer();
        QVERIFY(!main.isVisible());
        QVERIFY(t.session.locked);
        delete progress;
    }

    // A folder chooser open over the About box closes first, then the box.
    void aChooserClosesBeforeTheDialogThatOpenedIt() {
        LockFixture t;
        EnableTimeout(t, 5);
        ui::TfrmMain& main = t.Show();
        QStringList closed;
        AnswerNextModal([&](QWidget* about) {
            QTimer chooserWatch;
            chooserWatch.setInterval(10);
            QObject::connect(&chooserWatch, &QTimer::timeout, [&] {
                QWidget* chooser = QApplication::activeModalWidget();
                if (!chooser || chooser == about) return;
                chooserWatch.stop();
                QCOMPARE(chooser->windowTitle(), QStringLiteral("Browse for Folder"));
                t.Advance(5);
                QTRY_VERIFY(!chooser->isVisible());
                closed << chooser->windowTitle();
            });
            chooserWatch.start();
            ui::QtFolderPicker picker;
            QVERIFY(!picker.PickFolder(about, t.install.AlternateFolder()));
            if (!about->isVisible()) closed << about->objectName();
        });
        main.Action(QStringLiteral("mnuHelpAbout"))->trigger();
        QCOMPARE(closed, QStringList({"Browse for Folder", "frmAbout"}));
        QVERIFY(!main.isVisible());
        QVERIFY(t.tray.IsShown());
    }

    // A key press or a mouse move anywhere in the program moves the deadline
    // on; a system key does not.
    void activityMovesTheDeadline() {
        LockFixture t;
        EnableTimeout(t, 5);
        ui::TfrmMain& main = t.Show();
        t.Advance(4);
        QTest::mouseMove(main.lvPasswords->viewport(), QPoint(20, 20));
        QCOMPARE(main.IdleDeadline(), t.Now().addSecs(5 * 60));

        t.Advance(3);
        QTest::keyClick(main.lvPasswords, Qt::Key_Alt);
        QCOMPARE(main.IdleDeadline(), t.Now().addSecs(2 * 60));
        QTest::keyClick(main.lvPasswords, Qt::Key_Down);
        QCOMPARE(main.IdleDeadline(), t.Now().addSecs(5 * 60));

        t.Advance(4, 59);
        main.tmrTimeoutTimer();
        QVERIFY(main.isVisible());
        t.Advance(0, 1);
        main.tmrTimeoutTimer();
        QVERIFY(!main.isVisible());
        QVERIFY(!t.session.locked);  // TrayProtect is off
    }

    // With NoTimeoutEdit an open New Password dialog holds the time-out back
    // however long it stays open; once it closes, the time-out fires.
    void noTimeoutEditHoldsTheTimeoutWhileAPasswordIsEdited() {
        LockFixture t;
        EnableTimeout(t, 5);
        t.options.Write(options::kNoTimeoutEdit, true);
        ui::TfrmMain& main = t.Show();
        bool held = false;
        AnswerNextModal([&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("New Password"));
            t.Advance(600);
            main.tmrTimeoutTimer();
            held = modal->isVisible() && main.isVisible();
        });
        main.Action(QStringLiteral("mnuEditNewPassword"))->trigger();
        QVERIFY(held);
        QVERIFY(main.isVisible());
        QTRY_VERIFY(t.tray.IsShown());
        QVERIFY(!main.isVisible());
    }
};

QTEST_MAIN(IdleTimeoutTest)
#include "idle_timeout_test.moc"
