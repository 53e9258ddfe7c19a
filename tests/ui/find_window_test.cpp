// The Find window on real data files: hits across groups in list order with
// wrap-around, Match Case, the fields hidden by the display flags, the marks
// in the comments pane and the no-hit message. Find writes nothing.

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/find_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// "Group/description" of the hit shown, or "none" when the message came.
QString PressFindNext(MainFixture& t, ui::TfrmFind& find) {
    // The box count is taken before the press, so only a box raised by this press is read; boxes
    // from earlier presses are ignored.
    const std::size_t boxes = t.recorded.boxes.boxes.size();
    QTest::mouseClick(find.cmdFindNext, Qt::LeftButton);
    if (t.recorded.boxes.boxes.size() > boxes) {
        // Any other message is returned word for word, so an unexpected box shows up in the
        // comparison failure.
        return t.recorded.boxes.Last().text ==
                       QStringLiteral("No passwords matching your search criteria could be found.")
                   ? QStringLiteral("none")
                   : t.recorded.boxes.Last().text;
    }
    // With no message, the hit is read off the main window: the selected group, then the first
    // selected row's first column, or nothing after the slash when no row is selected.
    const ui::PasswordListRow* row = t.main->lvPasswords->FirstSelectedRow();
    return t.Selected() + QLatin1Char('/') + (row ? row->text(0) : QString());
}

ui::TfrmFind& OpenFind(ui::TfrmMain& main) {
    // Trigger returns with the Find window still shown, so the window is fetched from the main
    // window rather than answered as a modal.
    main.Action(QStringLiteral("mnuEditFind"))->trigger();
    return *main.FindWindow();
}

}  // namespace

class FindWindowTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // The tree is Personal, Banking, Cards, Work; the search starts at Personal.
    void findNextWalksTheGroups_data() {
        QTest::addColumn<bool>("showPasswords");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");
        // Personal gives no hit, so the first press lands in Banking. After Work/charlie the sixth
        // press wraps round to Banking/Bank.
        QTest::newRow("any case, across groups and round again")
            << true << false << "EXAMPLE"
            << QStringList{"Banking/Bank", "Cards/Card",   "Work/alpha",
                           "Work/Bravo",   "Work/charlie", "Banking/Bank"};
        // No searched field holds the upper-case text, so the first press already raises the
        // message.
        QTest::newRow("match case") << true << true << "EXAMPLE" << QStringList{"none"};
        // Only charlie holds "B@", so the second press wraps round to the same hit.
        QTest::newRow("match case, same letters")
            << true << true << "B@" << QStringList{"Work/charlie", "Work/charlie"};
        // Hidden cells are not searched, descriptions and comments are.
        QTest::newRow("hidden cells") << false << false << "example" << QStringList{"none"};
        // With passwords hidden, "NOTES" is still found in the comments of alpha and Bravo,
        // ignoring case.
        QTest::newRow("hidden cells, comments")
            << false << false << "NOTES" << QStringList{"Work/alpha", "Work/Bravo"};
        // Only the description Card holds "card", so the second press wraps back to it.
        QTest::newRow("hidden cells, description")
            << false << false << "card" << QStringList{"Cards/Card", "Cards/Card"};
    }
    void findNextWalksTheGroups() {
        QFETCH(bool, showPasswords);
        QFETCH(bool, matchCase);
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        MainFixture t;
        t.options.Write(options::kShowPasswords, showPasswords);
        ui::TfrmMain& main = t.Show();
        // Captured before any search, so the last check shows that Find wrote nothing to the data
        // file.
        const QByteArray before = t.FileBytes();
        t.Click(QStringLiteral("Personal"));
        ui::TfrmFind& find = OpenFind(main);
        QVERIFY(find.isVisible());
        find.txtFindWhat->setText(text);
        find.chkMatchCase->setChecked(matchCase);
        QStringList found;
        // One press per expected entry, so the length of a row's list sets how many presses are
        // made.
        for (int press = 0; press < hits.size(); ++press) found << PressFindNext(t, find);
        QCOMPARE(found, hits);
        if (hits == QStringList{"none"}) {
            // The group selected before stays, with its list shown again.
            QCOMPARE(t.Selected(), QStringLiteral("Personal"));
            QCOMPARE(t.Column(), QStringList{});
        }
        QCOMPARE(t.FileBytes(), before);
    }

    void uncheckedFieldsAreNotSearched() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        ui::TfrmFind& find = OpenFind(main);
        find.txtFindWhat->setText(QStringLiteral("example"));
        // With URL and Email unchecked, "example" is found nowhere in the remaining fields, and
        // the group stays selected.
        for (QCheckBox* box : {find.chkURL, find.chkEmail}) box->setChecked(false);
        QCOMPARE(PressFindNext(t, find), QStringLiteral("none"));
        QCOMPARE(t.Selected(), QStringLiteral("Work"));
    }

    void hitsInCommentsAreMarkedBoldRed() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        ui::TfrmFind& find = OpenFind(main);
        find.txtFindWhat->setText(QStringLiteral("NOTES"));
        QCOMPARE(PressFindNext(t, find), QStringLiteral("Work/alpha"));
        QTextEdit& pane = *main.reComments;
        QCOMPARE(pane.toPlainText(), QStringLiteral("alpha notes"));
        // "alpha notes" has 11 characters and "NOTES" starts at index 6 after "alpha ", so indexes
        // 6 to 10 must be bold red. The cursor goes one past each index because charFormat reports
        // the character before the cursor.
        for (int position = 0; position < 11; ++position) {
            QTextCursor cursor(pane.document());
            cursor.setPosition(position + 1);
            const bool marked = position >= 6;
            QCOMPARE(cursor.charFormat().fontWeight() == QFont::Bold, marked);
            QCOMPARE(cursor.charFormat().foreground().color() == QColor(Qt::red), marked);
        }
        // Marking the hit leaves the caret at the start of the pane.
        QCOMPARE(pane.textCursor().position(), 0);
    }

    void blankTextCannotBeSearched() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        ui::TfrmFind& find = OpenFind(main);
        // Text made only of blanks counts as empty and keeps Find Next disabled; a single letter
        // among blanks enables it.
        find.txtFindWhat->setText(QStringLiteral("   "));
        QVERIFY(!find.cmdFindNext->isEnabled());
        find.txtFindWhat->setText(QStringLiteral(" a "));
        QVERIFY(find.cmdFindNext->isEnabled());
    }

    // A command that changes passwords hides the window first.
    void deletingHidesTheWindow() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        ui::TfrmFind& find = OpenFind(main);
        main.lvPasswords->setFocus();
        t.SelectRows({"alpha"});
        main.Action(QStringLiteral("mnuEditDeletePassword"))->trigger();
        // The Find window is hidden by the delete command itself, and the data file loses alpha.
        QVERIFY(!find.isVisible());
        QCOMPARE(t.Disk().PasswordsOf("Work"), QStringList({"Bravo", "charlie"}));
    }

    void closingTheMainWindowHidesIt() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        ui::TfrmFind& find = OpenFind(main);
        QVERIFY(find.isVisible());
        // Closing the main window also hides the Find window.
        main.close();
        QVERIFY(!find.isVisible());
    }
};

QTEST_MAIN(FindWindowTest)
#include "find_window_test.moc"
