// The tray icon of the main window: minimising into it, its menu and tooltip,
// coming back through the unlock dialog, and the window staying reachable
// where the desktop has no tray. The offscreen platform has none, so the
// tests stand in for its presence; icon, menu and window are the real ones.

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/session/logon.h"
#include "lock_fixture.h"
#include "settings/options_keys.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

QAction* TrayItem(ui::TfrmMain& main, const char* name) {
    return main.popTray->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class TrayTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    void menuAndTooltip() {
        LockFixture t;
        ui::TfrmMain& main = t.Show();
        QCOMPARE(t.tray.ToolTip(), QStringLiteral("Tolvane - Alice"));
        QCOMPARE(t.tray.Icon().contextMenu(), main.popTray);
        QStringList items;
        for (const QAction* item : main.popTray->actions()) {
            items << (item->isSeparator() ? QStringLiteral("|") : item->text());
        }
        QCOMPARE(items, QStringList({"Restore Program", "|", "Exit Tolvane"}));
        QVERIFY(!t.tray.IsShown());
        QVERIFY(!t.tray.Icon().icon().isNull());
    }

    // A caption longer than the notification area shows is cut at 127.
    void tooltipIsCutAt127Characters() {
        LockFixture t;
        const std::string user(130, 'u');
        t.file = SampleFile();
        WriteFixture(t.install.AlternateFolder() + QString::fromStdString(user) + ".tv", t.file);
        QVERIFY(Logon(t.session, {user, t.file.masterPassword, DataFolderChoice::Alternate,
                                  t.install.AlternateFolder()})
                    .success);
        t.main = std::make_unique<ui::TfrmMain>(t.context);
        t.main->show();
        const QString caption = QStringLiteral("Tolvane - ") + QString::fromStdString(user);
        QCOMPARE(t.main->windowTitle(), caption);
        QCOMPARE(t.tray.ToolTip(), caption.left(127));
        QCOMPARE(t.tray.ToolTip().size(), 127);
    }

    // Escape sends the window into the tray, locking it with TrayProtect;
    // "Restore Program" and a click on the icon bring it back only through
    // the unlock dialog.
    void trayRestoreAsksForThePassword() {
        LockFixture t;
        t.options.Write(options::kTrayMinimize, true);
        t.options.Write(options::kTrayProtect, true);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        QTest::keyClick(main.lvPasswords, Qt::Key_Escape);
        QVERIFY(!main.isVisible());
        QVERIFY(t.tray.IsShown());
        QVERIFY(t.tray.Icon().isVisible());
        QVERIFY(t.session.locked);
        QVERIFY(!t.session.cipher.SessionKeyed());
        QCOMPARE(main.lvPasswords->topLevelItemCount(), 0);

        UnlockAnswer cancelled{{"wrong"}};
        AnswerUnlock(cancelled);
        t.ClickIcon();
        QVERIFY(cancelled.shown);
        QVERIFY(!main.isVisible());
        QVERIFY(t.tray.IsShown());
        QVERIFY(t.session.locked);

        UnlockAnswer right{{"correct horse"}};
        AnswerUnlock(right);
        TrayItem(main, "popTrayRestore")->trigger();
        QVERIFY(right.shown);
        QVERIFY(main.isVisible());
        QVERIFY(!main.isMinimized());
        QVERIFY(!t.tray.IsShown());
        QVERIFY(!t.tray.Icon().isVisible());
        QVERIFY(!t.session.locked);
        QVERIFY(main.pnlPasswordLock->isHidden());
        QCOMPARE(t.Selected(), QStringLiteral("Work"));
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
    }

    // The window manager's minimise goes into the tray as well; without
    // TrayProtect the icon brings the window straight back.
    void withoutTrayProtectTheIconRestoresAtOnce() {
        LockFixture t;
        t.options.Write(options::kTrayMinimize, true);
        ui::TfrmMain& main = t.Show();
        main.showMinimized();
        QTRY_VERIFY(!main.isVisible());
        QVERIFY(t.tray.IsShown());
        QVERIFY(!t.session.locked);
        t.ClickIcon();
        QVERIFY(main.isVisible());
        QVERIFY(!main.isMinimized());
        QVERIFY(!t.tray.IsShown());
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    void withoutATrayMinimisingLeavesATaskbarWindow_data() {
        QTest::addColumn<bool>("trayMinimize");
        QTest::addColumn<bool>("trayPresent");
        QTest::newRow("TrayMinimize off") << false << true;
        QTest::newRow("no tray on the desktop") << true << false;
    }
    void withoutATrayMinimisingLeavesATaskbarWindow() {
        QFETCH(bool, trayMinimize);
        QFETCH(bool, trayPresent);
        LockFixture t;
        t.trayPresent = trayPresent;
        t.options.Write(options::kTrayMinimize, trayMinimize);
        ui::TfrmMain& main = t.Show();
        QTest::keyClick(main.lvPasswords, Qt::Key_Escape);
        QVERIFY(main.isVisible());
        QVERIFY(main.isMinimized());
        QVERIFY(!t.tray.IsShown());
    }

    // The tray goes away with the window in it: the window comes back as a
    // minimised taskbar window; restoring it takes the icon away.
    void aVanishingTrayGivesTheWindowBack() {
        LockFixture t;
        t.options.Write(options::kTrayMinimize, true);
        ui::TfrmMain& main = t.Show();
        QTest::keyClick(main.lvPasswords, Qt::Key_Escape);
        QVERIFY(!main.isVisible());
        t.trayPresent = false;
        QTRY_VERIFY(main.isVisible());
        QVERIFY(main.isMinimized());
        main.showNormal();
        QVERIFY(!t.tray.IsShown());
    }

    // Locked in the tray, the tree still knows the selected group, which is
    // remembered at close.
    void exitTolvaneEndsTheProgramFromTheTray() {
        LockFixture t;
        t.options.Write(options::kTrayMinimize, true);
        t.options.Write(options::kTrayProtect, true);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        QTest::keyClick(main.lvPasswords, Qt::Key_Escape);
        QVERIFY(t.session.locked);
        QSignalSpy closed(&main, &ui::TfrmMain::Closed);
        TrayItem(main, "popTrayExit")->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(t.session.masterPassword.empty());
        QVERIFY(t.install.OptionsLines().contains(QStringLiteral("frmMainWidth=585")));
        QVERIFY(t.FileBytes().contains("\r\nLastGroup=3\r\n"));
    }
};

QTEST_MAIN(TrayTest)
#include "tray_test.moc"
