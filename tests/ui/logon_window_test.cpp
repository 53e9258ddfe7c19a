// The logon window on real files: successful and failed logons with their
// messages, the three data-file folders, the collapsed and expanded layouts,
// what is remembered at close, and the one-time move of old settings.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/logon_window.h"
#include "app/program_folders.h"
#include "app/session/session_state.h"
#include "crypto/field_cipher.h"
#include "data_file_fixture.h"
#include "settings/options_file.h"
#include "ui_test_support.h"

using namespace tolvane;
using namespace tolvane::test;
using tolvane::app::TfrmLogon;

namespace {

// Every logon case writes this data file for Alice, under the Blowfish cipher and the master
// password "correct horse".
const FixtureFile kAlice{"Blowfish", "correct horse", {{"My Passwords", -1}}, {}, "0", true};

// One scratch installation with a session and its options file.
struct Scratch {
    ScratchInstall install;
    RecordingServices recorded;
    // The fixed time of day, 12:34:56.789, is what the seed test derives its expected value from.
    FixedClock clock{kToday, DateTimeParts{2005, 3, 7, 12, 34, 56, 789}};
    // Members are built in declaration order, so the clock exists before the session that keeps it
    // and the install before the options file at its path.
    Session session{clock};
    OptionsFile options{install.OptionsPath()};

    Scratch() {
        // Pointing the session at the scratch folders keeps every folder choice inside the
        // temporary installation.
        session.programFolder = install.ProgramFolder();
        session.documentsDataFolder = install.DocumentsDataFolder();
    }
    std::unique_ptr<TfrmLogon> Window() {
        auto window = std::make_unique<TfrmLogon>(session, options, recorded.Services());
        // The window is shown so that visibility, geometry and focus checks work on it.
        window->show();
        return window;
    }
    // A window set to the alternate folder with the boxes filled in.
    std::unique_ptr<TfrmLogon> Filled(const QString& user, const QString& password) {
        auto window = Window();
        // Choosing the alternate folder makes the data file the alternate folder followed by the
        // user name and ".tv", which AlicePath matches.
        window->optAlternate->setChecked(true);
        window->txtAlternatePath->setText(install.AlternateFolder());
        window->txtUsername->setText(user);
        window->txtPassword->setText(password);
        return window;
    }
    // The name is appended without a separator, so AlternateFolder must already end in one.
    QString AlicePath() const { return install.AlternateFolder() + QStringLiteral("Alice.tv"); }
};

// Rewrites Alice's file into the 4.00 layout. The version line becomes 4.00, and the
// MasterPassword line becomes a MasterUsername line holding the given encrypted name.
// rfind(prefix, 0) == 0 is a prefix test.
std::vector<std::string> LegacyLines(const std::string& encryptedUser) {
    std::vector<std::string> lines = FixtureLines(kAlice);
    for (std::string& line : lines) {
        if (line.rfind("FileFormatVersion=", 0) == 0) line = "FileFormatVersion=4.00";
        if (line.rfind("MasterPassword=", 0) == 0) line = "MasterUsername=" + encryptedUser;
    }
    return lines;
}

// The name is encrypted with Alice's cipher and master password. A 4.00 file built from "Bob"
// therefore decrypts under the right password but names another user.
std::string EncryptedUserName(const std::string& name) {
    FieldCipher cipher;
    cipher.SetSessionCipherName(kAlice.cipher);
    cipher.SetSessionKey(kAlice.cipher, kAlice.masterPassword);
    return cipher.EncryptField(name);
}

void WriteLines(const QString& path, const std::vector<std::string>& lines) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Lines end in CRLF. The QFile closes when the function returns, so the file is complete
    // before a window reads it.
    for (const std::string& line : lines) file.write(QByteArray::fromStdString(line + "\r\n"));
}

}  // namespace

class LogonWindowTest : public QObject {
    Q_OBJECT
private:
    // Holds the system-wide settings store in a sandbox for the whole test object, which the
    // old-settings case writes into.
    SystemSettingsSandbox systemSettings_;

private slots:
    void initTestCase() {
        // The machine-wide settings store of the old version, kept out of /etc.
    }

    void successfulLogonFillsTheSessionAndRemembersTheChoices() {
        Scratch t;
        WriteFixture(t.AlicePath(), kAlice);
        // The password carries blanks and a tab around it, which the logon must trim.
        auto window = t.Filled(QStringLiteral("Alice"), QStringLiteral("  correct horse \t"));
        // Expanding before logging on is what makes AdvancedLogon=1 get saved.
        window->cmdAdvanced->click();
        window->cmdLogon->click();

        QVERIFY(t.recorded.boxes.boxes.empty());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(t.session.userName, std::string("Alice"));
        QCOMPARE(t.session.masterPassword, std::string("correct horse"));
        QCOMPARE(t.session.dataFilePath, t.AlicePath());
        // A successful logon is expected to fill in the names and the path but leave the cipher
        // without a name or a key.
        QVERIFY(t.session.cipher.SessionCipherName().empty());
        QVERIFY(!t.session.cipher.SessionKeyed());
        const QStringList options = t.install.OptionsLines();
        QVERIFY(options.contains(QStringLiteral("AdvancedLogon=1")));
        QVERIFY(options.contains(QStringLiteral("LastUsedUsername=Alice")));
        QVERIFY(options.contains(QStringLiteral("LastUsedDBPath=") + t.install.AlternateFolder()));
        // LastUsedDBOption=2 is the value stored for the alternate folder, matching the mapping
        // tested in storedFolderChoiceSelectsItsButton.
        QVERIFY(options.contains(QStringLiteral("LastUsedDBOption=2")));
    }

    // Each row gives the user and password to enter, the exact error text, and the box that should
    // get the focus afterwards.
    void boxChecksStopBeforeAnyFile_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank user") << "   "
                                    << "x"
                                    << "You must enter a username."
                                    << "txtUsername";
        QTest::newRow("colon") << "a:b"
                               << "x"
                               << "The username you entered is not valid."
                               << "txtUsername";
        QTest::newRow("quote") << "a\"b"
                               << "x"
                               << "The username you entered is not valid."
                               << "txtUsername";
        QTest::newRow("blank password") << "Alice"
                                        << "  \t "
                                        << "You must enter a password."
                                        << "txtPassword";
    }
    void boxChecksStopBeforeAnyFile() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Scratch t;
        auto window = t.Filled(user, password);
        // Activating the window lets QApplication::focusWidget report the box that the window
        // focuses after the error.
        QApplication::setActiveWindow(window.get());
        window->cmdLogon->click();
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
        QCOMPARE(t.recorded.boxes.Last().text, message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // An empty dataFilePath shows that the check stopped before any data file was looked for.
        QVERIFY(t.session.dataFilePath.isEmpty());
        QVERIFY(window->isVisible());
    }

    // Each row gives how the file is broken, the password, the error position expected in the
    // message's trailer, the cause paragraph, whether the password box is emptied, and the box to
    // be focused. An empty focus means focus is not checked. The Blowfish row uses a 57-character
    // password.
    void failedLogonsReportTheirPosition_data() {
        QTest::addColumn<QString>("file");  // how the data file is damaged
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("passwordCleared");
        QTest::addColumn<QString>("focus");
        const QString wrong =
            "The password you entered is invalid. Please retype the password and try again.";
        QTest::newRow("no file") << "none"
                                 << "correct horse" << 1
                                 << "The username you entered is incorrect or the password data "
                                    "file could not be found."
                                 << false << "txtUsername";
        QTest::newRow("no Encryption line")
            << "no encryption"
            << "correct horse" << 2
            << "The encryption type used by the data file could not be determined. The password "
               "data file may be corrupt."
            << false << "";
        QTest::newRow("Blowfish key over 56")
            << "good" << QString(57, QChar(u'k')) << 4
            << "Contact Halvern about this error if necessary." << false << "";
        QTest::newRow("4.00 file, other user")
            << "legacy of Bob"
            << "correct horse" << 7 << wrong << true << "txtPassword";
        QTest::newRow("wrong password") << "good"
                                        << "wrong horse" << 8 << wrong << true << "txtPassword";
    }
    void failedLogonsReportTheirPosition() {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(int, position);
        QFETCH(QString, cause);
        QFETCH(bool, passwordCleared);
        QFETCH(QString, focus);
        Scratch t;
        std::vector<std::string> lines = FixtureLines(kAlice);
        // std::erase removes every line equal to the Encryption line.
        if (file == "no encryption") std::erase(lines, "Encryption=Blowfish");
        if (file == "legacy of Bob") lines = LegacyLines(EncryptedUserName("Bob"));
        // The "none" row writes no file at all.
        if (file != "none") WriteLines(t.AlicePath(), lines);

        auto window = t.Filled(QStringLiteral("Alice"), password);
        QApplication::setActiveWindow(window.get());
        window->cmdLogon->click();

        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        const RecordedBox& box = t.recorded.boxes.Last();
        QCOMPARE(box.title, QStringLiteral("Tolvane Error"));
        QVERIFY2(box.text.startsWith(QStringLiteral("An error has occurred: ")),
                 qPrintable(box.text));
        // The cause has to appear as its own paragraph, with a blank CRLF line on each side.
        QVERIFY2(box.text.contains(QStringLiteral("\r\n\r\n") + cause + QStringLiteral("\r\n\r\n")),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith(
            QStringLiteral("[Error occurred in: frmLogon.cmdLogonClick - Error Position: %1]")
                .arg(position)));
        QCOMPARE(window->txtPassword->text().isEmpty(), passwordCleared);
        if (!focus.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(window->isVisible());
        QVERIFY(t.session.masterPassword.empty());
        QVERIFY(!t.session.cipher.SessionKeyed());
        // A 4.00 file naming another user must be left exactly as it was written.
        if (file == "legacy of Bob") QCOMPARE(ReadLines(t.AlicePath()), lines);
    }

    void rightPasswordAfterAWrongOneSignsOn() {
        Scratch t;
        WriteFixture(t.AlicePath(), kAlice);
        auto window = t.Filled(QStringLiteral("Alice"), QStringLiteral("wrong"));
        window->cmdLogon->click();
        window->txtPassword->setText(QStringLiteral("correct horse"));
        window->cmdLogon->click();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // Only the failed attempt raised a box, and the second click signs on in the same window.
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
    }

    // Logging on to a 4.00 file with the right password rewrites it. The version line becomes
    // 4.01, and the MasterUsername line is replaced by a MasterPassword digest. Every other line
    // stays as it was.
    void legacyFileIsUpgradedAtItsFirstLogon() {
        Scratch t;
        const std::vector<std::string> before = LegacyLines(EncryptedUserName("Alice"));
        WriteLines(t.AlicePath(), before);
        auto window = t.Filled(QStringLiteral("Alice"), QStringLiteral("correct horse"));
        window->cmdLogon->click();
        QCOMPARE(window->result(), int(QDialog::Accepted));

        std::vector<std::string> expected = before;
        // Indices 1 and 3 are the version line and the master line in FixtureLines' order.
        expected[1] = "FileFormatVersion=4.01";
        expected[3] = "MasterPassword=" + MasterPasswordDigest("correct horse");
        QCOMPARE(ReadLines(t.AlicePath()), expected);

        // The next logon takes the digest path.
        auto again = t.Filled(QStringLiteral("Alice"), QStringLiteral("correct horse"));
        again->cmdLogon->click();
        QCOMPARE(again->result(), int(QDialog::Accepted));
    }

    // Each row pairs a folder button with the scratch folder where the file is expected.
    void eachFolderChoiceFindsItsFile_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("folder");
        QTest::newRow("documents") << "optLocal"
                                   << "documents";
        QTest::newRow("program folder") << "optTolvane"
                                        << "program";
        QTest::newRow("alternate without separator") << "optAlternate"
                                                     << "alternate";
    }
    void eachFolderChoiceFindsItsFile() {
        QFETCH(QString, option);
        QFETCH(QString, folder);
        Scratch t;
        // The documents folder starts out missing, so the case can check that the logon creates
        // it.
        const QString where = folder == "documents" ? t.install.DocumentsDataFolder()
                              : folder == "program" ? t.install.ProgramFolder()
                                                    : t.install.AlternateFolder();
        if (folder == "documents") QVERIFY(!QDir(where).exists());

        auto window = t.Window();
        window->findChild<QRadioButton*>(option)->setChecked(true);
        QString alternate = t.install.AlternateFolder();
        // Chopping the trailing separator checks that the window adds one back for the alternate
        // folder. For the other two buttons the alternate text is ignored.
        alternate.chop(1);
        window->txtAlternatePath->setText(alternate);
        window->txtUsername->setText(QStringLiteral("Alice"));
        window->txtPassword->setText(QStringLiteral("correct horse"));
        // With no file present this first attempt fails, but it has already set dataFilePath.
        window->cmdLogon->click();
        // The documents data folder is made with its parents, though the file is missing.
        QCOMPARE(t.session.dataFilePath, where + QStringLiteral("Alice.tv"));
        QVERIFY(QDir(where).exists());

        // Once the file is written at the computed path, a retry in the same window succeeds.
        WriteFixture(where + QStringLiteral("Alice.tv"), kAlice);
        window->txtPassword->setText(QStringLiteral("correct horse"));
        window->cmdLogon->click();
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    void programFoldersEndInASeparator() {
        QCOMPARE(app::ProgramFolderPath(), QCoreApplication::applicationDirPath() + QChar(u'/'));
        const QString documents = app::DocumentsDataFolderPath();
        QVERIFY(documents.endsWith(QStringLiteral("/Tolvane Data/")));
        QVERIFY(!documents.contains(QStringLiteral("//")));
        // WithTrailingSeparator adds a '/' only when the path lacks one, so "/data" and "/data/"
        // both give "/data/".
        QCOMPARE(app::WithTrailingSeparator(QStringLiteral("/data")), QStringLiteral("/data/"));
        QCOMPARE(app::WithTrailingSeparator(QStringLiteral("/data/")), QStringLiteral("/data/"));
    }

    // Collapsed, the window measures 301 by 191, and the advanced controls sit below its bottom
    // edge with NoFocus, so Tab cannot reach them while they are off screen. Expanding grows it to
    // 301 by 303, moves the buttons to y 272, and gives those controls StrongFocus again.
    void collapsedAndExpandedLayouts() {
        Scratch t;
        auto window = t.Window();
        QVERIFY(!window->Expanded());
        QCOMPARE(window->size(), QSize(301, 191));
        QCOMPARE(window->cmdLogon->y(), 160);
        QCOMPARE(window->cmdAdvanced->text(), QStringLiteral(">>"));
        QVERIFY(!window->optLocal->isVisible());
        // Below the visible area and out of the tab order.
        QVERIFY(window->txtAlternatePath->y() >= window->height());
        QCOMPARE(window->txtAlternatePath->focusPolicy(), Qt::NoFocus);
        QCOMPARE(window->optTolvane->focusPolicy(), Qt::NoFocus);

        window->cmdAdvanced->click();
        QCOMPARE(window->size(), QSize(301, 303));
        QCOMPARE(window->cmdNew->y(), 272);
        QCOMPARE(window->cmdCancel->y(), 272);
        QCOMPARE(window->cmdAdvanced->text(), QStringLiteral("<<"));
        QVERIFY(window->optLocal->isVisible());
        QVERIFY(window->txtAlternatePath->geometry().bottom() < window->cmdNew->y());
        QCOMPARE(window->txtAlternatePath->focusPolicy(), Qt::StrongFocus);
    }

    void tabOrderFollowsTheControls() {
        Scratch t;
        // Stored AdvancedLogon=1 makes the window open expanded, so every control is in the focus
        // chain.
        t.options.Write(options::kAdvancedLogon, 1);
        auto window = t.Window();
        QVERIFY(window->Expanded());
        const QStringList expected = {"txtUsername",      "txtPassword", "cmdAdvanced",
                                      "optLocal",         "optTolvane",  "optAlternate",
                                      "txtAlternatePath", "cmdBrowse",   "cmdNew",
                                      "cmdLogon",         "cmdCancel"};
        QStringList chain;
        QWidget* widget = window->txtUsername;
        // The walk goes once round the focus chain from txtUsername. Only the listed names are
        // kept, so labels and other focusable parts do not affect the order. The do-while lets the
        // starting box be counted before the loop returns to it.
        do {
            if (expected.contains(widget->objectName())) chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != window->txtUsername);
        QCOMPARE(chain, expected);
    }

    // After expanding and then cancelling, AdvancedLogon is not written. Because SaveUsername is
    // set, the user name, the path and the folder choice (3 for the program folder) are still
    // saved. The next window opens collapsed with those values restored.
    void expandingThenCancellingIsNotRemembered() {
        Scratch t;
        t.options.Write(options::kSaveUsername, true);
        {
            auto window = t.Window();
            window->cmdAdvanced->click();
            window->optTolvane->setChecked(true);
            window->txtUsername->setText(QStringLiteral("Carol"));
            window->txtAlternatePath->setText(QStringLiteral("/media/stick"));
            window->cmdCancel->click();
            QCOMPARE(window->result(), int(QDialog::Rejected));
        }
        const QStringList options = t.install.OptionsLines();
        // Joining the lines tests for the key anywhere in the file, not only as a whole line.
        QVERIFY(!options.join(QChar(u'\n')).contains(QStringLiteral("AdvancedLogon")));
        QVERIFY(options.contains(QStringLiteral("LastUsedUsername=Carol")));
        QVERIFY(options.contains(QStringLiteral("LastUsedDBPath=/media/stick")));
        QVERIFY(options.contains(QStringLiteral("LastUsedDBOption=3")));

        auto next = t.Window();
        QVERIFY(!next->Expanded());
        QVERIFY(next->optTolvane->isChecked());
        QCOMPARE(next->txtUsername->text(), QStringLiteral("Carol"));
        QCOMPARE(next->txtAlternatePath->text(), QStringLiteral("/media/stick"));
        // A remembered user name puts the focus in the password box.
        QApplication::setActiveWindow(next.get());
        QVERIFY(QTest::qWaitForWindowActive(next.get()));
        QCOMPARE(QApplication::focusWidget(), next->txtPassword);
    }

    // The stored values 1, 2 and 3 select the documents, alternate and program-folder buttons. An
    // unknown value such as 7 falls back to alternate.
    void storedFolderChoiceSelectsItsButton_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("option");
        QTest::newRow("1") << 1 << "optLocal";
        QTest::newRow("2") << 2 << "optAlternate";
        QTest::newRow("3") << 3 << "optTolvane";
        QTest::newRow("7 means alternate") << 7 << "optAlternate";
    }
    void storedFolderChoiceSelectsItsButton() {
        QFETCH(int, stored);
        QFETCH(QString, option);
        Scratch t;
        t.options.Write(options::kLastUsedDBOption, stored);
        auto window = t.Window();
        QVERIFY(window->findChild<QRadioButton*>(option)->isChecked());
        const bool alternate = option == "optAlternate";
        // The path box and Browse are enabled only while the alternate button is checked, and they
        // follow later changes of button.
        QCOMPARE(window->txtAlternatePath->isEnabled(), alternate);
        QCOMPARE(window->cmdBrowse->isEnabled(), alternate);
        window->optAlternate->setChecked(true);
        QVERIFY(window->txtAlternatePath->isEnabled());
        window->optLocal->setChecked(true);
        QVERIFY(!window->cmdBrowse->isEnabled());
    }

    // The recording folder picker gives the answer it is set to. No answer, as when the dialog is
    // cancelled, leaves the path alone, while a chosen folder replaces it. Both calls start from
    // "/start".
    void browseStartsAtThePathAndTakesTheChoice() {
        Scratch t;
        auto window = t.Window();
        window->optAlternate->setChecked(true);
        window->txtAlternatePath->setText(QStringLiteral("/start"));
        t.recorded.folders.answer = std::nullopt;
        window->cmdBrowse->click();
        QCOMPARE(window->txtAlternatePath->text(), QStringLiteral("/start"));
        t.recorded.folders.answer = QStringLiteral("/chosen");
        window->cmdBrowse->click();
        QCOMPARE(t.recorded.folders.startFolders, QStringList({"/start", "/start"}));
        QCOMPARE(window->txtAlternatePath->text(), QStringLiteral("/chosen"));
    }

    void newUserNeedsAnAlternateFolderFirst() {
        Scratch t;
        auto window = t.Window();
        QApplication::setActiveWindow(window.get());
        window->optAlternate->setChecked(true);
        window->txtAlternatePath->clear();
        // With an empty alternate path, New refuses and puts the focus in the path box.
        window->cmdNew->click();
        QCOMPARE(t.recorded.boxes.Last().text,
                 QStringLiteral("You must first select an alternate password data file folder."));
        QCOMPARE(QApplication::focusWidget(), window->txtAlternatePath);
    }

    void f1OpensHelpAtTheLogonTopic() {
        Scratch t;
        auto window = t.Window();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // F1 opens help context 5, and the key is not typed into the user name box.
        QTest::keyClick(window->txtUsername, Qt::Key_F1);
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{5});
        QVERIFY(window->txtUsername->text().isEmpty());
    }

    // A character that cannot be stored is refused before any file is looked up. The message names
    // it by code point, as with U+03A9 for Ω in the user name; the password case is checked for
    // U+4E2D.
    void unstorableCharactersAreRefusedBeforeAnyFile() {
        Scratch t;
        auto window = t.Filled(QStringLiteral("Ωmega"), QStringLiteral("correct horse"));
        window->cmdLogon->click();
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
        QVERIFY2(t.recorded.boxes.Last().text.contains(QStringLiteral("U+03A9")),
                 qPrintable(t.recorded.boxes.Last().text));
        QVERIFY(t.session.dataFilePath.isEmpty());

        window->txtUsername->setText(QStringLiteral("Alice"));
        window->txtPassword->setText(QStringLiteral("pass \u20ac \u4e2d"));
        window->cmdLogon->click();
        QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(2));
        QVERIFY(t.recorded.boxes.Last().text.contains(QStringLiteral("U+4E2D")));
        QVERIFY(t.session.dataFilePath.isEmpty());
    }

    void showingSeedsTheRandomSourceFromUtcTimeOfDay() {
        Scratch t;
        // Seeding with 1 first means that a seed left over from elsewhere cannot make the check
        // pass.
        t.session.random.Seed(1);
        auto window = t.Window();
        // The expected seed is the UTC time of day in milliseconds: ((12*60+34)*60+56)*1000+789 =
        // 45296789.
        QCOMPARE(t.session.random.CurrentSeed(),
                 std::uint32_t(((12 * 60 + 34) * 60 + 56) * 1000 + 789));
    }

    void oldSettingsAreMovedIntoTheOptionsFileOnce() {
        {
            // The old store is written in a scope of its own, so the QSettings object is destroyed
            // before the window reads the same store.
            QSettings old(QSettings::NativeFormat, QSettings::SystemScope, "Halvern", "Tolvane");
            old.setValue("Options/SaveUsername", 1);
            old.setValue("Options/LastUsedUsername", "Zed");
            old.setValue("Options/LastUsedDBOption", 3);
        }
        Scratch t;
        auto window = t.Window();
        // The window must read Zed and option 3 from the old store. It copies them into the
        // options file and then empties the old store, so the move cannot run again.
        QCOMPARE(window->txtUsername->text(), QStringLiteral("Zed"));
        QVERIFY(window->optTolvane->isChecked());
        QVERIFY(t.install.OptionsLines().contains(QStringLiteral("SaveUsername=1")));
        QSettings old(QSettings::NativeFormat, QSettings::SystemScope, "Halvern", "Tolvane");
        QVERIFY(old.allKeys().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs each private slot, each data row as its own case.
QTEST_MAIN(LogonWindowTest)
#include "logon_window_test.moc"
