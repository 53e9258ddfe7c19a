// The New User dialog: new data files with each cipher, opened from the logon
// window, its checks and failures, and the folder it names.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/logon_window.h"
#include "app/new_user_dialog.h"
#include "app/session/session_state.h"
#include "crypto/field_cipher.h"
#include "data_file_fixture.h"
#include "settings/options_file.h"
#include "ui_test_support.h"

using namespace tolvane;
using namespace tolvane::test;
using tolvane::app::TfrmLogon;
using tolvane::app::TfrmNewUser;

namespace {

// Members are built in the order written: the clock before the session that takes it, and the
// install before the options file that takes its options path.
struct Scratch {
    ScratchInstall install;
    RecordingServices recorded;
    FixedClock clock{kToday};
    Session session{clock};
    OptionsFile options{install.OptionsPath()};

    // The session's program and documents folders point into the scratch install, so created files
    // land there and the tests can read them back.
    Scratch() {
        session.programFolder = install.ProgramFolder();
        session.documentsDataFolder = install.DocumentsDataFolder();
    }
    // The dialog is shown before it is returned; the pointer owns it, so it closes when the test
    // ends.
    std::unique_ptr<TfrmNewUser> Dialog(DataFolderChoice choice, const QString& alternate) {
        auto dialog =
            std::make_unique<TfrmNewUser>(session, recorded.Services(), choice, alternate);
        dialog->show();
        return dialog;
    }
    // Always uses the alternate folder, so a test can look in that folder for what was or was not
    // written.
    std::unique_ptr<TfrmNewUser> Filled(const QString& user, const QString& password,
                                        const QString& verify) {
        auto dialog = Dialog(DataFolderChoice::Alternate, install.AlternateFolder());
        dialog->txtUsername->setText(user);
        dialog->txtPassword->setText(password);
        dialog->txtVerify->setText(verify);
        return dialog;
    }
};

}  // namespace

class NewUserDialogTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // Through the logon window, as a user would: create, then log on at once.
    void createdUserLogsOnWithEitherCipher_data() {
        // The cipher name also forms the radio button's object name, such as optBlowfish.
        QTest::addColumn<QString>("cipher");
        QTest::newRow("Blowfish") << "Blowfish";
        QTest::newRow("Diamond2") << "Diamond2";
    }
    void createdUserLogsOnWithEitherCipher() {
        QFETCH(QString, cipher);
        Scratch t;
        TfrmLogon logon(t.session, t.options, t.recorded.Services());
        logon.show();
        logon.txtUsername->setText(QStringLiteral("Someone else"));

        bool filled = false;
        // The modal opened by New is answered here; filled proves the handler ran before the logon
        // window goes on.
        AnswerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmNewUser*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->lblPath->text(), QStringLiteral("Local My Documents Folder"));
            QVERIFY(dialog->optBlowfish->isChecked());
            dialog->txtUsername->setText(QStringLiteral("Alice"));
            // Password and verify differ only by spaces before and after, yet creation succeeds
            // and the later logon with the plain password is accepted.
            dialog->txtPassword->setText(QStringLiteral(" correct horse"));
            dialog->txtVerify->setText(QStringLiteral("correct horse  "));
            dialog->findChild<QRadioButton*>(QStringLiteral("opt") + cipher)->setChecked(true);
            dialog->cmdCreate->click();
            filled = true;
        });
        logon.cmdNew->click();
        QVERIFY(filled);
        // Creating a user shows no message and does not log on: the session keeps no master
        // password and no keyed cipher.
        QVERIFY(t.recorded.boxes.boxes.empty());
        QVERIFY(t.session.masterPassword.empty());
        QVERIFY(!t.session.cipher.SessionKeyed());
        QVERIFY(t.session.cipher.SessionCipherName().empty());

        // The logon window offers the documents folder, as the path label showed, so the file is
        // the username with .tv there.
        const QString path = t.install.DocumentsDataFolder() + QStringLiteral("Alice.tv");
        const std::vector<std::string> lines = ReadLines(path);
        QVERIFY(lines.size() >= 20);
        QCOMPARE(lines[0], std::string("[General]"));
        QCOMPARE(lines[1], std::string("FileFormatVersion=4.01"));
        QCOMPARE(lines[2], "Encryption=" + cipher.toStdString());
        QCOMPARE(std::count(lines.begin(), lines.end(), "--- Beg Group Info ---"), 1);
        // The logon window's username is left as typed before New, not replaced by the new user.
        QCOMPARE(logon.txtUsername->text(), QStringLiteral("Someone else"));

        logon.txtUsername->setText(QStringLiteral("Alice"));
        logon.txtPassword->setText(QStringLiteral("correct horse"));
        logon.cmdLogon->click();
        QCOMPARE(logon.result(), int(QDialog::Accepted));
    }

    void checksStopTheCommand_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The focus column names the field that must hold focus after the error box.
        QTest::newRow("blank user") << "  "
                                    << "pw"
                                    << "pw"
                                    << "You must enter a username."
                                    << "txtUsername";
        QTest::newRow("star in user")
            << "a*b"
            << "pw"
            << "pw"
            << "The username may not contain any of the following characters:\r\\/:*?<>|\""
            << "txtUsername";
        QTest::newRow("blank password") << "Alice"
                                        << " "
                                        << " "
                                        << "You must enter a password."
                                        << "txtPassword";
        QTest::newRow("mismatch") << "Alice"
                                  << "pw"
                                  << "pW"
                                  << "The password and verify password do not match"
                                  << "txtVerify";
        // A password holding a character that cannot be stored is refused; the test only checks
        // that the message names its code point.
        QTest::newRow("unstorable") << "Alice"
                                    << "pw \u4e2d"
                                    << "pw \u4e2d"
                                    << "U+4E2D"
                                    << "txtPassword";
    }
    void checksStopTheCommand() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, verify);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Scratch t;
        auto dialog = t.Filled(user, password, verify);
        // The dialog is made the active window so that focusWidget reports the field the dialog
        // focuses after the error.
        QApplication::setActiveWindow(dialog.get());
        dialog->cmdCreate->click();
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
        if (focus == "txtPassword" && message.startsWith("U+")) {
            QVERIFY(t.recorded.boxes.Last().text.contains(message));
        } else {
            QCOMPARE(t.recorded.boxes.Last().text, message);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(dialog->isVisible());
        // After any failed check the alternate folder holds no file at all.
        QVERIFY(QDir(t.install.AlternateFolder()).entryList(QDir::Files).isEmpty());
    }

    void existingFileIsNeverReplaced() {
        Scratch t;
        auto first =
            t.Filled(QStringLiteral("Alice"), QStringLiteral("one"), QStringLiteral("one"));
        first->cmdCreate->click();
        const QString path = t.install.AlternateFolder() + QStringLiteral("Alice.tv");
        const std::vector<std::string> before = ReadLines(path);

        auto second =
            t.Filled(QStringLiteral("Alice"), QStringLiteral("two"), QStringLiteral("two"));
        // Creating the same user in the same folder is refused with a message naming the full
        // path, and the first file's lines stay unchanged.
        second->cmdCreate->click();
        QCOMPARE(t.recorded.boxes.Last().text,
                 QStringLiteral("A password file already exists with the username 'Alice' in ") +
                     path +
                     QStringLiteral(". Please select a different username or change the data file "
                                    "path to a different folder."));
        QVERIFY(second->isVisible());
        QCOMPARE(ReadLines(path), before);

        // The same name in another folder is a different user.
        auto elsewhere = t.Dialog(DataFolderChoice::ProgramFolder, QString());
        elsewhere->txtUsername->setText(QStringLiteral("Alice"));
        elsewhere->txtPassword->setText(QStringLiteral("two"));
        elsewhere->txtVerify->setText(QStringLiteral("two"));
        elsewhere->cmdCreate->click();
        QVERIFY(QFile::exists(t.install.ProgramFolder() + QStringLiteral("Alice.tv")));
    }

    void blowfishRefusesALongPasswordAndKeepsNothing() {
        Scratch t;
        // A 57-character password, with the cipher left at its default, is refused in a box titled
        // Tolvane rather than Tolvane Error.
        const QString longPassword(57, QChar(u'p'));
        auto dialog = t.Filled(QStringLiteral("Alice"), longPassword, longPassword);
        dialog->cmdCreate->click();
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane"));
        QVERIFY(dialog->isVisible());
        // The refusal leaves no master password, no keyed cipher and no file behind.
        QVERIFY(t.session.masterPassword.empty());
        QVERIFY(!t.session.cipher.SessionKeyed());
        QVERIFY(!QFile::exists(t.install.AlternateFolder() + QStringLiteral("Alice.tv")));
    }

    void pathLabelNamesTheFolder_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("expected");
        // The number is cast to DataFolderChoice; documents shows fixed text, alternate shows the
        // path as typed, and program is replaced by the install's program folder at run time.
        QTest::newRow("documents") << 1 << "Local My Documents Folder";
        QTest::newRow("alternate, as typed") << 2 << "/media/stick";
        QTest::newRow("program folder") << 3 << "program";
    }
    void pathLabelNamesTheFolder() {
        QFETCH(int, choice);
        QFETCH(QString, expected);
        Scratch t;
        auto dialog =
            t.Dialog(static_cast<DataFolderChoice>(choice), QStringLiteral("/media/stick"));
        if (expected == "program") expected = t.install.ProgramFolder();
        QCOMPARE(dialog->lblPath->text(), expected);
        // Every folder choice opens the dialog at the same fixed size and title.
        QCOMPARE(dialog->size(), QSize(265, 231));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New User"));
    }

    void f1OpensHelpAtTheNewUserTopic() {
        Scratch t;
        auto dialog = t.Dialog(DataFolderChoice::Documents, QString());
        QApplication::setActiveWindow(dialog.get());
        // The dialog must be active before the key click so that F1 reaches the password field;
        // help then opens at context 4.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog->txtPassword, Qt::Key_F1);
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{4});
    }
};

QTEST_MAIN(NewUserDialogTest)
#include "new_user_dialog_test.moc"
