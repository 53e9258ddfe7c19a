// The password list of the main window on real data files: what the cells show
// with values shown and hidden, the expired mark, sorting by every column with
// the stored sort state, Show/Hide Passwords keeping the selection, copying to
// the system clipboard, the URL band, double click and Enter, and the pop-up.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

#include "crypto/field_cipher.h"
#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/group_tree_view.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Clicks a column header of the list.
void ClickHeader(ui::TfrmMain& main, int column) {
    // Clicks the middle of the section, in header viewport coordinates, so a scrolled header still
    // gets the right column and the click stays clear of the section edges.
    QHeaderView* header = main.lvPasswords->header();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// A click in a column of a row.
void ClickCell(ui::TfrmMain& main, QTreeWidgetItem* row, int column) {
    // The click lands on the row's vertical centre, 5 pixels inside the column's left edge, so it
    // hits that column even when the column is narrow.
    QRect cell = main.lvPasswords->visualItemRect(row);
    QHeaderView* header = main.lvPasswords->header();
    const QPoint at(header->sectionViewportPosition(column) + 5, cell.center().y());
    QTest::mouseClick(main.lvPasswords->viewport(), Qt::LeftButton, {}, at);
}

// Decrypts a stored field with the session cipher; used where values are hidden, to show that a
// cell holds the stored encrypted text.
std::string Decrypted(MainFixture& t, const QString& stored) {
    return t.session.cipher.DecryptField(stored.toStdString());
}

}  // namespace

class PasswordListTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // ShowDescriptions and ShowComments go together here.
    void cellsFollowTheDisplayRule_data() {
        // Descriptions and comments are both written from showDescriptions.
        QTest::addColumn<bool>("showPasswords");
        QTest::addColumn<bool>("showDescriptions");
        QTest::newRow("shown") << true << true;
        QTest::newRow("hidden, descriptions and comments readable") << false << true;
        QTest::newRow("all hidden") << false << false;
    }
    // Finds alpha's row by stored ID, then checks every cell and the comments box against the
    // clear values or their stored encrypted text.
    void cellsFollowTheDisplayRule() {
        QFETCH(bool, showPasswords);
        QFETCH(bool, showDescriptions);
        MainFixture t;
        t.options.Write(options::kShowPasswords, showPasswords);
        t.options.Write(options::kShowDescriptions, showDescriptions);
        t.options.Write(options::kShowComments, showDescriptions);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        const DiskView disk = t.Disk();
        const DiskPassword* alpha = disk.Password("alpha");
        QVERIFY(alpha);
        ui::PasswordListRow* row = nullptr;
        // Found by stored ID because with everything hidden the description cell does not read
        // "alpha".
        for (int i = 0; i < main.lvPasswords->topLevelItemCount(); ++i) {
            auto* candidate = ui::PasswordListRow::Of(main.lvPasswords->topLevelItem(i));
            if (candidate->StoredPasswordID() == alpha->storedID) row = candidate;
        }
        QVERIFY(row);
        // The description is readable when either passwords or descriptions are shown.
        QCOMPARE(row->text(0) == QStringLiteral("alpha"), showPasswords || showDescriptions);
        // Clear values for columns 1 to 5: username, password, address, e-mail and expiration
        // text.
        const QString clear[] = {"Carol", "zz", "b.example", "c@example.org", "Expires in 10 Days"};
        for (int column = 1; column <= 5; ++column) {
            const QString cell = row->text(column);
            // With passwords hidden, columns 1 to 5 hold stored text even when descriptions are
            // shown; ShowDescriptions only reaches the description cell.
            if (showPasswords) {
                QCOMPARE(cell, clear[column - 1]);
            } else {
                // The stored text itself, not placeholder characters.
                QVERIFY(cell != clear[column - 1]);
                QCOMPARE(QString::fromStdString(Decrypted(t, cell)), clear[column - 1]);
            }
        }
        row->setSelected(true);
        const QString comments = main.reComments->toPlainText();
        // The comments are readable when passwords or comments are shown, otherwise they hold the
        // stored text.
        if (showPasswords || showDescriptions) {
            QCOMPARE(comments, QStringLiteral("alpha notes"));
        } else {
            QCOMPARE(Decrypted(t, comments), std::string("alpha notes"));
        }
        // Column 1 is not the stored sort column, so its first click sorts ascending by the text
        // shown.
        if (!showPasswords) {
            // Sorted by what is shown.
            ClickHeader(main, 1);
            QStringList shown = t.Column(1);
            QStringList sorted = shown;
            // Compared in lower case, since the expected order ignores case.
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
            QCOMPARE(shown, sorted);
        }
    }

    // Two rows in the file are expired; one expires on the fixture's date and one expired three
    // days before it.
    void expiredRowsAreMarkedAndCounted() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        QCOMPARE(main.StatusPanel(4)->text(), QStringLiteral("Expired: 2"));
        // Only expired rows carry an icon in the first column.
        t.Click(QStringLiteral("Banking"));  // "Bank" expires today
        QCOMPARE(t.Column(5), QStringList{"Expired Today"});
        QVERIFY(t.Row("Bank")->Expired());
        QVERIFY(!t.Row("Bank")->icon(0).isNull());
        t.Click(QStringLiteral("Cards"));
        QCOMPARE(t.Column(5), QStringList{"Expired 3 Days Ago"});
        // One day earlier, "Bank" expires the next day, so it shows "Expires in 1 Day" and loses
        // its icon.
        t.clock.Set({2005, 3, 6, 12, 0, 0, 0});  // the day before: "Bank" expires tomorrow
        t.Click(QStringLiteral("Banking"));
        QCOMPARE(t.Column(5), QStringList{"Expires in 1 Day"});
        QVERIFY(t.Row("Bank")->icon(0).isNull());
    }

    // Every column sorts as text, both ways, and the choice is stored.
    void headerClicksSortEveryColumn_data() {
        // Expected order of the three Work rows when sorted ascending by each column.
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("Description") << 0 << QStringList{"alpha", "Bravo", "charlie"};
        QTest::newRow("Username") << 1 << QStringList{"Bravo", "charlie", "alpha"};
        QTest::newRow("Password") << 2 << QStringList{"charlie", "Bravo", "alpha"};
        QTest::newRow("Internet URL") << 3 << QStringList{"charlie", "alpha", "Bravo"};
        QTest::newRow("E-Mail") << 4 << QStringList{"Bravo", "charlie", "alpha"};
        // "Expires in 10 Days" before "Expires in 9 Days": compared as text.
        QTest::newRow("Expiration") << 5 << QStringList{"charlie", "alpha", "Bravo"};
    }
    // A click on the already-sorted column flips its direction; a click on another starts
    // ascending; both write SortColumn and SortDirection.
    void headerClicksSortEveryColumn() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        // The stored sort is column 0 ascending, so column 0 is the one that flips first.
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));  // stored: 0 ascending

        // The sort column flips its direction; another column starts ascending.
        ClickHeader(main, column);
        const bool first = column == 0;
        QCOMPARE(t.Column(), first ? descending : ascending);
        QVERIFY(t.install.OptionsLines().contains(QStringLiteral("SortColumn=%1").arg(column)));
        QVERIFY(t.install.OptionsLines().contains(first
                                                      ? QStringLiteral("SortDirection=Descending")
                                                      : QStringLiteral("SortDirection=Ascending")));
        QCOMPARE(main.lvPasswords->header()->sortIndicatorSection(), column);
        ClickHeader(main, column);
        QCOMPARE(t.Column(), first ? ascending : descending);
        QCOMPARE(main.lvPasswords->header()->sortIndicatorOrder(),
                 first ? Qt::AscendingOrder : Qt::DescendingOrder);

        // The stored state sorts the next list the same way.
        t.Click(QStringLiteral("Banking"));
        t.Click(QStringLiteral("Work"));
        QCOMPARE(t.Column(), first ? ascending : descending);
    }

    // A locked session ignores header clicks: no sort, no indicator change and no SortColumn
    // written.
    void aLockedListIgnoresHeaderClicks() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        t.session.locked = true;
        ClickHeader(main, 2);
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
        QCOMPARE(main.lvPasswords->header()->sortIndicatorSection(), 0);
        QVERIFY(!t.install.OptionsLines().contains(QStringLiteral("SortColumn=2")));
    }

    void showPasswordsKeepsTheSelection() {
        MainFixture t;
        t.options.Write(options::kShowGroupNames, false);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        ClickCell(main, t.Row("Bravo"), 0);
        QCOMPARE(main.reComments->toPlainText(), QStringLiteral("bravo notes"));
        const std::string bravoID = t.Row("Bravo")->StoredPasswordID();

        // F12 hides passwords, which leaves the session cipher with a non-empty name.
        QTest::keyClick(main.lvPasswords, Qt::Key_F12);
        QVERIFY(!t.session.cipher.SessionCipherName().empty());
        QVERIFY(t.install.OptionsLines().contains(QStringLiteral("ShowPasswords=0")));
        QCOMPARE(main.Action(QStringLiteral("mnuViewShow"))->text(),
                 QStringLiteral("&Show Passwords"));
        QVERIFY(!main.Action(QStringLiteral("btnShowPasswords"))->isChecked());
        // Group names go encrypted too (ShowGroupNames is off); the same group
        // and password stay selected.
        QVERIFY(!t.Tree().contains(QStringLiteral("Work")));
        // The tree shows the group's stored text, which decrypts to "Work".
        QCOMPARE(Decrypted(t, t.Selected()), std::string("Work"));
        const QList<ui::PasswordListRow*> selected = main.lvPasswords->SelectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->StoredPasswordID(), bravoID);
        // The password cell holds Bravo's stored password, which decrypts to "Yy".
        QCOMPARE(Decrypted(t, selected.first()->text(2)), std::string("Yy"));
        QCOMPARE(main.reComments->toPlainText(), QStringLiteral("bravo notes"));

        // The toolbar button shows passwords again and keeps the same group and row selected.
        main.Action(QStringLiteral("btnShowPasswords"))->trigger();
        QVERIFY(t.install.OptionsLines().contains(QStringLiteral("ShowPasswords=1")));
        QCOMPARE(t.Selected(), QStringLiteral("Work"));
        QCOMPARE(main.lvPasswords->SelectedRows().first()->text(2), QStringLiteral("Yy"));
        QCOMPARE(main.Action(QStringLiteral("btnShowPasswords"))->toolTip(),
                 QStringLiteral("Hide Passwords"));
    }

    // Ctrl+F2 copies the password and Ctrl+F1 the username; with nothing selected the clipboard is
    // left as it was.
    void copyPutsTheClearValueOnTheClipboard() {
        MainFixture t;
        t.options.Write(options::kShowPasswords, false);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        main.lvPasswords->setFocus();
        QTest::keyClick(main.lvPasswords, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));  // no row selected

        t.SelectRows({"charlie", "Bravo"});
        QTest::keyClick(main.lvPasswords, Qt::Key_F2, Qt::ControlModifier);
        // Bravo comes before charlie in the list, so its password is copied even though charlie
        // was selected first.
        QCOMPARE(clipboard->text(), QStringLiteral("Yy"));  // the first row in list order
        QTest::keyClick(main.lvPasswords, Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("alice"));
        // No message box, and Ctrl+F1 is not taken as a help request.
        QVERIFY(t.recorded.boxes.boxes.empty());
        QVERIFY(t.recorded.help.contexts.empty());
    }

    // Whether a click opens an address, by column and row, with passwords shown or hidden.
    void aClickInTheUrlBandOpensTheAddress_data() {
        QTest::addColumn<bool>("showPasswords");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("opened");  // empty: nothing
        QTest::newRow("in the band") << true << "alpha" << 3 << "http://b.example";
        QTest::newRow("hidden, in the band") << false << "Bravo" << 3 << "http://C.example";
        QTest::newRow("outside the band") << true << "alpha" << 2 << "";
        QTest::newRow("empty address") << true << "charlie" << 3 << "";
    }
    // Moves the mouse over the column to check the cursor, then clicks the row's cell and checks
    // which address, if any, was opened.
    void aClickInTheUrlBandOpensTheAddress() {
        QFETCH(bool, showPasswords);
        QFETCH(QString, row);
        QFETCH(int, column);
        QFETCH(QString, opened);
        MainFixture t;
        t.options.Write(options::kShowPasswords, showPasswords);
        t.options.Write(options::kShowDescriptions, true);
        ui::TfrmMain& main = t.Show();
        // Made wide enough for the address column to be visible and clickable.
        main.resize(900, 500);
        t.Click(QStringLiteral("Work"));
        QWidget* viewport = main.lvPasswords->viewport();
        const QPoint over(main.lvPasswords->header()->sectionViewportPosition(column) + 5, 3);
        // A move with no button pressed, sent directly to the viewport so the cursor is updated
        // before the check.
        QMouseEvent move(QEvent::MouseMove, over, viewport->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QCOMPARE(viewport->cursor().shape(),
                 column == 3 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        ClickCell(main, t.Row(row), column);
        if (opened.isEmpty()) {
            QVERIFY(t.recorded.urls.urls.empty());
        } else {
            QCOMPARE(t.recorded.urls.urls, std::vector<QUrl>{QUrl(opened)});
        }
    }

    // Double click on a row opens the modify dialog, double click below the last row the new
    // password dialog, and Enter on a selected row the modify dialog.
    void doubleClickAndEnterOpenTheDialogs() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        main.resize(900, 500);
        t.Click(QStringLiteral("Work"));
        QString seen;
        // Rejects each dialog so the modal call returns, and records its object name.
        const auto answer = [&seen](QWidget* modal) {
            seen = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        };
        QTreeWidgetItem* bravo = t.Row("Bravo");
        const QPoint onBravo = main.lvPasswords->visualItemRect(bravo).center();
        AnswerNextModal(answer);
        QTest::mouseDClick(main.lvPasswords->viewport(), Qt::LeftButton, {}, onBravo);
        QCOMPARE(seen, QStringLiteral("frmModifyPassword"));

        // Below the last row nothing is selected: a new password.
        const QPoint blank(onBravo.x(), main.lvPasswords->viewport()->height() - 5);
        AnswerNextModal(answer);
        QTest::mouseDClick(main.lvPasswords->viewport(), Qt::LeftButton, {}, blank);
        QCOMPARE(seen, QStringLiteral("frmNewPassword"));

        t.SelectRows({"charlie"});
        // Cleared so the Enter check cannot pass on the name left from the double click.
        seen.clear();
        AnswerNextModal(answer);
        main.lvPasswords->setFocus();
        QTest::keyClick(main.lvPasswords, Qt::Key_Return);
        QCOMPARE(seen, QStringLiteral("frmModifyPassword"));
    }

    // Row commands are enabled only with a selected row and the list focused; Paste follows a cut;
    // Launch URL needs an address.
    void passwordPopupFollowsFocusAndSelection() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        const auto enabled = [&main](const char* name) {
            return main.Action(QString::fromLatin1(name))->isEnabled();
        };
        // aboutToShow runs the menu's enabling without showing the menu.
        const auto open = [&main] { emit main.popPasswords->aboutToShow(); };
        // Commands that need a selected row.
        const char* rowItems[] = {"popPasswordsCut",
                                  "popPasswordsCopy",
                                  "popPasswordsDelete",
                                  "popPasswordsCopyUsername",
                                  "popPasswordsCopyPassword",
                                  "popPasswordsEditPassword",
                                  "btnDelete"};
        main.lvPasswords->setFocus();
        open();
        for (const char* name : rowItems) QVERIFY2(!enabled(name), name);
        QVERIFY(enabled("popPasswordsNewPassword"));
        // Nothing has been cut or copied yet, so Paste is disabled.
        QVERIFY(!enabled("popPasswordsPaste"));

        t.SelectRows({"alpha"});
        open();
        for (const char* name : rowItems) QVERIFY2(enabled(name), name);
        QVERIFY(enabled("popPasswordsLaunchURL"));
        t.SelectRows({"charlie"});  // no address
        open();
        QVERIFY(!enabled("popPasswordsLaunchURL"));
        // The list's commands work from the pop-up.
        main.Action(QStringLiteral("popPasswordsCopyUsername"))->trigger();
        // charlie's username is Bob.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bob"));
        main.Action(QStringLiteral("popPasswordsCut"))->trigger();
        // Cutting removes charlie from the list.
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo"}));
        open();
        QVERIFY(enabled("popPasswordsPaste"));
        // With the group tree focused, Edit Password is disabled even with a row selected.
        main.tvGroups->setFocus();
        open();
        QVERIFY(!enabled("popPasswordsEditPassword"));
    }
};

// Creates the application and runs each private slot, feeding each _data slot's rows to its test.
QTEST_MAIN(PasswordListTest)
#include "password_list_test.moc"
