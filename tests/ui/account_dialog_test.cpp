// The Account Properties dialog driven through the real window on a real data
// file: the facts it shows, changes of cipher and password as they land on
// disk and as the command-line tool's logon check sees them, a change the
// cipher refuses leaving file and session untouched, the checks of Update,
// cut passwords surviving a change of key, and the password boxes wiped when
// the dialog closes.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "crypto/field_cipher.h"
#include "main_fixture.h"
#include "ui/box_wipe.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

constexpr char kOld[] = "correct horse";

template <typename Control>
Control* Find(QWidget* dialog, const char* name) {
    auto* control = dialog->findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return control;
}

// Opens the dialog with F10's command and lets act work on it; returns whether
// a dialog named frmAccount opened.
bool WithAccountDialog(MainFixture& t, const std::function<void(QWidget*)>& act) {
    bool opened = false;
    AnswerNextModal([&](QWidget* dialog) {
        opened = dialog->objectName() == QStringLiteral("frmAccount");
        act(dialog);
    });
    t.main->Action(QStringLiteral("mnuFileProperties"))->trigger();
    return opened;
}

void Fill(QWidget* dialog, const QString& old, const QString& password, const QString& verify) {
    Find<QLineEdit>(dialog, "txtOld")->setText(old);
    Find<QLineEdit>(dialog, "txtPassword")->setText(password);
    Find<QLineEdit>(dialog, "txtVerify")->setText(verify);
}

// Changes the account through the dialog; the cipher is picked by its option.
void ChangeAccount(MainFixture& t, const QString& old, const QString& password,
                   const char* cipher) {
    const bool opened = WithAccountDialog(t, [&](QWidget* dialog) {
        Fill(dialog, old, password, password);
        Find<QRadioButton>(dialog, cipher)->setChecked(true);
        Find<QPushButton>(dialog, "cmdUpdate")->click();
    });
    QVERIFY(opened);
}

// The decrypted content of a data file, without the stored identifiers,
// whose encrypted form changes with the key.
QStringList Content(const DiskView& disk) {
    QStringList content;
    for (const DiskGroup& g : disk.groups) {
        content << QString::fromStdString(g.name + "|" + g.parentName + "|" + g.lastUpdated);
    }
    for (const DiskPassword& p : disk.passwords) {
        content << QString::fromStdString(p.group + "|" + p.description + "|" + p.username + "|" +
                                          p.password + "|" + p.url + "|" + p.email + "|" +
                                          p.expirationDate + "|" + p.expirationInterval + "|" +
                                          p.comments + "|" + p.createDate + "|" + p.lastUpdated);
    }
    content << QString::fromStdString(disk.totalGroups + "/" + disk.totalPasswords);
    return content;
}

// The values of every encrypted line of a data file.
QStringList EncryptedValues(const QString& path) {
    static const QRegularExpression encrypted(QStringLiteral(
        "^(GroupID|ParentGroupID|GroupName|CreateDate|LastUpdated|PasswordID|Description|"
        "Username|Password|URL|Email|ExpirationDate|ExpirationInterval|Comments)=(.*)$"));
    QStringList values;
    for (const std::string& line : ReadLines(path)) {
        const QRegularExpressionMatch match = encrypted.match(QString::fromStdString(line));
        if (match.hasMatch()) values << match.captured(2);
    }
    return values;
}

QString HeaderValue(const QString& path, const std::string& key) {
    for (const std::string& line : ReadLines(path)) {
        if (line.starts_with(key + "=")) return QString::fromStdString(line.substr(key.size() + 1));
    }
    return {};
}

// tolvane-cli's logon check of the file with this password: 0 accepted,
// 3 wrong password; -1 when the tool is not built.
int CliCheck(const QString& path, const QString& password) {
    const QString cli = QStringLiteral(TOLVANE_BIN_DIR "/tolvane-cli");
    if (!QFile::exists(cli)) return -1;
    QProcess process;
    process.start(cli, {QStringLiteral("check"), path});
    process.write(password.toLatin1() + "\n");
    process.closeWriteChannel();
    if (!process.waitForFinished(20000)) return -2;
    return process.exitCode();
}

}  // namespace

class AccountDialogTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(QStringLiteral(TOLVANE_BIN_DIR "/tolvane-cli")),
                 "build tolvane-cli first: the changed files are checked with it");
    }

    // Title, the Information section for either cipher, the option that
    // matches the file, tab order, F1 and Escape.
    void theDialogDescribesTheDataFile() {
        for (const char* cipher : {"Blowfish", "Diamond2"}) {
            MainFixture t;
            FixtureFile file = SampleFile();
            file.cipher = cipher;
            t.Show(file);
            QFile data(t.DataPath());
            QVERIFY(data.open(QIODevice::ReadWrite));
            QVERIFY(data.setFileTime(QDateTime(QDate(2024, 2, 29), QTime(13, 7, 5)),
                                     QFileDevice::FileModificationTime));
            data.close();
            const double kilobytes = QFileInfo(t.DataPath()).size() / 1024.0;

            const bool opened = WithAccountDialog(t, [&](QWidget* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Account Properties for: Alice"));
                QCOMPARE(Find<QLabel>(dialog, "lblEncryption")->text(),
                         QString::fromLatin1(cipher));
                QCOMPARE(Find<QLabel>(dialog, "lblGroups")->text(), QStringLiteral("4"));
                QCOMPARE(Find<QLabel>(dialog, "lblPasswords")->text(), QStringLiteral("5"));
                QCOMPARE(Find<QLabel>(dialog, "lblWrite")->text(),
                         QStringLiteral("2024-02-29 1:07:05 PM"));
                // "#.##" KB: no leading zero, at most two decimals, no trailing zero.
                const QString size = Find<QLabel>(dialog, "lblDatabase")->text();
                const QRegularExpressionMatch number =
                    QRegularExpression(QStringLiteral("^([1-9][0-9]*)?(\\.[0-9]?[1-9])? KB$"))
                        .match(size);
                QVERIFY2(number.hasMatch(), qPrintable(size));
                QVERIFY2(qAbs(size.chopped(3).toDouble() - kilobytes) <= 0.005, qPrintable(size));
                QCOMPARE(Find<QRadioButton>(dialog, "optBlowfish")->isChecked(),
                         std::string_view(cipher) == "Blowfish");
                QCOMPARE(Find<QRadioButton>(dialog, "optDiamond2")->isChecked(),
                         std::string_view(cipher) == "Diamond2");

                QStringList order;
                QWidget* first = Find<QLineEdit>(dialog, "txtOld");
                QWidget* w = first;
                do {
                    if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
                    w = w->nextInFocusChain();
                } while (w != first && order.size() < 20);
                QCOMPARE(order, QStringList({"txtOld", "txtPassword", "txtVerify", "optBlowfish",
                                             "optDiamond2", "cmdUpdate", "cmdClose"}));

                QTest::keyClick(Find<QLineEdit>(dialog, "txtPassword"), Qt::Key_F1);
                QCOMPARE(t.recorded.help.contexts, std::vector<int>{17});
                QVERIFY(dialog->isVisible());
                QTest::keyClick(dialog, Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            });
            QVERIFY(opened);
            QVERIFY(t.recorded.boxes.boxes.empty());
        }
    }

    // Blowfish to Diamond2 and back with the same password, then a new
    // password: each time every value is in the new cipher's form, the
    // content is unchanged, the logon check follows the new key and the tree
    // shows its first group selected.
    void changesReencryptTheFileUnderTheNewKey() {
        MainFixture t;
        t.Show();
        const QByteArray original = t.FileBytes();
        const QStringList content = Content(t.Disk());
        const QString digest = HeaderValue(t.DataPath(), "MasterPassword");

        t.Click(QStringLiteral("Work"));
        ChangeAccount(t, QStringLiteral(" correct horse "), QString::fromLatin1(kOld),
                      "optDiamond2");
        QVERIFY(t.recorded.boxes.boxes.empty());
        QCOMPARE(HeaderValue(t.DataPath(), "Encryption"), QStringLiteral("Diamond2"));
        QCOMPARE(HeaderValue(t.DataPath(), "MasterPassword"), digest);
        const QRegularExpression diamondText(
            QStringLiteral("^[2-9A-HJ-NP-Za-km-z~#%&*+\\-]{43,}\\.$"));
        const QStringList values = EncryptedValues(t.DataPath());
        QCOMPARE(values.size(), 4 * 5 + 5 * 12);
        for (const QString& value : values) {
            QVERIFY2(diamondText.match(value).hasMatch(), qPrintable(value));
        }
        t.file.cipher = "Diamond2";
        QCOMPARE(Content(t.Disk()), content);
        QCOMPARE(CliCheck(t.DataPath(), QString::fromLatin1(kOld)), 0);
        QCOMPARE(t.Selected(), QStringLiteral("Personal"));
        QCOMPARE(t.main->StatusPanel(1)->text(),
                 QStringLiteral("Passwords in the Selected Group: 0"));
        QCOMPARE(t.session.cipher.SessionCipherName(), std::string("Diamond2"));
        QVERIFY(t.session.dataChanged);

        // Equal values encrypt to equal texts, so the way back gives the file
        // we started from, byte for byte.
        t.Click(QStringLiteral("Banking"));
        ChangeAccount(t, QString::fromLatin1(kOld), QString::fromLatin1(kOld), "optBlowfish");
        QCOMPARE(t.FileBytes(), original);
        QCOMPARE(t.Selected(), QStringLiteral("Personal"));

        ChangeAccount(t, QString::fromLatin1(kOld), QStringLiteral("battery staple"),
                      "optBlowfish");
        QVERIFY(t.recorded.boxes.boxes.empty());
        QCOMPARE(HeaderValue(t.DataPath(), "Encryption"), QStringLiteral("Blowfish"));
        t.file.cipher = "Blowfish";
        t.file.masterPassword = "battery staple";
        QCOMPARE(Content(t.Disk()), content);
        QCOMPARE(CliCheck(t.DataPath(), QStringLiteral("battery staple")), 0);
        QCOMPARE(CliCheck(t.DataPath(), QString::fromLatin1(kOld)), 3);
        // The window works on under the new key.
        t.Click(QStringLiteral("Work"));
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
    }

    // While the values are re-encrypted the dialog is disabled under the busy
    // cursor and the progress window shows; afterwards all of it is undone.
    // The look is taken when the re-encryption first lets events run.
    void theDialogWaitsUnderTheProgressWindow() {
        MainFixture t;
        t.Show();
        bool seen = false;
        bool dialogEnabled = true;
        bool busy = false;
        QString message;
        QWidget* account = nullptr;
        const bool opened = WithAccountDialog(t, [&](QWidget* dialog) {
            account = dialog;
            Fill(dialog, QString::fromLatin1(kOld), QStringLiteral("new"), QStringLiteral("new"));
            QTimer::singleShot(0, dialog, [&] {
                seen = true;
                dialogEnabled = account->isEnabled();
                busy = QApplication::overrideCursor() &&
                       QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (window->objectName() == QStringLiteral("frmProgress") &&
                        window->isVisible()) {
                        message = Find<QLabel>(window, "lblMessage")->text();
                    }
                }
            });
            Find<QPushButton>(dialog, "cmdUpdate")->click();
        });
        QVERIFY(opened);
        QVERIFY(seen);
        QVERIFY(!dialogEnabled);
        QVERIFY(busy);
        QCOMPARE(message, QStringLiteral("Re-encrypting data..."));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(CliCheck(t.DataPath(), QStringLiteral("new")), 0);
    }

    // Blowfish takes keys of at most 56 bytes: the change fails at its second
    // step, the file stays as it was and the session keeps the old key.
    void aKeyTheCipherRefusesChangesNothing() {
        MainFixture t;
        t.Show();
        const QByteArray before = t.FileBytes();
        t.Click(QStringLiteral("Work"));
        const QString tooLong(57, QLatin1Char('k'));
        bool closed = false;
        const bool opened = WithAccountDialog(t, [&](QWidget* dialog) {
            Fill(dialog, QString::fromLatin1(kOld), tooLong, tooLong);
            Find<QPushButton>(dialog, "cmdUpdate")->click();
            closed = !dialog->isVisible();
        });
        QVERIFY(opened);
        QVERIFY(closed);
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const RecordedBox& box = t.recorded.boxes.Last();
        QCOMPARE(box.title, QStringLiteral("Tolvane Error"));
        QVERIFY2(box.text.startsWith(QStringLiteral(
                     "An error has occurred: Blowfish: Key must be between 1 and 56 bytes")),
                 qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral(
                     "[Error occurred in: Global.AlterAccount - Error Position: 2]")),
                 qPrintable(box.text));
        QCOMPARE(t.FileBytes(), before);
        QCOMPARE(t.session.masterPassword, std::string(kOld));
        QCOMPARE(t.session.cipher.SessionCipherName(), std::string("Blowfish"));
        QVERIFY(!t.session.dataChanged);
        // Still readable and writable under the old key.
        t.Click(QStringLiteral("Work"));
        QCOMPARE(t.Column(), QStringList({"alpha", "Bravo", "charlie"}));
        ChangeAccount(t, QString::fromLatin1(kOld), QStringLiteral("short"), "optBlowfish");
        QCOMPARE(CliCheck(t.DataPath(), QStringLiteral("short")), 0);
    }

    // Each refusal names its box, focuses it and leaves every box's text and
    // the file as they were.
    void updateRefusesBadInputAndKeepsTheBoxes() {
        struct Case {
            const char* old;
            const char* password;
            const char* verify;
            const char* message;
            const char* focus;
        };
        const Case cases[] = {
            {"correct hors", "new one", "new one", "The old password you entered is incorrect.",
             "txtOld"},
            {kOld, "   ", "", "You must enter a password.", "txtPassword"},
            {kOld, "new one", "New one", "The password and verify password do not match",
             "txtVerify"},
        };
        MainFixture t;
        t.Show();
        const QByteArray before = t.FileBytes();
        for (const Case& c : cases) {
            t.recorded.boxes.boxes.clear();
            bool stayedOpen = false;
            const bool opened = WithAccountDialog(t, [&](QWidget* dialog) {
                Fill(dialog, c.old, c.password, c.verify);
                Find<QLineEdit>(dialog, "txtOld")->setFocus();
                Find<QPushButton>(dialog, "cmdUpdate")->click();
                stayedOpen = dialog->isVisible();
                QCOMPARE(dialog->focusWidget(),
                         static_cast<QWidget*>(Find<QLineEdit>(dialog, c.focus)));
                QCOMPARE(Find<QLineEdit>(dialog, "txtOld")->text(), QString::fromLatin1(c.old));
                QCOMPARE(Find<QLineEdit>(dialog, "txtPassword")->text(),
                         QString::fromLatin1(c.password));
                QCOMPARE(Find<QLineEdit>(dialog, "txtVerify")->text(),
                         QString::fromLatin1(c.verify));
                Find<QPushButton>(dialog, "cmdClose")->click();
            });
            QVERIFY(opened);
            QVERIFY2(stayedOpen, c.message);
            QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
            QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
            QCOMPARE(t.recorded.boxes.Last().text, QString::fromLatin1(c.message));
            QCOMPARE(t.FileBytes(), before);
        }
    }

    // A password cut before the change is pasted after it readable under the
    // new key, not as texts of the old one.
    void cutPasswordsSurviveAChangeOfKey() {
        MainFixture t;
        ui::TfrmMain& main = t.Show();
        t.Click(QStringLiteral("Work"));
        main.lvPasswords->setFocus();
        t.SelectRows({"alpha"});
        main.Action(QStringLiteral("mnuEditCut"))->trigger();
        QVERIFY(main.Action(QStringLiteral("mnuEditPaste"))->isEnabled());

        ChangeAccount(t, QString::fromLatin1(kOld), QStringLiteral("battery staple"),
                      "optDiamond2");
        t.Click(QStringLiteral("Cards"));
        main.Action(QStringLiteral("mnuEditPaste"))->trigger();

        t.file.cipher = "Diamond2";
        t.file.masterPassword = "battery staple";
        const DiskView disk = t.Disk();
        QCOMPARE(disk.PasswordsOf("Cards"), QStringList({"Card", "alpha"}));
        const DiskPassword* pasted = disk.Password("alpha");
        QVERIFY(pasted);
        QCOMPARE(pasted->username, std::string("Carol"));
        QCOMPARE(pasted->password, std::string("zz"));
        QCOMPARE(pasted->comments, std::string("alpha notes"));
        QCOMPARE(pasted->expirationDate, std::string("2005-03-17"));
    }

    // Closing wipes the three boxes, however the dialog closes.
    void closingEmptiesThePasswordBoxes() {
        MainFixture t;
        t.Show();
        for (const char* close : {"escape", "cmdClose"}) {
            const bool opened = WithAccountDialog(t, [&](QWidget* dialog) {
                for (const char* box : {"txtOld", "txtPassword", "txtVerify"}) {
                    QTest::keyClicks(Find<QLineEdit>(dialog, box), QStringLiteral("typed"));
                }
                if (std::string_view(close) == "escape") {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                } else {
                    Find<QPushButton>(dialog, close)->click();
                }
                QVERIFY(!dialog->isVisible());
                for (const char* box : {"txtOld", "txtPassword", "txtVerify"}) {
                    QVERIFY2(Find<QLineEdit>(dialog, box)->text().isEmpty(), box);
                }
            });
            QVERIFY(opened);
        }
    }

    // The wipe overwrites the buffer the box typed into, and never a copy
    // that another holder still uses.
    void wipingABoxOverwritesItsOwnBufferOnly() {
        QLineEdit box;
        box.setEchoMode(QLineEdit::Password);
        QTest::keyClicks(&box, QStringLiteral("hunter2"));
        QVERIFY(ui::WipeBox(box));
        QVERIFY(box.text().isEmpty());

        QTest::keyClicks(&box, QStringLiteral("hunter3"));
        const QString held = box.text();
        QVERIFY(!ui::WipeBox(box));
        QVERIFY(box.text().isEmpty());
        QCOMPARE(held, QStringLiteral("hunter3"));

        box.setText(QStringLiteral("literal"));
        QVERIFY(!ui::WipeBox(box));
        QVERIFY(!ui::WipeBox(box));
    }
};

QTEST_MAIN(AccountDialogTest)
#include "account_dialog_test.moc"
