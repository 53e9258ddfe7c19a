// Cut, copy, paste, duplicate and delete of whole passwords in the main window,
// on real data files: every test reads the data file back from disk after the
// command.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// The clock time that pasted and duplicated records must carry; the tests expect it written on
// disk as 2005-03-08 10:30:00 AM in both the create and the last-updated fields.
constexpr DateTimeParts kLater{2005, 3, 8, 10, 30, 0, 0};

// Records a failure named after the action when the command is disabled, so a disabled command is
// never triggered without the test noticing.
void Trigger(ui::TfrmMain& main, const char* action) {
    QAction* command = main.Action(QString::fromLatin1(action));
    QVERIFY2(command->isEnabled(), action);
    command->trigger();
}

// Selects rows of the listed group with the list focused, as the user does.
void SelectInList(MainFixture& t, const QStringList& descriptions) {
    // The list is focused before the rows are selected, so the window's last focus is the password
    // list and the Edit commands act on the selected passwords rather than on another pane; the
    // check below confirms that focus.
    t.main->lvPasswords->setFocus();
    t.SelectRows(descriptions);
    QCOMPARE(t.main->LastFocus(), ui::MainFocus::Passwords);
}

}  // namespace

class MovingPasswordsTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // Paste is disabled until something is cut, and the file on disk holds 5 passwords before the
    // cut, 3 of them in Work.
    void cutTwoAndPasteIntoAnotherGroupMovesThem() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        const DiskView before = t.Disk();
        t.Click(QStringLiteral("Work"));
        SelectInList(t, {"alpha", "charlie"});
        QVERIFY(!main.Action(QStringLiteral("mnuEditPaste"))->isEnabled());

        // Cutting removes the rows from the list and writes the file at once: the count on disk
        // falls from 5 to 3 before anything is pasted.
        Trigger(main, "mnuEditCut");
        QCOMPARE(t.Column(), QStringList{"Bravo"});
        QCOMPARE(t.Disk().PasswordsOf("Work"), QStringList{"Bravo"});
        QCOMPARE(t.Disk().totalPasswords, std::string("3"));
        QVERIFY(main.Action(QStringLiteral("mnuEditPaste"))->isEnabled());
        QVERIFY(main.Action(QStringLiteral("btnPaste"))->isEnabled());

        // The clock moves before pasting, so the pasted records show new create and update dates
        // while keeping their stored ID, comments and password.
        t.clock.Set(kLater);
        t.Click(QStringLiteral("Cards"));
        Trigger(main, "mnuEditPaste");
        const DiskView after = t.Disk();
        // On disk the pasted records follow the group's existing Card in paste order, while the
        // list sorts them without regard to case: alpha, Card, charlie.
        QCOMPARE(after.PasswordsOf("Cards"), QStringList({"Card", "alpha", "charlie"}));
        QCOMPARE(after.totalPasswords, std::string("5"));
        for (const char* moved : {"alpha", "charlie"}) {
            const DiskPassword* was = before.Password(moved);
            const DiskPassword* now = after.Password(moved);
            QVERIFY(was && now);
            QCOMPARE(now->storedID, was->storedID);
            QCOMPARE(now->comments, was->comments);
            QCOMPARE(now->password, was->password);
            QCOMPARE(now->createDate, std::string("2005-03-08 10:30:00 AM"));
            QCOMPARE(now->lastUpdated, std::string("2005-03-08 10:30:00 AM"));
        }
        QCOMPARE(t.Column(), QStringList({"alpha", "Card", "charlie"}));
        // A cut is pasted only once: afterwards the internal clipboard is empty and Paste is
        // disabled again.
        QVERIFY(!main.Clipboard().HasEntries());
        QVERIFY(!main.Action(QStringLiteral("mnuEditPaste"))->isEnabled());
        QVERIFY(t.session.dataChanged);
    }

    void copyAndPasteIntoTheSameGroupAddsACopy() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        SelectInList(t, {"Bravo"});
        Trigger(main, "mnuEditCopy");
        QCOMPARE(t.Disk().totalPasswords, std::string("5"));  // copying writes nothing
        // The pop-up of the group tree pastes as well.
        main.popGroups->popup({0, 0});
        // The pop-up is opened and closed before its Paste is triggered, as a user would open it;
        // Trigger fails if that Paste is still disabled.
        main.popGroups->hide();
        Trigger(main, "popGroupsPaste");

        const DiskView disk = t.Disk();
        // Pasting into the group the copy came from appends a second Bravo on disk and raises the
        // count from 5 to 6.
        QCOMPARE(disk.PasswordsOf("Work"), QStringList({"alpha", "Bravo", "charlie", "Bravo"}));
        QCOMPARE(disk.totalPasswords, std::string("6"));
        std::vector<const DiskPassword*> copies;
        for (const DiskPassword& password : disk.passwords) {
            if (password.description == "Bravo") copies.push_back(&password);
        }
        QCOMPARE(copies.size(), size_t(2));
        // The copy gets a stored ID of its own but the same username and comments, and the list
        // sorts it next to the original.
        QVERIFY(copies[0]->storedID != copies[1]->storedID);
        QCOMPARE(copies[1]->username, copies[0]->username);
        QCOMPARE(copies[1]->comments, copies[0]->comments);
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "Bravo", "charlie"}));
    }

    void duplicateCopiesIntoTheRecordsOwnGroup() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        SelectInList(t, {"charlie"});
        t.clock.Set(kLater);
        // Duplicate needs no clipboard: it writes a copy into the selected record's own group.
        Trigger(main, "mnuEditDuplicatePassword");
        const DiskView disk = t.Disk();
        QCOMPARE(disk.PasswordsOf("Work"), QStringList({"alpha", "Bravo", "charlie", "charlie"}));
        const DiskPassword* copy = nullptr;
        // The loop keeps the last match, which the order on disk makes the appended copy; its
        // create date comes from the moved clock and its email is carried over.
        for (const DiskPassword& password : disk.passwords) {
            if (password.description == "charlie") copy = &password;
        }
        QCOMPARE(copy->createDate, std::string("2005-03-08 10:30:00 AM"));
        QCOMPARE(copy->email, std::string("B@example.org"));
        QVERIFY(copy->storedID != disk.Password("charlie")->storedID);
    }

    // The question, and the row selected afterwards: the one before the
    // first deleted row, or the new first row.
    void deleteAsksAndSelectsANeighbour_data() {
        // Each row gives the rows to select, the answer to the question, its expected wording
        // (singular for one row, plural for more), the rows left in Work and the row selected
        // afterwards.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("selectedAfter");
        const QString one =
            QStringLiteral("Are you sure you want to delete the selected password?");
        const QString many =
            QStringLiteral("Are you sure you want to delete the selected passwords?");
        QTest::newRow("No keeps it") << QStringList{"charlie"} << false << one
                                     << QStringList{"alpha", "Bravo", "charlie"} << "charlie";
        // Deleting charlie selects Bravo, the row before it; deleting alpha has no row before it,
        // so the new first row, Bravo, is selected.
        QTest::newRow("last row") << QStringList{"charlie"} << true << one
                                  << QStringList{"alpha", "Bravo"} << "Bravo";
        QTest::newRow("first row")
            << QStringList{"alpha"} << true << one << QStringList{"Bravo", "charlie"} << "Bravo";
        QTest::newRow("two rows") << QStringList{"Bravo", "charlie"} << true << many
                                  << QStringList{"alpha"} << "alpha";
        // Deleting every row leaves nothing to select, which the empty string stands for.
        QTest::newRow("every row")
            << QStringList{"alpha", "Bravo", "charlie"} << true << many << QStringList{} << "";
    }
    void deleteAsksAndSelectsANeighbour() {
        QFETCH(QStringList, selected);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        QFETCH(QString, selectedAfter);
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        SelectInList(t, selected);
        // The answer is set before the command so that the recorded question box returns it.
        t.recorded.boxes.answerYes = yes;
        // The Delete key of the list reaches the same command.
        Trigger(main, "mnuEditDelete");
        QCOMPARE(t.recorded.boxes.Last().kind, QStringLiteral("question"));
        QCOMPARE(t.recorded.boxes.Last().text, question);
        QCOMPARE(t.Disk().PasswordsOf("Work"), left);
        QCOMPARE(t.Column(), left);
        // The file keeps 2 passwords outside Work, so deleting Bravo and charlie leaves 2 + 1 = 3.
        QCOMPARE(t.Disk().totalPasswords, std::to_string(2 + left.size()));
        // After No nothing was deleted, so the selection and the changed flag are not checked.
        if (!yes) return;
        const ui::PasswordListRow* row = main.lvPasswords->FirstSelectedRow();
        // A missing selection compares as an empty string, which is what the every-row case
        // expects.
        QCOMPARE(row ? row->text(0) : QString(), selectedAfter);
        QVERIFY(t.session.dataChanged);
    }

    void deleteWithoutTheWarningAsksNothing() {
        MainFixture t;
        // The delete warning is turned off in the options file before the window is shown.
        t.options.Write(options::kDeleteWarning, false);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Banking"));
        SelectInList(t, {"Bank"});
        // No box is recorded at all, and Bank is gone from both the file and the list.
        Trigger(main, "mnuEditDeletePassword");
        QVERIFY(t.recorded.boxes.boxes.empty());
        QCOMPARE(t.Disk().PasswordsOf("Banking"), QStringList{});
        QCOMPARE(t.Column(), QStringList{});
    }

    // Copy in the comments pane takes its selected text only; the passwords
    // waiting for a paste stay.
    void copyInTheCommentsPaneTakesTheSelectedText() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        SelectInList(t, {"alpha"});
        Trigger(main, "mnuEditCopy");
        // One password now waits on the internal clipboard; the pane's Copy must leave it there.
        QCOMPARE(main.Clipboard().EntryCount(), 1);

        main.reComments->setFocus();
        QTextCursor cursor = main.reComments->textCursor();
        // Characters 6 to 11 of alpha's comments are selected, which the test expects to be the
        // word notes.
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        main.reComments->setTextCursor(cursor);
        // Command states are updated after the selection moves, so Copy reflects the comments pane
        // rather than the list.
        main.UpdateCommandStates();
        Trigger(main, "mnuEditCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("notes"));
        QCOMPARE(main.Clipboard().EntryCount(), 1);
        // The pane's copy goes to the system clipboard only and writes nothing to the file.
        QCOMPARE(t.Disk().totalPasswords, std::string("5"));

        // The pane's own pop-up offers the same Copy, only while text is selected.
        QGuiApplication::clipboard()->clear();
        // Emitting aboutToShow runs the pop-up's update without opening a menu, so the enabled
        // state of its Copy can be read.
        emit main.popComments->aboutToShow();
        QAction* popCopy = main.popComments->findChild<QAction*>(QStringLiteral("popCommentsCopy"));
        QVERIFY(popCopy && popCopy->isEnabled());
        popCopy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("notes"));
        // With the selection cleared, the same update disables the pop-up's Copy.
        cursor.clearSelection();
        main.reComments->setTextCursor(cursor);
        emit main.popComments->aboutToShow();
        QVERIFY(!popCopy->isEnabled());
    }

    // Switch User and closing wipe the passwords waiting for a paste.
    void closingEmptiesTheInternalClipboard() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        SelectInList(t, {"alpha", "Bravo"});
        Trigger(main, "mnuEditCopy");
        QCOMPARE(main.Clipboard().EntryCount(), 2);
        // Closing the main window empties the two entries waiting on the internal clipboard.
        main.close();
        QVERIFY(!main.Clipboard().HasEntries());
    }
};

QTEST_MAIN(MovingPasswordsTest)
#include "moving_passwords_test.moc"
