// The main window after a real logon: the first-show sequence, options applied
// and saved, the last group remembered in the data file, the enabling of
// commands, the status bar, and the window-wide commands.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "data_file_fixture.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/about_window.h"
#include "ui/form_position.h"
#include "ui/group_tree_view.h"
#include "ui/main_window.h"
#include "ui/password_list_view.h"
#include "ui/url_opener.h"
#include "ui_test_support.h"

using namespace tolvane;
using namespace tolvane::test;
using tolvane::ui::TfrmMain;

namespace {

// Shown as Personal (0), Banking (1), Cards (2), Work (3). Two passwords have
// expired by "today" (2005-03-07): one today, one earlier.
FixtureFile AliceFile() {
    FixtureFile file;
    file.groups = {{"Work", -1}, {"Personal", -1}, {"Banking", 1}, {"Cards", 2}};
    // The first value is the group index. The first password expires on the fixture's today, the
    // second before it, the third later, and the fourth has no expiration date, so exactly two
    // count as expired.
    file.passwords = {{0, "Mail", "2005-03-07"},
                      {0, "Intranet", "2005-01-01"},
                      {2, "Bank", "2005-12-31"},
                      {3, "Card", ""}};
    return file;
}

// Same setup as MainFixture, except that the user name is a parameter so a second user can sign
// on. Show waits only for exposure, so tests that need keyboard focus activate the window
// themselves.
struct Signed {
    ScratchInstall install;
    RecordingServices recorded;
    FixedClock clock{kToday};
    Session session{clock};
    OptionsFile options{install.OptionsPath()};
    ui::MainContext context{session, options, recorded.Services(), {}, nullptr, {}, {}};
    std::unique_ptr<TfrmMain> main;

    Signed() {
        session.programFolder = install.ProgramFolder();
        session.documentsDataFolder = install.DocumentsDataFolder();
    }
    QString PathOf(const QString& user) const {
        return install.AlternateFolder() + user + QStringLiteral(".tv");
    }
    // Returns the logon result instead of aborting, so it can also stand in for context.runLogon.
    bool SignOn(const QString& user, const FixtureFile& file) {
        WriteFixture(PathOf(user), file);
        const LogonResult result =
            Logon(session, {user.toStdString(), file.masterPassword, DataFolderChoice::Alternate,
                            install.AlternateFolder()});
        return result.success;
    }
    // Always signs on as the fixture's first user, whose file HeaderValue reads.
    TfrmMain& Show(const FixtureFile& file = AliceFile()) {
        if (!SignOn(QStringLiteral("Alice"), file)) qFatal("fixture logon failed");
        main = std::make_unique<TfrmMain>(context);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get())) qFatal("main window not exposed");
        return *main;
    }
    // Captions in depth-first order with no indentation; with group names hidden they are whatever
    // text the tree shows.
    QStringList Captions() const {
        QStringList captions;
        for (QTreeWidgetItemIterator it(main->tvGroups); *it; ++it) captions << (*it)->text(0);
        return captions;
    }
    QString Selected() const {
        const auto selected = main->tvGroups->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    }
    bool OptionsHave(const QString& line) const { return install.OptionsLines().contains(line); }
    std::string HeaderValue(const std::string& name) const {
        for (const std::string& line : ReadLines(PathOf(QStringLiteral("Alice")))) {
            if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
        }
        return "<none>";
    }
};

// Flattens a menu into "text [shortcut]" items joined by "; ", with "|" for each separator, so a
// whole menu is compared in one string.
QString MenuLayout(const TfrmMain& main, const QString& name) {
    QStringList items;
    for (QAction* action : main.findChild<QMenu*>(name)->actions()) {
        if (action->isSeparator()) {
            items << QStringLiteral("|");
        } else {
            items << action->text() +
                         (action->shortcut().isEmpty()
                              ? QString()
                              : QStringLiteral(" [%1]").arg(action->shortcut().toString()));
        }
    }
    return items.join(QStringLiteral("; "));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // lastGroup indexes the depth-first node order, so "2" is the third node, Cards, which is a
    // child. Every value that is empty, out of range, non-numeric or absent falls back to the
    // first node.
    void firstShowBuildsTheTreeAndSelectsTheLastGroup_data() {
        QTest::addColumn<QString>("lastGroup");  // "<none>": no LastGroup line
        QTest::addColumn<QString>("selected");
        QTest::newRow("0") << "0"
                           << "Personal";
        QTest::newRow("third node, a child") << "2"
                                             << "Cards";
        QTest::newRow("last") << "3"
                              << "Work";
        QTest::newRow("empty value") << ""
                                     << "Personal";
        QTest::newRow("past the last node") << "99"
                                            << "Personal";
        QTest::newRow("not a number") << "x1"
                                      << "Personal";
        QTest::newRow("no line") << "<none>"
                                 << "Personal";
    }
    void firstShowBuildsTheTreeAndSelectsTheLastGroup() {
        QFETCH(QString, lastGroup);
        QFETCH(QString, selected);
        FixtureFile file = AliceFile();
        file.withLastGroupLine = lastGroup != "<none>";
        file.lastGroup = lastGroup.toStdString();
        Signed t;
        TfrmMain& main = t.Show(file);
        QCOMPARE(main.windowTitle(), QStringLiteral("Tolvane - Alice"));
        QCOMPARE(t.Captions(), QStringList({"Personal", "Banking", "Cards", "Work"}));
        QCOMPARE(t.Selected(), selected);
        QCOMPARE(t.session.cipher.SessionCipherName(), std::string("Blowfish"));
        QVERIFY(t.session.cipher.SessionKeyed());
        // Sign-on and first show must not raise any message box.
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    // With group names hidden, the test checks only that four nodes exist and that no plain name
    // appears. With passwords hidden, the toggle is unchecked and its texts offer "Show".
    void hiddenGroupNamesShowTheStoredText() {
        Signed t;
        t.options.Write(options::kShowPasswords, false);
        t.options.Write(options::kShowGroupNames, false);
        TfrmMain& main = t.Show();
        const QStringList captions = t.Captions();
        QCOMPARE(captions.size(), 4);
        QVERIFY(!captions.contains(QStringLiteral("Personal")));
        QVERIFY(!main.Action(QStringLiteral("btnShowPasswords"))->isChecked());
        QCOMPARE(main.Action(QStringLiteral("btnShowPasswords"))->toolTip(),
                 QStringLiteral("Show Passwords"));
        QCOMPARE(main.Action(QStringLiteral("mnuViewShow"))->text(),
                 QStringLiteral("&Show Passwords"));
    }

    // Without an options file, every size, column width, font and sort setting takes its default.
    void withoutAnOptionsFileTheDefaultsApply() {
        Signed t;
        TfrmMain& main = t.Show();
        QCOMPARE(main.size(), QSize(585, 495));
        QCOMPARE(main.GroupPanelWidth(), 125);
        QCOMPARE(main.CommentPanelHeight(), 90);
        const int widths[] = {125, 75, 75, 75, 75, 75};
        for (int column = 0; column < 6; ++column) {
            QCOMPARE(main.lvPasswords->columnWidth(column), widths[column]);
        }
        QVERIFY(main.GridLines());
        QCOMPARE(main.lvPasswords->header()->sortIndicatorSection(), 0);
        QCOMPARE(main.lvPasswords->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(main.lvPasswords->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(main.lvPasswords->font().pointSize(), 8);
        QCOMPARE(main.reComments->font().pointSize(), 8);
        QVERIFY(main.Action(QStringLiteral("btnShowPasswords"))->isChecked());
        QCOMPARE(main.Action(QStringLiteral("mnuViewShow"))->text(),
                 QStringLiteral("Hide Passwords"));
        // Centred from the size the window had (with its frame) before the stored size applied.
        const QSize frame = main.frameGeometry().size() - main.size();
        // Worked against the size of 612 by 454 plus the frame, which is the window's size before
        // the stored 585 by 495 is applied.
        QCOMPARE(main.pos(), ui::CentredPosition(QSize(612, 454) + frame, ui::PrimaryScreenSize()));
        // The status bar must start below the bottom edge of the comment panel, not overlap it.
        QVERIFY(main.sbStatus->geometry().top() >
                main.reComments->mapTo(&main, QPoint(0, 0)).y() + main.reComments->height() - 1);
    }

    void storedOptionsApplyAndKeepTheWindowOnScreen() {
        Signed t;
        // A left of 5000 and a top of -40 put the window off screen, so it is pulled back until
        // its right edge meets the screen width and its top is 0.
        t.options.Write(options::kFrmMainWidth, 700);
        t.options.Write(options::kFrmMainHeight, 500);
        t.options.WriteInteger("frmMainLeft", 5000);
        t.options.WriteInteger("frmMainTop", -40);
        t.options.Write(options::kGroupPanelWidth, 200);
        t.options.Write(options::kCommentPanelHeight, 120);
        // Key names count columns from 1, so Col03Width sets column index 2.
        t.options.Write(options::kCol03Width, 33);
        // Sort column 6 is expected to come back as column 0.
        t.options.Write(options::kSortColumn, 6);
        t.options.Write(options::kSortDirection, QStringLiteral("ascending"));
        t.options.Write(options::kListFontSize, 12);
        t.options.Write(options::kShowGridLines, false);
        TfrmMain& main = t.Show();
        const QSize screen = ui::PrimaryScreenSize();
        QCOMPARE(main.frameGeometry().right() + 1, screen.width());
        QCOMPARE(main.pos().y(), 0);
        QCOMPARE(main.size(), QSize(700, 500));
        QCOMPARE(main.GroupPanelWidth(), 200);
        QCOMPARE(main.CommentPanelHeight(), 120);
        QCOMPARE(main.lvPasswords->columnWidth(2), 33);
        QCOMPARE(main.lvPasswords->header()->sortIndicatorSection(), 0);
        // Only "Ascending" exactly sorts ascending.
        QCOMPARE(main.lvPasswords->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(main.lvPasswords->font().pointSize(), 12);
        QVERIFY(!main.GridLines());
    }

    // (1025 - 612) / 2 = 206.5 becomes 206 and (1027 - 612) / 2 = 207.5 becomes 208; vertically,
    // 157.5 and 158.5 both become 158.
    void positionsAreCentredAndPulledBackOnScreen() {
        // Halves round to the even neighbour.
        QCOMPARE(ui::CentredPosition(QSize(612, 454), QSize(1025, 769)), QPoint(206, 158));
        QCOMPARE(ui::CentredPosition(QSize(612, 454), QSize(1027, 771)), QPoint(208, 158));
        const QSize screen(1024, 768);
        // 900 + 300 passes 1024, so x becomes 1024 - 300 = 724; likewise 700 + 200 passes 768, so
        // y becomes 568 in the third case.
        QCOMPARE(ui::KeptOnScreen(QRect(900, 100, 300, 200), screen), QPoint(724, 100));
        QCOMPARE(ui::KeptOnScreen(QRect(-50, -10, 300, 200), screen), QPoint(0, 0));
        QCOMPARE(ui::KeptOnScreen(QRect(10, 700, 300, 200), screen), QPoint(10, 568));
        // Wider than the screen: the left edge wins.
        QCOMPARE(ui::KeptOnScreen(QRect(10, 10, 1200, 200), screen), QPoint(0, 10));
    }

    void statusBarCountsAndResizes() {
        Signed t;
        TfrmMain& main = t.Show();
        // The first group, which is selected, holds none of the fixture's passwords, so panel 1
        // shows 0.
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("Passwords in the Selected Group: 0"));
        QCOMPARE(main.StatusPanel(2)->text(), QStringLiteral("Groups: 4"));
        QCOMPARE(main.StatusPanel(3)->text(), QStringLiteral("Passwords: 4"));
        QCOMPARE(main.StatusPanel(4)->text(), QStringLiteral("Expired: 2"));
        QCOMPARE(main.ExpiredCount(), 2);
        for (int width : {640, 820}) {
            main.resize(width, 480);
            QTRY_COMPARE(main.width(), width);
            // Panels 2 to 4 keep a fixed width of 95, and panel 1 takes what is left of the status
            // bar after them and a further 20 pixels.
            QCOMPARE(main.StatusPanel(1)->width(),
                     main.sbStatus->contentsRect().width() - 3 * 95 - 20);
            for (int panel = 2; panel <= 4; ++panel) QCOMPARE(main.StatusPanel(panel)->width(), 95);
            const QRect client = main.centralWidget()->rect();
            // The lock panel stays centred horizontally in the client area after each resize, and
            // it is hidden while the account is unlocked.
            QCOMPARE(main.pnlPasswordLock->geometry().center().x(), client.center().x());
        }
        QVERIFY(main.pnlPasswordLock->isHidden());
    }

    void expiredPasswordsAreOfferedOnceAfterShow_data() {
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("displayOption");
        QTest::addColumn<int>("offers");
        QTest::newRow("expired, option on") << true << true << 1;
        QTest::newRow("expired, option off") << true << false << 0;
        QTest::newRow("none expired") << false << true << 0;
    }
    // Counts calls to the expired-passwords hook: one only when something has expired and the
    // display option is on.
    void expiredPasswordsAreOfferedOnceAfterShow() {
        QFETCH(bool, expired);
        QFETCH(bool, displayOption);
        QFETCH(int, offers);
        Signed t;
        t.options.Write(options::kDisplayExpirationDialog, displayOption);
        int calls = 0;
        t.context.showExpiredPasswords = [&calls] { ++calls; };
        FixtureFile file = AliceFile();
        if (!expired) file.passwords = {{0, "Later", "2006-01-01"}, {0, "Never", ""}};
        TfrmMain& main = t.Show(file);
        // Waits for the toolbar timer to stop and then a little longer, so an offer queued after
        // the first show has had time to run before counting.
        QTRY_VERIFY(!main.tmrToolbar->isActive());
        QTest::qWait(20);
        QCOMPARE(calls, offers);
    }

    void closingSavesTheLayoutTheLastGroupAndWipesTheSession() {
        Signed t;
        TfrmMain& main = t.Show();
        main.SelectGroupAt(2);
        // The panel width is set to 0, yet the saved value below is expected to be 1.
        main.SetGroupPanelWidth(0);
        main.DesktopClipboard().PutSecret(QStringLiteral("copied secret"), 0);
        main.close();

        // The selected index, 2, is written into the data file header.
        QCOMPARE(t.HeaderValue("LastGroup"), std::string("2"));
        for (const QString& line :
             {QStringLiteral("frmMainWidth=585"), QStringLiteral("frmMainHeight=495"),
              QStringLiteral("GroupPanelWidth=1"), QStringLiteral("CommentPanelHeight=90"),
              QStringLiteral("Col01Width=125"), QStringLiteral("Col06Width=75"),
              QStringLiteral("frmMainLeft=%1").arg(main.pos().x()),
              QStringLiteral("frmMainTop=%1").arg(main.pos().y())}) {
            QVERIFY2(t.OptionsHave(line), qPrintable(line));
        }
        // Closing empties the clipboard that held the copied secret, wipes the user, master
        // password, lines and cipher key from the session, and empties the tree.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(t.session.userName.empty());
        QVERIFY(t.session.masterPassword.empty());
        QCOMPARE(t.session.lines.Count(), 0);
        QVERIFY(!t.session.cipher.SessionKeyed());
        QCOMPARE(main.tvGroups->topLevelItemCount(), 0);
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    void lastGroupLineIsInsertedAfterTotalPasswords() {
        Signed t;
        FixtureFile file = AliceFile();
        file.withLastGroupLine = false;
        TfrmMain& main = t.Show(file);
        main.SelectGroupAt(3);
        main.close();
        const std::vector<std::string> lines = ReadLines(t.PathOf(QStringLiteral("Alice")));
        // With no LastGroup line in the file, one is inserted directly after TotalPasswords, and
        // the count proves it is not also appended elsewhere.
        QCOMPARE(lines[5], std::string("TotalPasswords=4"));
        QCOMPARE(lines[6], std::string("LastGroup=3"));
        QCOMPARE(std::count_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("LastGroup=", 0) == 0; }),
                 1);
    }

    void anEmptyLastGroupValueIsRewrittenInPlace() {
        Signed t;
        FixtureFile file = AliceFile();
        file.lastGroup = "";
        TfrmMain& main = t.Show(file);
        main.SelectGroupAt(1);
        main.close();
        const std::vector<std::string> lines = ReadLines(t.PathOf(QStringLiteral("Alice")));
        // An existing but empty LastGroup value is rewritten on its own line, so the line count
        // stays the same as the fixture's.
        QCOMPARE(lines[6], std::string("LastGroup=1"));
        QCOMPARE(lines.size(), FixtureLines(file).size());
    }

    void withoutRememberLastGroupTheDataFileIsNotWritten() {
        Signed t;
        t.options.Write(options::kRememberLastGroup, false);
        TfrmMain& main = t.Show();
        const std::vector<std::string> before = ReadLines(t.PathOf(QStringLiteral("Alice")));
        main.SelectGroupAt(3);
        main.close();
        // The data file must be unchanged line for line, while the layout options are still saved.
        QCOMPARE(ReadLines(t.PathOf(QStringLiteral("Alice"))), before);
        QVERIFY(t.OptionsHave(QStringLiteral("frmMainWidth=585")));
    }

    void aFailedLastGroupSaveIsReportedAndStopsTheRest() {
        Signed t;
        TfrmMain& main = t.Show();
        // Pointing the records at a file in a folder that does not exist makes the LastGroup write
        // fail during close.
        t.session.records.SetDataFilePath(t.install.AlternateFolder() +
                                          QStringLiteral("gone/Alice.tv"));
        main.close();
        // Exactly one error box is shown, and options are not saved, so the failure ends the rest
        // of the close sequence.
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const RecordedBox& box = t.recorded.boxes.Last();
        QCOMPARE(box.title, QStringLiteral("Tolvane Error"));
        QVERIFY(box.text.startsWith(QStringLiteral("An error has occurred: ")));
        QVERIFY2(box.text.contains(QStringLiteral(
                     "\r\n\r\nThere was a problem writing to your password data file. Possible "
                     "Causes:\r\n\r\n- The data file is read-only or locked by another "
                     "application\r\n- The path to the data file has changed\r\n")),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith(
            QStringLiteral("- The data file is corrupt or invalid\r\n\r\n[Error occurred in: "
                           "global.ProgramTerminate - Error Position: 3]")));
        QVERIFY(!t.OptionsHave(QStringLiteral("frmMainWidth=585")));
    }

    void menusFollowTheTable() {
        Signed t;
        TfrmMain& main = t.Show();
        QCOMPARE(MenuLayout(main, "mnuFile"),
                 QStringLiteral("&Export Passwords... [F3]; &Import Passwords... [F4]; |; Switch "
                                "User; &Account Properties... [F10]; |; Print... [Ctrl+P]; |; "
                                "E&xit"));
        QCOMPARE(MenuLayout(main, "mnuEdit"),
                 QStringLiteral(
                     "Cu&t [Ctrl+X]; &Copy [Ctrl+C]; &Paste [Ctrl+V]; Delete [Del]; |; Copy "
                     "Username to Clipboard [Ctrl+F1]; Copy Password to Clipboard [Ctrl+F2]; |; "
                     "New Group... [Ctrl+G]; Edit Group...; Delete Group; Move Group to Top "
                     "Level; |; &New Password... [Ctrl+N]; &Edit Password... [Ctrl+E]; Duplicate "
                     "Password [Ctrl+D]; &Delete Password; |; &Find [Ctrl+F]; |; Select A&ll "
                     "[Ctrl+A]; Clear Clipboard [F6]"));
        QCOMPARE(MenuLayout(main, "mnuView"),
                 QStringLiteral("Hide Passwords [F12]; Expired &Passwords...; &Lock Account [F5]; "
                                "|; Launch &URL [F8]; Launch &E-Mail [F9]; |; Always on &Top; "
                                "&Options... [F2]"));
        QCOMPARE(MenuLayout(main, "mnuHelp"),
                 QStringLiteral("&Contents [F1]; |; &Migrate Tolvane 3.0 Data...; Halvern "
                                "(Website); Send a Bug Report/Comment (Website); |; About..."));
        QStringList hints;
        // Toolbar buttons are compared by tooltip, and every button that is not a separator must
        // carry a 16-pixel icon.
        for (QAction* action : main.tbToolBar->actions()) {
            hints << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
            if (!action->isSeparator()) {
                QVERIFY(!action->icon().pixmap(16, 16).isNull());
            }
        }
        QCOMPARE(hints.join(QStringLiteral(", ")),
                 QStringLiteral("New Password Group, Edit Password Group, New Password, Edit "
                                "Password, |, Export Passwords, Import Passwords, |, Find, Cut, "
                                "Copy, Paste, Delete, Program Options, |, Launch URL, Launch "
                                "E-Mail, |, Hide Passwords, Lock Account"));
    }

    void commandsFollowTheFocusAndSelection() {
        Signed t;
        TfrmMain& main = t.Show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_VERIFY(!main.tmrToolbar->isActive());
        const auto enabled = [&main](const char* name) {
            return main.Action(QString::fromLatin1(name))->isEnabled();
        };
        // With the tree focused, group commands and New Password are enabled, while password and
        // clipboard commands are disabled because the selected group has no passwords.
        main.tvGroups->setFocus();
        QVERIFY(enabled("btnEditGroup"));
        QVERIFY(enabled("btnDelete"));
        QVERIFY(!enabled("btnCut"));
        QVERIFY(!enabled("btnPaste"));
        QVERIFY(!enabled("btnEditPassword"));
        QVERIFY(!enabled("btnLaunchURL"));
        QVERIFY(enabled("btnNewPassword"));
        QVERIFY(enabled("mnuEditFind"));
        QVERIFY(!enabled("mnuEditSelectAll"));
        QVERIFY(enabled("mnuEditDelete"));

        // With the comment field focused, Delete and Copy are disabled in both the toolbar and the
        // menu.
        main.reComments->setFocus();
        QVERIFY(!enabled("btnDelete"));
        QVERIFY(!enabled("mnuEditDelete"));
        QVERIFY(!enabled("mnuEditCopy"));

        main.SelectGroupAt(2);  // Cards lies below the top level
        // UpdateEditMenu is called by hand after each programmatic selection. Move Group to Top
        // Level is enabled only for a group below the top level.
        main.UpdateEditMenu();
        QVERIFY(enabled("mnuEditTopGroup"));
        main.SelectGroupAt(0);
        main.UpdateEditMenu();
        QVERIFY(!enabled("mnuEditTopGroup"));
    }

    void escapeMinimisesAndF1OpensHelp() {
        Signed t;
        TfrmMain& main = t.Show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.tvGroups->setFocus();
        QTest::keyClick(main.tvGroups, Qt::Key_F1);
        // F1 in the tree asks for help context 1, and Escape in the comment field minimises the
        // window.
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{1});
        QTest::keyClick(main.reComments, Qt::Key_Escape);
        QVERIFY(main.windowState() & Qt::WindowMinimized);
    }

    void clearClipboardAndSelectAll() {
        Signed t;
        FixtureFile file = AliceFile();
        file.lastGroup = "3";  // Work, with two passwords
        TfrmMain& main = t.Show(file);
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.DesktopClipboard().PutSecret(QStringLiteral("copied secret"), 0);
        // F6 clears the clipboard from whichever control has focus.
        QTest::keyClick(main.tvGroups, Qt::Key_F6);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

        main.reComments->setPlainText(QStringLiteral("some comment"));
        main.reComments->setFocus();
        // Select All acts on the focused control: in the comments it selects the text. From the
        // tree it moves focus to the list and selects every row of the group, here 2.
        main.Action(QStringLiteral("mnuEditSelectAll"))->trigger();
        QCOMPARE(main.reComments->textCursor().selectedText(), QStringLiteral("some comment"));
        main.tvGroups->setFocus();
        main.Action(QStringLiteral("mnuEditSelectAll"))->trigger();
        QCOMPARE(QApplication::focusWidget(), main.lvPasswords);
        QCOMPARE(main.lvPasswords->selectedItems().size(), 2);
    }

    void alwaysOnTopIsSwitchedAndStored() {
        Signed t;
        TfrmMain& main = t.Show();
        QAction* top = main.Action(QStringLiteral("mnuViewTop"));
        // Changing window flags can hide a Qt window, so the test checks that it is still visible
        // and that the option is stored as 1 and then 0.
        top->trigger();
        QVERIFY(main.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(top->isChecked());
        QVERIFY(main.isVisible());
        QVERIFY(t.OptionsHave(QStringLiteral("AlwaysOnTop=1")));
        top->trigger();
        QVERIFY(!(main.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(t.OptionsHave(QStringLiteral("AlwaysOnTop=0")));

        t.options.Write(options::kAlwaysOnTop, true);
        // Built without Show, so the stored option must already take effect in the constructor.
        TfrmMain again(t.context);
        QVERIFY(again.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(again.Action(QStringLiteral("mnuViewTop"))->isChecked());
    }

    void aboutAndTheWebLinks() {
        Signed t;
        TfrmMain& main = t.Show();
        main.Action(QStringLiteral("mnuHelpWebsite"))->trigger();
        main.Action(QStringLiteral("mnuHelpReport"))->trigger();
        // Both web links go through the recorded URL service, in trigger order.
        QCOMPARE(t.recorded.urls.urls, std::vector<QUrl>({ui::WebsiteUrl(), ui::BugReportUrl()}));

        bool seen = false;
        // Runs while the About dialog is open: it checks the version label and banner, activates
        // the report link, which records a third URL, and closes the dialog.
        AnswerNextModal([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frmAbout"));
            QVERIFY(modal->findChild<QLabel*>("lblVersion")->text().contains("4.0.4"));
            QVERIFY(!modal->findChild<QLabel*>("imgBanner")->pixmap().isNull());
            emit modal->findChild<QLabel*>("lblReport")
                ->linkActivated(ui::BugReportUrl().toString());
            seen = true;
            static_cast<QDialog*>(modal)->accept();
        });
        main.Action(QStringLiteral("mnuHelpAbout"))->trigger();
        QVERIFY(seen);
        QCOMPARE(t.recorded.urls.urls.size(), std::size_t(3));
    }

    void switchUserEndsTheSessionAndSignsOnAgain() {
        Signed t;
        FixtureFile bob;
        bob.masterPassword = "bobs password";
        bob.groups = {{"Bob's group", -1}};
        // The switch signs the second user on through the same path as the fixture.
        t.context.runLogon = [&] { return t.SignOn(QStringLiteral("Bob"), bob); };
        TfrmMain& main = t.Show();
        main.SelectGroupAt(3);
        main.Action(QStringLiteral("mnuFileLogoff"))->trigger();

        // The first user's LastGroup and layout are saved before the second user signs on. The
        // same window then stays visible, retitled and rebuilt with the second user's tree and a
        // keyed cipher.
        QCOMPARE(t.HeaderValue("LastGroup"), std::string("3"));
        QVERIFY(t.OptionsHave(QStringLiteral("frmMainWidth=585")));
        QVERIFY(main.isVisible());
        QCOMPARE(main.windowTitle(), QStringLiteral("Tolvane - Bob"));
        QCOMPARE(t.Captions(), QStringList({"Bob's group"}));
        QVERIFY(t.session.cipher.SessionKeyed());

        // A cancelled logon ends the program.
        QSignalSpy closed(&main, &TfrmMain::Closed);
        // A failed logon emits Closed exactly once, hides the window and leaves the master
        // password wiped.
        t.context.runLogon = [] { return false; };
        main.Action(QStringLiteral("mnuFileLogoff"))->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!main.isVisible());
        QVERIFY(t.session.masterPassword.empty());
    }
};

// Creates the application object that the widget tests need and runs every private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
