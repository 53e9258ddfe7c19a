// The four record dialogs driven through the real windows on real data files:
// new and modified passwords and groups as they reach the disk, the checks and
// their messages, the expiry fields, the generate button, the rule that an
// untouched modify dialog writes nothing, window positions, help, error boxes,
// and a store edited here read back by tolvane-cli.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include "main_fixture.h"
#include "platform/cp1252.h"
#include "settings/options_keys.h"
#include "ui/group_tree_view.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// The moment tests move the fixture clock to, one day after the clock's own start on 2005-03-07;
// kLaterText is how a stamp taken at that moment must appear in the data file, in the 12-hour form
// with AM or PM.
constexpr DateTimeParts kLater{2005, 3, 8, 10, 15, 0, 0};
constexpr char kLaterText[] = "2005-03-08 10:15:00 AM";

// Looks a control up by object name anywhere under the dialog; a missing name stops the whole run
// through qFatal, so a renamed control fails loudly instead of crashing on a null pointer.
template <typename Control>
Control* Find(QWidget* dialog, const char* name) {
    auto* control = dialog->findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return control;
}

// Sets the text directly rather than through key events, so a limit that only acts on typed keys
// does not apply here; keyClicks is used where that limit is the point.
void Type(QWidget* dialog, const char* box, const QString& text) {
    Find<QLineEdit>(dialog, box)->setText(text);
}

// click() runs the dialog's OK handling before it returns, so right after this call the test can
// see whether the dialog stayed visible and which boxes were recorded.
void ClickOK(QWidget* dialog) {
    Find<QPushButton>(dialog, "cmdOK")->click();
}

// Runs a command that opens a dialog and lets fill act on it; returns the
// dialog's object name (empty when none opened).
QString WithDialog(ui::TfrmMain& main, const char* command,
                   const std::function<void(QWidget*)>& fill) {
    // Stays empty if the command opens no modal dialog, which callers detect by comparing against
    // the expected window name.
    QString name;
    // The answer is registered before the command runs, so it is in place when the dialog appears;
    // fill runs while the dialog is shown.
    AnswerNextModal([&](QWidget* dialog) {
        name = dialog->objectName();
        fill(dialog);
    });
    // trigger returns only after the command's dialog handling is over, so name has been set by
    // then.
    main.Action(QString::fromLatin1(command))->trigger();
    return name;
}

// Selects a group and a password in it, as the user does before editing.
void SelectPassword(MainFixture& t, const QString& group, const QString& description) {
    // The group is clicked first because the password list holds the rows of the clicked group;
    // selecting before that would look in the wrong list.
    t.Click(group);
    t.SelectRows({description});
}

}  // namespace

// Each slot builds its own MainFixture, so no data file or clock carries over between tests; only
// systemSettings_ lives for the whole object, across every slot.
class RecordDialogsTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    void aNewPasswordIsWrittenToTheSelectedGroup() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        // Set after the group click so that both the create and the update stamp of the new entry
        // come out as kLaterText.
        t.clock.Set(kLater);
        QString generated;
        const QString opened = WithDialog(main, "mnuEditNewPassword", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New Password"));
            // The expire-days box stays disabled until chkExpire is checked; the next checks
            // confirm that checking it enables the box.
            QVERIFY(!Find<QLineEdit>(dialog, "txtExpireDays")->isEnabled());
            // Leading and trailing spaces are typed on purpose; the entry is looked up on disk as
            // "New entry", showing that the stored description is trimmed.
            Type(dialog, "txtDescription", QStringLiteral("  New entry "));
            Type(dialog, "txtUsername", QStringLiteral("me"));
            // The generated text is read back from the password box so it can be compared with
            // what reaches the disk.
            Find<QPushButton>(dialog, "cmdGenerate")->click();
            generated = Find<QLineEdit>(dialog, "txtPassword")->text();
            Type(dialog, "txtURL", QStringLiteral("www.example.net"));
            Type(dialog, "txtEmail", QStringLiteral("me@example.net"));
            Find<QCheckBox>(dialog, "chkExpire")->setChecked(true);
            QVERIFY(Find<QLineEdit>(dialog, "txtExpireDays")->isEnabled());
            // The leading space is trimmed, so the stored interval is "30".
            Type(dialog, "txtExpireDays", QStringLiteral(" 30"));
            // Days till expiration, not the interval, sets the date: 5 days from kLater's
            // 2005-03-08 gives 2005-03-13 on disk.
            Type(dialog, "txtDaysTillExpiration", QStringLiteral("5"));
            // A line feed and a no-break space: on disk they become CR LF and the single byte A0,
            // as the comments check below shows.
            Find<QPlainTextEdit>(dialog, "memComments")
                ->setPlainText(QStringLiteral("line one\nline\u00A0two"));
            ClickOK(dialog);
        });
        QCOMPARE(opened, QStringLiteral("frmNewPassword"));
        // The generator's defaults: eight digits.
        QCOMPARE(generated.size(), 8);
        // Every character must be a decimal digit.
        QVERIFY(generated.toStdString().find_first_not_of("0123456789") == std::string::npos);

        const DiskView disk = t.Disk();
        const DiskPassword* added = disk.Password("New entry");
        QVERIFY(added);
        QCOMPARE(added->group, std::string("Work"));
        QCOMPARE(added->username, std::string("me"));
        QCOMPARE(added->password, generated.toStdString());
        QCOMPARE(added->url, std::string("www.example.net"));
        QCOMPARE(added->expirationDate, std::string("2005-03-13"));
        QCOMPARE(added->expirationInterval, std::string("30"));
        // The stored comments use CR LF line ends and the single-byte A0 for the no-break space.
        QCOMPARE(added->comments, std::string("line one\r\nline\xA0two"));
        QCOMPARE(added->createDate, std::string(kLaterText));
        QCOMPARE(added->lastUpdated, std::string(kLaterText));
        // The total kept in the file counts the new entry.
        QCOMPARE(disk.totalPasswords, std::string("6"));
        // The list now shows Work's three earlier rows plus the new one.
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie", "New entry"}));
        // The sixth column reads from the days typed in the dialog, counted from kLater.
        QCOMPARE(t.Row("New entry")->text(5), QStringLiteral("Expires in 5 Days"));
        QVERIFY(t.session.dataChanged);
        // A successful save shows no message box.
        QVERIFY(t.recorded.boxes.boxes.empty());
        // Closing the dialog stores its position in the options file, exactly once under
        // frmNewPasswordLeft.
        QVERIFY(t.install.OptionsLines().filter(QStringLiteral("frmNewPasswordLeft=")).size() == 1);
    }

    // Each row fills a new password dialog and expects either acceptance, if message is empty, or
    // one error box whose text contains message, with focus moved to the box named in focus.
    void passwordChecks_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("interval");  // "-": the box stays unchecked
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QString>("focus");
        const QString noDescription = "You must provide a description for the password.";
        const QString badInterval =
            "The number of days that a password can be set to expire for must be a valid number "
            "greater than zero.";
        const QString badDays =
            "The days till expiration must be a valid number greater than zero.";
        // Only spaces count as no description, since the check works on trimmed text.
        QTest::newRow("blank description") << "   "
                                           << "-"
                                           << "" << noDescription << "txtDescription";
        QTest::newRow("interval 0") << "x"
                                    << "0"
                                    << "5" << badInterval << "txtExpireDays";
        QTest::newRow("interval -5") << "x"
                                     << "-5"
                                     << "5" << badInterval << "txtExpireDays";
        QTest::newRow("interval abc") << "x"
                                      << "abc"
                                      << "5" << badInterval << "txtExpireDays";
        // An empty interval is rejected like zero or text.
        QTest::newRow("interval empty") << "x"
                                        << ""
                                        << "5" << badInterval << "txtExpireDays";
        QTest::newRow("days 0") << "x"
                                << "30"
                                << "0" << badDays << "txtDaysTillExpiration";
        // Text in the days box that starts as a letter is rejected.
        QTest::newRow("days x") << "x"
                                << "30"
                                << "x1" << badDays << "txtDaysTillExpiration";
        // 999 is longer than the three characters these boxes take when typed, yet set directly it
        // is accepted; the expected date is 999 days after the fixture clock's 2005-03-07, which
        // is 2007-12-01.
        QTest::newRow("999 days") << "x"
                                  << "999"
                                  << "999"
                                  << ""
                                  << "";
        // U+03A9 has no byte in Windows-1252, so the description is refused with focus on the
        // description box.
        QTest::newRow("a character that cannot be stored") << "x \u03A9"
                                                           << "-"
                                                           << ""
                                                           << "cannot be stored"
                                                           << "txtDescription";
    }
    // Runs one data row; a rejected entry must leave the dialog open, show exactly one error box,
    // move focus and leave the file byte for byte as before.
    void passwordChecks() {
        QFETCH(QString, description);
        QFETCH(QString, interval);
        QFETCH(QString, days);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        // The file's bytes before the dialog, compared with the bytes after a rejection to prove
        // nothing was written.
        const QByteArray before = t.FileBytes();
        bool stayedOpen = false;
        QString focused;
        WithDialog(main, "mnuEditNewPassword", [&](QWidget* dialog) {
            Type(dialog, "txtDescription", description);
            if (interval != "-") {
                Find<QCheckBox>(dialog, "chkExpire")->setChecked(true);
                Type(dialog, "txtExpireDays", interval);
                Type(dialog, "txtDaysTillExpiration", days);
            }
            ClickOK(dialog);
            // Read inside the callback, where the dialog is still reachable, right after the OK
            // click has run its checks.
            stayedOpen = dialog->isVisible();
            if (dialog->focusWidget()) focused = dialog->focusWidget()->objectName();
        });
        if (message.isEmpty()) {
            QVERIFY(!stayedOpen);
            QVERIFY(t.recorded.boxes.boxes.empty());
            // Only the "999 days" row reaches here, so the saved entry "x" carries the date 999
            // days on.
            QCOMPARE(t.Disk().Password("x")->expirationDate, std::string("2007-12-01"));
            return;
        }
        QVERIFY(stayedOpen);
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
        QVERIFY2(t.recorded.boxes.Last().text.contains(message),
                 qPrintable(t.recorded.boxes.Last().text));
        QCOMPARE(focused, focus);
        QCOMPARE(t.FileBytes(), before);
    }

    // The short boxes take three typed characters, yet show a longer number
    // whole: cutting it would move the expiration date on the next save.
    void theShortBoxesLimitTypingOnly() {
        // An extra entry expiring far away so its days till expiration need more than three
        // digits.
        FixtureFile file = SampleFile();
        file.passwords.push_back({1, "Far away", "2010-01-01"});
        MainFixture t;
        ui::TfrmMain& main = t.Show(file);
        SelectPassword(t, QStringLiteral("Personal"), QStringLiteral("Far away"));
        WithDialog(main, "mnuEditEditPassword", [&](QWidget* dialog) {
            auto* days = Find<QLineEdit>(dialog, "txtDaysTillExpiration");
            // 1761 is the day count from 2005-03-07 to 2010-01-01, shown whole even though typing
            // is limited to three characters.
            QCOMPARE(days->text(), QStringLiteral("1761"));
            auto* interval = Find<QLineEdit>(dialog, "txtExpireDays");
            interval->clear();
            // Four typed keys; the fourth is dropped, leaving "123".
            QTest::keyClicks(interval, QStringLiteral("1234"));
            QCOMPARE(interval->text(), QStringLiteral("123"));
            // The description changes so that OK has something to save.
            Type(dialog, "txtDescription", QStringLiteral("Far away, renamed"));
            ClickOK(dialog);
        });
        const DiskView disk = t.Disk();
        QVERIFY(disk.Password("Far away, renamed"));
        // The days box was left untouched, so the date stays 2010-01-01; cutting 1761 to three
        // digits would have moved it.
        QCOMPARE(disk.Password("Far away, renamed")->expirationDate, std::string("2010-01-01"));
        // The interval takes the three typed digits.
        QCOMPARE(disk.Password("Far away, renamed")->expirationInterval, std::string("123"));
    }

    void modifyingAnExpiredPassword() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        SelectPassword(t, QStringLiteral("Cards"), QStringLiteral("Card"));
        const QByteArray before = t.FileBytes();
        // At kLater the stored expiry of "Card" lies four days back, so its days box opens at -4.
        t.clock.Set(kLater);  // one day on: "Card" expired four days ago

        // OK on the untouched dialog writes nothing.
        WithDialog(main, "mnuEditEditPassword", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Modify Password"));
            QCOMPARE(Find<QLineEdit>(dialog, "txtDaysTillExpiration")->text(),
                     QStringLiteral("-4"));
            QVERIFY(Find<QCheckBox>(dialog, "chkExpire")->isChecked());
            QCOMPARE(Find<QLineEdit>(dialog, "txtExpireDays")->text(), QStringLiteral("30"));
            QCOMPARE(Find<QLabel>(dialog, "lblCreated")->text(),
                     QStringLiteral("Created: 2005-03-07 9:05:02 PM"));
            ClickOK(dialog);
            QVERIFY(!dialog->isVisible());
        });
        // The file is unchanged and the session is not marked changed, since no field differs from
        // what was loaded.
        QCOMPARE(t.FileBytes(), before);
        QVERIFY(!t.session.dataChanged);

        // A change needs a positive number of days first.
        WithDialog(main, "mnuEditEditPassword", [&](QWidget* dialog) {
            // Once a field changes, the -4 left in the days box fails the positive-number check,
            // so the dialog stays open with an error box.
            Type(dialog, "txtDescription", QStringLiteral("Card (new)"));
            ClickOK(dialog);
            QVERIFY(dialog->isVisible());
            QVERIFY(t.recorded.boxes.Last().text.startsWith(QStringLiteral("The days till")));
            // 5 days from 2005-03-08 gives the expiry 2005-03-13 checked below.
            Type(dialog, "txtDaysTillExpiration", QStringLiteral("5"));
            ClickOK(dialog);
            QVERIFY(!dialog->isVisible());
        });
        const DiskView disk = t.Disk();
        const DiskPassword* card = disk.Password("Card (new)");
        QVERIFY(card);
        QCOMPARE(card->expirationDate, std::string("2005-03-13"));
        // The update stamp moves to kLater while the create stamp is kept.
        QCOMPARE(card->lastUpdated, std::string(kLaterText));
        QCOMPARE(card->createDate, std::string("2005-03-07 9:05:02 PM"));
        // The stored ID still matches the row's, so the entry was changed in place, not replaced
        // by a new one.
        QCOMPARE(card->storedID, t.Row("Card (new)")->StoredPasswordID());
        // The row changed in place and lost its expired mark.
        QCOMPARE(t.Column(5), QStringList{"Expires in 5 Days"});
        QVERIFY(!t.Row("Card (new)")->Expired());
        QVERIFY(t.Row("Card (new)")->isSelected());
        // The comments pane still shows the selected entry's comment after the change.
        QCOMPARE(main.reComments->toPlainText(), QStringLiteral("A comment"));
        QVERIFY(t.session.dataChanged);
    }

    // The stored username of "alpha" is already "Carol"; typing "Carol " differs untrimmed, so it
    // counts as a change and gets a new update stamp, yet trimming stores the same name.
    void changesAreComparedUntrimmedAndStoredTrimmed() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        SelectPassword(t, QStringLiteral("Work"), QStringLiteral("alpha"));
        t.clock.Set(kLater);
        WithDialog(main, "mnuEditEditPassword", [&](QWidget* dialog) {
            Type(dialog, "txtUsername", QStringLiteral("Carol "));
            ClickOK(dialog);
        });
        const DiskView disk = t.Disk();
        QCOMPARE(disk.Password("alpha")->username, std::string("Carol"));
        QCOMPARE(disk.Password("alpha")->lastUpdated, std::string(kLaterText));
    }

    void uncheckingTheExpiryEmptiesBothValues() {
        MainFixture t;
        // Passwords hidden, so the rows show stored texts instead of plain values.
        t.options.Write(options::kShowPasswords, false);
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        t.SelectRows({t.Column().first()});
        // The ID is taken before the dialog so the changed entry can be found on disk whatever its
        // description shows.
        const std::string id = main.lvPasswords->FirstSelectedRow()->StoredPasswordID();
        WithDialog(main, "mnuEditEditPassword", [&](QWidget* dialog) {
            Find<QCheckBox>(dialog, "chkExpire")->setChecked(false);
            // Unchecking disables the interval box again.
            QVERIFY(!Find<QLineEdit>(dialog, "txtExpireDays")->isEnabled());
            ClickOK(dialog);
        });
        const DiskView disk = t.Disk();
        const auto changed = std::find_if(disk.passwords.begin(), disk.passwords.end(),
                                          [&](const DiskPassword& p) { return p.storedID == id; });
        QVERIFY(changed != disk.passwords.end());
        // Both the date and the interval are stored empty.
        QCOMPARE(changed->expirationDate, std::string());
        QCOMPARE(changed->expirationInterval, std::string());
        // Hidden values: the updated row shows stored texts, still in clear for none.
        QVERIFY(main.lvPasswords->FirstSelectedRow()->text(1) != QStringLiteral("Carol"));
        // With no expiry the sixth column is blank.
        QVERIFY(main.lvPasswords->FirstSelectedRow()->text(5).isEmpty());
    }

    // With "Banking" selected, a new top-level group lands at the top level, while a child goes
    // under Banking; each tree line is indented two spaces per level.
    void newGroups_data() {
        QTest::addColumn<bool>("child");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("top level")
            << false << QStringList{"Personal", "  Banking", "    Cards", "Savings", "Work"};
        QTest::newRow("child of the selected group")
            << true << QStringList{"Personal", "  Banking", "    Cards", "    Savings", "Work"};
    }
    void newGroups() {
        QFETCH(bool, child);
        QFETCH(QStringList, tree);
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Banking"));
        const QString opened = WithDialog(main, "mnuEditNewGroup", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New Password Group"));
            // The dialog opens with the top-level choice checked.
            QVERIFY(Find<QRadioButton>(dialog, "optTop")->isChecked());
            // OK with an empty name shows the error and keeps the dialog open, so the fill goes on
            // below.
            ClickOK(dialog);  // no name yet
            QCOMPARE(t.recorded.boxes.Last().text,
                     QStringLiteral("You must provide a name for the group."));
            // Surrounding spaces are trimmed; the group is stored as "Savings".
            Type(dialog, "txtGroup", QStringLiteral(" Savings "));
            Find<QRadioButton>(dialog, child ? "optChild" : "optTop")->setChecked(true);
            ClickOK(dialog);
        });
        QCOMPARE(opened, QStringLiteral("frmNewGroup"));
        const DiskView disk = t.Disk();
        QVERIFY(disk.Group("Savings"));
        // An empty parent name marks a top-level group.
        QCOMPARE(disk.Group("Savings")->parentName, child ? std::string("Banking") : "");
        QCOMPARE(disk.totalGroups, std::string("5"));
        QCOMPARE(disk.tree, tree);
        QCOMPARE(t.Tree(), tree);
        // The new group becomes the selection, and its password list is empty.
        QCOMPARE(t.Selected(), QStringLiteral("Savings"));
        QVERIFY(t.Column().isEmpty());
        // The status bar's third panel reports the new group count.
        QCOMPARE(main.StatusPanel(2)->text(), QStringLiteral("Groups: 5"));
        QVERIFY(t.session.dataChanged);
    }

    // Runs the group edit with names shown and with names hidden.
    void modifyingAGroup_data() {
        QTest::addColumn<bool>("namesShown");
        QTest::newRow("names shown") << true;
        QTest::newRow("names hidden") << false;
    }
    void modifyingAGroup() {
        QFETCH(bool, namesShown);
        MainFixture t;
        t.options.Write(options::kShowPasswords, namesShown);
        t.options.Write(options::kShowGroupNames, namesShown);
        ui::TfrmMain& main = t.Show();
        // When names are hidden, tree captions are the stored field texts, so each caption is
        // decrypted to find "Work" among the first four positions.
        for (int position = 0; position < 4; ++position) {
            main.SelectGroupAt(position);
            const std::string caption = t.Selected().toStdString();
            if ((namesShown ? caption : t.session.cipher.DecryptField(caption)) == "Work") break;
        }
        t.clock.Set(kLater);
        WithDialog(main, "mnuEditEditGroup", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Modify Group"));
            // The dialog shows the plain name even when the tree hides it.
            QCOMPARE(Find<QLineEdit>(dialog, "txtGroup")->text(), QStringLiteral("Work"));
            QCOMPARE(Find<QLabel>(dialog, "lblUpdated")->text(),
                     QStringLiteral("Last Updated: 2005-03-07 9:05:02 PM"));
            // The spaces are trimmed, so disk holds "Office".
            Type(dialog, "txtGroup", QStringLiteral(" Office "));
            ClickOK(dialog);
        });
        const DiskView disk = t.Disk();
        QVERIFY(disk.Group("Office"));
        QCOMPARE(disk.Group("Office")->lastUpdated, std::string(kLaterText));
        if (namesShown) {
            QCOMPARE(t.Tree(), disk.tree);
            QCOMPARE(t.Selected(), QStringLiteral("Office"));
        } else {
            // With names hidden the selected caption is the stored text, which must decrypt to the
            // new name.
            QCOMPARE(t.session.cipher.DecryptField(t.Selected().toStdString()),
                     std::string("Office"));
        }
    }

    // Each window with the help context number its F1 key must record.
    void dialogsRememberTheirPlaceAndOpenTheirHelp_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("help");
        QTest::newRow("new group") << "mnuEditNewGroup"
                                   << "frmNewGroup" << 6;
        QTest::newRow("modify group") << "mnuEditEditGroup"
                                      << "frmModifyGroup" << 7;
        QTest::newRow("new password") << "mnuEditNewPassword"
                                      << "frmNewPassword" << 9;
        QTest::newRow("modify password") << "mnuEditEditPassword"
                                         << "frmModifyPassword" << 10;
    }
    void dialogsRememberTheirPlaceAndOpenTheirHelp() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(int, help);
        MainFixture t;
        // Saved positions loaded before startup; the dialog must open at 40, 30.
        t.options.WriteInteger((window + "Left").toStdString(), 40);
        t.options.WriteInteger((window + "Top").toStdString(), 30);
        ui::TfrmMain& main = t.Show();
        // A password is selected so both modify commands have something to open.
        SelectPassword(t, QStringLiteral("Work"), QStringLiteral("alpha"));
        QPoint shownAt;
        const QString opened =
            WithDialog(main, command.toLatin1().constData(), [&](QWidget* dialog) {
                shownAt = dialog->frameGeometry().topLeft();
                // F1 goes to the focused control, or the dialog when none has focus, and must
                // record exactly that window's help context.
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
                // Moved before closing so the saved position can be checked.
                dialog->move(70, 80);
                // Escape closes the dialog; the new position is stored even though nothing was
                // accepted.
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog,
                                Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            });
        QCOMPARE(opened, window);
        QCOMPARE(shownAt, QPoint(40, 30));
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{help});
        QVERIFY(t.install.OptionsLines().contains(window + "Left=70"));
        QVERIFY(t.install.OptionsLines().contains(window + "Top=80"));
    }

    // Each command with the box to change so OK tries to save, the cause text expected after the
    // first blank line, and the routine named at the end.
    void saveFailuresAreReportedAndKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("routine");
        QTest::newRow("modify password")
            << "mnuEditEditPassword"
            << "txtDescription"
            << "There was a problem saving the modified password to the data file. Possible "
               "Causes:\r\n\r\n- The data file is read-only or locked by another application\r\n"
               "- The path to the data file has changed"
            << "[Error occurred in: frmModifyPassword.cmdOKClick - Error Position: 3]";
        QTest::newRow("modify group")
            << "mnuEditEditGroup"
            << "txtGroup"
            << "There was a problem saving the group info to the data file. Possible "
               "Causes:\r\n\r\n- The data file is read-only"
            << "[Error occurred in: frmModifyGroup.cmdOKClick - Error Position: 3]";
        QTest::newRow("new password")
            << "mnuEditNewPassword"
            << "txtDescription"
            << "Contact Halvern about this error if necessary."
            << "[Error occurred in: frmNewPassword.cmdOKClick - Error Position: 2]";
    }
    void saveFailuresAreReportedAndKeepTheDialogOpen() {
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QString, cause);
        QFETCH(QString, routine);
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        SelectPassword(t, QStringLiteral("Work"), QStringLiteral("alpha"));
        const QByteArray before = t.FileBytes();
        // Points the records at a file in a folder that does not exist, so the save cannot write.
        t.session.records.SetDataFilePath(t.install.AlternateFolder() +
                                          QStringLiteral("gone/Alice.tv"));
        bool stayedOpen = false;
        WithDialog(main, command.toLatin1().constData(), [&](QWidget* dialog) {
            // Any change is enough to make OK save.
            Type(dialog, box.toLatin1().constData(), QStringLiteral("Changed"));
            ClickOK(dialog);
            stayedOpen = dialog->isVisible();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const QString text = t.recorded.boxes.Last().text;
        // The box begins with the write failure and ends with the routine name, with the cause
        // between.
        QVERIFY2(text.startsWith(QStringLiteral("An error has occurred: Cannot write the file")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\r\n\r\n") + cause), qPrintable(text));
        QVERIFY2(text.endsWith(routine), qPrintable(text));
        // The real data file was never touched.
        QCOMPARE(t.FileBytes(), before);
    }

    // Another program rewrote the data file after the sign-on: the new
    // password does not overwrite it but goes to a conflict file beside it,
    // and the box names both files.
    void aFileChangedByAnotherProgramIsLeftAsItIs() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        // Content that differs from what was read at sign-on, standing for another program's
        // rewrite.
        const QByteArray others = t.FileBytes() + "\r\n";
        {
            QFile file(t.DataPath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The inner block closes the file before the dialog runs, so the later save finds the
            // rewritten content on disk.
            QCOMPARE(file.write(others), others.size());
        }
        WithDialog(main, "mnuEditNewPassword", [&](QWidget* dialog) {
            Type(dialog, "txtDescription", QStringLiteral("Added meanwhile"));
            ClickOK(dialog);
        });

        // The rewritten file is left exactly as the other program wrote it.
        QCOMPARE(t.FileBytes(), others);
        const QDir folder(t.install.AlternateFolder());
        // Exactly one conflict file must match this pattern beside the data file.
        const QStringList conflicts = folder.entryList({QStringLiteral("Alice (conflict *).tv")});
        QCOMPARE(conflicts.size(), 1);
        const QString conflict = folder.filePath(conflicts.front());
        // The conflict file is read with the fixture's file settings and must hold the new entry.
        QVERIFY(ReadDisk(conflict, t.file).Password("Added meanwhile"));
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const QString text = t.recorded.boxes.Last().text;
        const QString data = QDir::toNativeSeparators(t.DataPath());
        // The box names both files in native form, the changed one and the conflict file.
        QVERIFY2(text.startsWith("An error has occurred: \"" + data +
                                 "\" was changed by another program since Tolvane read it. Your "
                                 "changes were saved to \"" +
                                 QDir::toNativeSeparators(conflict) + "\"; \"" + data +
                                 "\" was left as it is."),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(
                     "[Error occurred in: frmNewPassword.cmdOKClick - Error Position: 2]")),
                 qPrintable(text));
    }

    // The command-line tool reads a store edited through these windows exactly
    // as the window test's own reader does.
    void theEditedStoreReadsTheSameWithTheCommandLineTool() {
        const QString cli = QStringLiteral(TOLVANE_BIN_DIR "/tolvane-cli");
        // Skipped rather than failed when the command-line tool is not built.
        if (!QFile::exists(cli)) QSKIP("tolvane-cli is not built");
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        WithDialog(main, "mnuEditNewGroup", [&](QWidget* dialog) {
            // é and € must end up as the Windows-1252 bytes E9 and 80 on disk, as checked below.
            Type(dialog, "txtGroup", QStringLiteral("Caf\u00E9 \u20AC"));
            Find<QRadioButton>(dialog, "optChild")->setChecked(true);
            ClickOK(dialog);
        });
        WithDialog(main, "mnuEditNewPassword", [&](QWidget* dialog) {
            Type(dialog, "txtDescription", QStringLiteral("Espresso"));
            Find<QPlainTextEdit>(dialog, "memComments")->setPlainText(QStringLiteral("a\nb"));
            ClickOK(dialog);
        });
        SelectPassword(t, QStringLiteral("Work"), QStringLiteral("alpha"));
        WithDialog(main, "mnuEditEditPassword", [&](QWidget* dialog) {
            Type(dialog, "txtPassword", QStringLiteral("n\u00E9w"));
            ClickOK(dialog);
        });

        QProcess process;
        process.start(cli, {QStringLiteral("dump"), t.DataPath()});
        // The master password goes in on standard input, ended by a line feed; closing the channel
        // lets the tool see the end of input.
        process.write(QByteArray::fromStdString(t.file.masterPassword) + "\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        // The tool's standard output is parsed as one JSON object holding groups and passwords.
        const QJsonObject dump = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        const DiskView disk = t.Disk();
        const QJsonArray groups = dump.value(QStringLiteral("groups")).toArray();
        const QJsonArray passwords = dump.value(QStringLiteral("passwords")).toArray();
        QCOMPARE(groups.size(), qsizetype(disk.groups.size()));
        QCOMPARE(passwords.size(), qsizetype(disk.passwords.size()));
        // Disk fields hold Windows-1252 bytes, so they are turned into text before being compared
        // with the JSON strings.
        const auto text = [](const std::string& bytes) { return Cp1252ToQString(bytes); };
        // Compared index by index, so the tool must list groups and passwords in the same order as
        // the test's reader.
        for (qsizetype i = 0; i < groups.size(); ++i) {
            QCOMPARE(groups[i].toObject().value(QStringLiteral("GroupName")).toString(),
                     text(disk.groups[i].name));
        }
        for (qsizetype i = 0; i < passwords.size(); ++i) {
            const QJsonObject p = passwords[i].toObject();
            QCOMPARE(p.value(QStringLiteral("Description")).toString(),
                     text(disk.passwords[i].description));
            QCOMPARE(p.value(QStringLiteral("Password")).toString(),
                     text(disk.passwords[i].password));
            QCOMPARE(p.value(QStringLiteral("Comments")).toString(),
                     text(disk.passwords[i].comments));
        }
        QCOMPARE(disk.Group("Caf\xE9 \x80")->parentName, std::string("Work"));
        QCOMPARE(disk.Password("Espresso")->group, std::string("Caf\xE9 \x80"));
        QCOMPARE(disk.Password("alpha")->password, std::string("n\xE9w"));
        // The dumped total counts the password added through the dialog.
        QCOMPARE(dump.value(QStringLiteral("TotalPasswords")).toInt(), 6);
    }
};

QTEST_MAIN(RecordDialogsTest)
#include "record_dialogs_test.moc"
