// The Expired Passwords dialog on real data files: the list, the selected
// password's details, renewing one (checked on disk and in the main window)
// and the dialog with nothing expired.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/expiration_dialog.h"
#include "ui/password_list_row.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Collects each item's text in row order, so a comparison checks both which passwords are listed
// and their order.
QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
    return lines;
}

// Opens the dialog from the View menu and runs check on it while it is shown.
void WithDialog(ui::TfrmMain& main, const std::function<void(ui::TfrmExpire&)>& check) {
    // A failed QVERIFY inside the lambda only returns from the lambda. If the modal is not a
    // TfrmExpire, ran is never set, and the check after the trigger fails the test instead of
    // passing silently.
    bool ran = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ui::TfrmExpire*>(modal);
        QVERIFY(dialog);
        ran = true;
        check(*dialog);
        // Accepting closes the dialog so control comes back to the test. The answer is armed
        // before the menu action because that action is what opens the dialog.
        dialog->accept();
    });
    main.Action(QStringLiteral("mnuViewExpired"))->trigger();
    QVERIFY(ran);
}

}  // namespace

class ExpiredPasswordsTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // Interval 30 from today; the old password is shown in clear although the
    // main window hides passwords.
    void renewingGivesTodayPlusTheInterval() {
        MainFixture t;
        t.options.Write(options::kShowPasswords, false);
        FixtureFile file = SampleFile();
        // Expires 2005-03-08, the day after today, so it is not among the two expired passwords
        // counted below.
        file.passwords.push_back({0, "Tomorrow", "2005-03-08"});
        ui::TfrmMain& main = t.Show(file);
        t.Click(QStringLiteral("Banking"));
        QCOMPARE(main.ExpiredCount(), 2);

        WithDialog(main, [&](ui::TfrmExpire& dialog) {
            QCOMPARE(Lines(*dialog.lstPasswords), QStringList({"Bank", "Card"}));
            QCOMPARE(dialog.lblLocation->text(), QStringLiteral("Banking"));
            QCOMPARE(dialog.lblOldPassword->text(), QStringLiteral("secret"));
            QVERIFY(!dialog.lblSave->isVisible());
            // The blanks around the text are dropped on save; the disk check below expects "n3w
            // pass". Typing any text is what makes the Save label appear.
            dialog.txtNewPassword->setText(QStringLiteral("  n3w pass "));
            QVERIFY(dialog.lblSave->isVisible());
            // Saving renews Bank: it leaves the list, Card becomes the shown entry with its own
            // location, and the field is cleared for the next renewal.
            QTest::mouseClick(dialog.lblSave, Qt::LeftButton);

            QCOMPARE(Lines(*dialog.lstPasswords), QStringList{"Card"});
            QCOMPARE(dialog.lblLocation->text(), QStringLiteral("Cards"));
            QVERIFY(dialog.txtNewPassword->text().isEmpty());
            QVERIFY(!dialog.lblSave->isVisible());
            // The main window already shows the renewal.
            QCOMPARE(main.ExpiredCount(), 1);
        });
        // Read back from the data file on disk, independently of the window, so the renewal is
        // proven to be written.
        const DiskView disk = t.Disk();
        const DiskPassword* bank = disk.Password("Bank");
        QVERIFY(bank);
        QVERIFY(t.recorded.boxes.boxes.empty());
        // Today is 2005-03-07; adding the interval of 30 gives 7 + 30 = 37 March, which is 6
        // April.
        QCOMPARE(bank->expirationDate, std::string("2005-04-06"));
        QCOMPARE(bank->password, std::string("n3w pass"));
        // Card was not renewed and keeps its past date, so it stays expired.
        QCOMPARE(disk.Password("Card")->expirationDate, std::string("2005-03-04"));
        QVERIFY(t.session.dataChanged);
    }

    void theGenerateButtonFillsTheNewPassword() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        WithDialog(main, [&](ui::TfrmExpire& dialog) {
            // Generate only fills the field. Nothing reaches the file until Save is clicked, so
            // Bank keeps the fixture's default password.
            QTest::mouseClick(dialog.cmdGenerate, Qt::LeftButton);
            QVERIFY(!dialog.txtNewPassword->text().isEmpty());
            QVERIFY(dialog.lblSave->isVisible());
        });
        QCOMPARE(t.Disk().Password("Bank")->password, std::string("secret"));  // not saved
    }

    void withNothingExpiredOnlyOKIsOffered() {
        MainFixture t;
        FixtureFile file;
        file.groups = {{"Work", -1}};
        // "later" expires after today and "never" has no date, so the list stays empty and every
        // control but OK is off.
        file.passwords = {{0, "later", "2005-03-08"}, {0, "never", ""}};
        ui::TfrmMain& main = t.Show(file);
        WithDialog(main, [&](ui::TfrmExpire& dialog) {
            QCOMPARE(dialog.lstPasswords->count(), 0);
            QVERIFY(!dialog.lstPasswords->isEnabled());
            QVERIFY(!dialog.txtNewPassword->isEnabled());
            QVERIFY(!dialog.cmdGenerate->isEnabled());
            QVERIFY(dialog.lblLocation->text().isEmpty());
            QVERIFY(dialog.cmdOK->isEnabled());
        });
    }
};

QTEST_MAIN(ExpiredPasswordsTest)
#include "expired_passwords_test.moc"
