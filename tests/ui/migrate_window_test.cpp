// The migration of a version 3.0 account through the Help menu and the
// migrate dialog, on a real data file and a settings store of the test's own:
// the passwords as they reach the disk, a wrong password that changes
// nothing, and the message when there is no old data.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <string>
#include <vector>

#include "crypto/field_cipher.h"
#include "main_fixture.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

template <typename Control>
Control* Find(QWidget* dialog, const char* name) {
    auto* control = dialog->findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return control;
}

// Writes user's account as version 3.0 kept it in the user's settings store:
// every value but the count and the intervals encrypted with Diamond2 under
// the old master password.
void WriteOldAccount(const QString& user, const std::string& password) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Halvern"),
                       QStringLiteral("Tolvane"));
    settings.clear();
    settings.setValue(QStringLiteral("Options/Width"), 3);
    FieldCipher cipher;
    cipher.SetSecondKey("Diamond2", password);
    const auto e = [&](std::string_view plain) {
        return QString::fromStdString(cipher.EncryptFieldSecond(plain, "Diamond2"));
    };
    settings.beginGroup(user);
    settings.setValue(QStringLiteral("MainPassword"), e(user.toStdString()));
    settings.setValue(QStringLiteral("TotalPasswords"), QStringLiteral("2"));
    settings.setValue(QStringLiteral("System1"), e("Router"));
    settings.setValue(QStringLiteral("Username1"), e("admin"));
    settings.setValue(QStringLiteral("Password1"), e("r0uter"));
    settings.setValue(QStringLiteral("Expiration1"), QStringLiteral("30"));
    settings.setValue(QStringLiteral("Comments1"), e("in the hall"));
    settings.setValue(QStringLiteral("System2"), e("Mail"));
    settings.setValue(QStringLiteral("Username2"), e("ann"));
    settings.setValue(QStringLiteral("Password2"), e("m4il"));
    settings.setValue(QStringLiteral("Comments2"), e(""));
    settings.endGroup();
}

// Opens the migrate dialog, types password, picks option and presses OK;
// returns whether the dialog was still open afterwards.
bool Migrate(MainFixture& t, const QString& password, const char* option, QString* user = nullptr) {
    bool stillOpen = true;
    AnswerNextModal([&](QWidget* dialog) {
        if (user) *user = Find<QComboBox>(dialog, "cboUsername")->currentText();
        Find<QRadioButton>(dialog, option)->setChecked(true);
        Find<QLineEdit>(dialog, "txtPassword")->setText(password);
        Find<QPushButton>(dialog, "cmdOK")->click();
        stillOpen = dialog->isVisible();
        if (stillOpen) Find<QPushButton>(dialog, "cmdCancel")->click();
    });
    t.main->Action(QStringLiteral("mnuHelpMigrate"))->trigger();
    return stillOpen;
}

}  // namespace

class MigrateWindowTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;
    QTemporaryDir userSettings_;

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings_.path());
    }

    void init() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Halvern"),
                  QStringLiteral("Tolvane"))
            .clear();
    }

    // Into a new group, after a wrong password that changed nothing.
    void migratesIntoANewGroup() {
        WriteOldAccount(QStringLiteral("ann"), "old pw");
        MainFixture t;
        t.Show();
        const QByteArray before = t.FileBytes();
        QString user;
        QVERIFY(Migrate(t, QStringLiteral("wrong"), "optFolder", &user));
        QCOMPARE(user, QStringLiteral("ann"));
        QCOMPARE(t.recorded.boxes.Last().text,
                 QStringLiteral("The password you entered is incorrect."));
        QCOMPARE(t.FileBytes(), before);

        QVERIFY(!Migrate(t, QStringLiteral(" old pw "), "optFolder"));
        const DiskView disk = t.Disk();
        QCOMPARE(disk.PasswordsOf("Tolvane 3.0 Migration"), (QStringList{"Router", "Mail"}));
        const DiskPassword* router = disk.Password("Router");
        QCOMPARE(router->username, std::string("admin"));
        QCOMPARE(router->password, std::string("r0uter"));
        QCOMPARE(router->comments, std::string("in the hall"));
        QCOMPARE(router->expirationInterval, std::string("30"));
        QVERIFY(router->expirationDate.rfind("2005-04-06", 0) == 0);
        QCOMPARE(disk.Password("Mail")->expirationDate, std::string());
        QCOMPARE(disk.totalPasswords, std::string("7"));
        QVERIFY(t.Tree().contains(QStringLiteral("Tolvane 3.0 Migration")));
        QCOMPARE(t.recorded.boxes.boxes.size(), size_t(1));
        QVERIFY(t.session.dataChanged);
    }

    // Into the selected group, which the list then shows.
    void migratesIntoTheSelectedGroup() {
        WriteOldAccount(QStringLiteral("ann"), "old pw");
        MainFixture t;
        t.Show();
        t.Click(QStringLiteral("Cards"));
        QVERIFY(!Migrate(t, QStringLiteral("old pw"), "optCurrent"));
        QCOMPARE(t.Disk().PasswordsOf("Cards"), (QStringList{"Card", "Router", "Mail"}));
        QCOMPARE(t.Column(), (QStringList{"Card", "Mail", "Router"}));
    }

    // Without old accounts there is no dialog. With an empty tree there is no
    // selected group to migrate into, so only a new group is offered. F1 opens
    // the help.
    void noOldDataAndHelp() {
        MainFixture t;
        t.Show(FixtureFile{});
        t.recorded.boxes.boxes.clear();  // what an empty file shows at start
        t.main->Action(QStringLiteral("mnuHelpMigrate"))->trigger();
        QCOMPARE(t.recorded.boxes.boxes.size(), size_t(1));
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
        QCOMPARE(t.recorded.boxes.Last().text,
                 QStringLiteral("No Tolvane 3.0 data could be found in the Windows registry to "
                                "migrate."));

        WriteOldAccount(QStringLiteral("ann"), "old pw");
        bool onlyNewGroup = false;
        AnswerNextModal([&](QWidget* dialog) {
            onlyNewGroup = !Find<QRadioButton>(dialog, "optCurrent")->isEnabled() &&
                           Find<QRadioButton>(dialog, "optFolder")->isChecked();
            QTest::keyClick(dialog, Qt::Key_F1);
            Find<QPushButton>(dialog, "cmdCancel")->click();
        });
        t.main->Action(QStringLiteral("mnuHelpMigrate"))->trigger();
        QVERIFY(onlyNewGroup);
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{24});
    }
};

QTEST_MAIN(MigrateWindowTest)
#include "migrate_window_test.moc"
