// Secrets do not outlive the session in memory: a user is created and signs on
// through the logon window, types a new password entry, shows it in the list
// and in the Modify Password dialog, copies it to the clipboard and clears the
// clipboard, then closes the main window. Afterwards neither the master
// password nor the entry's password is anywhere in the process's memory,
// freed blocks included. The scanner is checked first on buffers known to
// hold the secret.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

#include "app/logon_window.h"
#include "app/session/new_user.h"
#include "app/session/session_state.h"
#include "memory_scan.h"
#include "platform/secure_wipe_qt.h"
#include "settings/options_file.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"
#include "ui_test_support.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

constexpr int kMasterLength = 18;
constexpr int kEntryLength = 20;

// Lets queued work and deferred deletions run, as the event loop would before
// the next scan.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Types a secret into a box one key at a time, as the user does.
void TypeSecret(QLineEdit* box, const MaskedSecret& secret) {
    box->setFocus();
    for (int i = 0; i < secret.Length(); ++i) QTest::keyClick(box, secret.At(i));
}

// A scratch installation with one user, signed on through the real logon
// window and shown in the real main window.
struct SignedOnUser {
    ScratchInstall install;
    RecordingServices recorded;
    FixedClock clock{kToday};
    Session session{clock};
    OptionsFile options{install.OptionsPath()};
    ui::MainContext context{session, options, recorded.Services(), {}, nullptr, {}, {}};
    std::unique_ptr<ui::TfrmMain> main;

    SignedOnUser() {
        session.programFolder = install.ProgramFolder();
        session.documentsDataFolder = install.DocumentsDataFolder();
    }

    bool Create(const std::string& cipher, const MaskedSecret& master) {
        NewUserResult result;
        master.WithPlain([&](std::string& plain) {
            result = CreateNewUserFile(session, install.AlternateFolder() + "Alice.tv", "Alice",
                                       std::move(plain), cipher);
        });
        return result.success;
    }

    bool SignOn(const MaskedSecret& master) {
        {
            app::TfrmLogon logon(session, options, recorded.Services());
            logon.show();
            logon.optAlternate->setChecked(true);
            logon.txtAlternatePath->setText(install.AlternateFolder());
            logon.txtUsername->setText(QStringLiteral("Alice"));
            TypeSecret(logon.txtPassword, master);
            QTest::mouseClick(logon.cmdLogon, Qt::LeftButton);
            if (logon.result() != QDialog::Accepted) return false;
        }
        main = std::make_unique<ui::TfrmMain>(context);
        main->show();
        return Activate();
    }

    // The main window active again, as after a dialog closes.
    bool Activate() {
        QApplication::setActiveWindow(main.get());
        return QTest::qWaitForWindowActive(main.get());
    }

    // Runs a command as its menu item does; false when the item is disabled.
    bool Run(const char* command) {
        QAction* action = main->Action(QString::fromLatin1(command));
        if (!action->isEnabled()) return false;
        action->trigger();
        return true;
    }

    ui::PasswordListRow* OnlyRow() const {
        return main->lvPasswords->topLevelItemCount() == 1
                   ? ui::PasswordListRow::Of(main->lvPasswords->topLevelItem(0))
                   : nullptr;
    }
};

}  // namespace

class SecretsInMemoryTest : public QObject {
    Q_OBJECT
private slots:
    // The scanner finds a live copy in either form and a freed, unwiped one,
    // and nothing once the copies are wiped; it never finds its own.
    void theScannerFindsCopiesAndOnlyThose() {
        const MaskedSecret secret = MaskedSecret::Random(kEntryLength);
        QCOMPARE(CountInMemory(secret).Total(), 0);

        std::string bytes;
        QString text;
        secret.WithPlain([&](std::string& plain) {
            bytes = plain;
            text = QString::fromLatin1(plain);
        });
        const MemoryHits live = CountInMemory(secret);
        QCOMPARE(live.bytes, 1);
        QCOMPARE(live.utf16, 1);

        WipeAndClear(bytes);
        WipeAndClear(text);
        QCOMPARE(CountInMemory(secret).Total(), 0);

        // Freed without a wipe, a text is still there to be found.
        secret.WithPlain([](std::string& plain) { QString dropped = QString::fromLatin1(plain); });
        QVERIFY(CountInMemory(secret).utf16 >= 1);
    }

    // A wipe reaches the whole buffer: the characters past a shortened text's
    // end, and the old buffer a move hands to the text it moved from. What is left of the secret
    // there is its tail, so the scan looks for that.
    void aWipeReachesTheWholeBuffer() {
        using Case = std::pair<const char*, std::function<void(std::string&)>>;
        const Case cases[] = {
            {"moved-from std::string",
             [](std::string& plain) {
                 std::string held = plain;
                 std::string other(40, 'x');
                 held = std::move(other);  // other now owns held's old buffer
                 WipeAndClear(other);
                 WipeAndClear(held);
             }},
            {"shortened std::string",
             [](std::string& plain) {
                 std::string held = plain;
                 held.resize(2);
                 WipeAndClear(held);
             }},
            {"shortened QString",
             [](std::string& plain) {
                 QString held = QString::fromLatin1(plain);
                 held.truncate(2);
                 QVERIFY(WipeAndClear(held));
             }},
            {"shortened QByteArray",
             [](std::string& plain) {
                 QByteArray held(plain.data(), static_cast<qsizetype>(plain.size()));
                 held.truncate(2);
                 QVERIFY(WipeAndClear(held));
             }},
        };
        QStringList left;
        for (const auto& [name, wipe] : cases) {
            const MaskedSecret secret = MaskedSecret::Random(kEntryLength);
            secret.WithPlain(wipe);
            const MemoryHits hits = CountInMemory(secret.Tail(4));
            if (hits.Total() != 0)
                left << QString::fromLatin1(name) + QStringLiteral(": ") + Describe(hits);
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("; "))));
    }

    // A text shared with another is only released: writing through it would
    // first copy the secret for the other holder, whose own wipe removes it.
    void aSharedTextIsNotWiped() {
        const MaskedSecret secret = MaskedSecret::Random(kEntryLength);
        QString text;
        secret.WithPlain([&text](std::string& plain) { text = QString::fromLatin1(plain); });
        QString other = text;
        QVERIFY(!WipeAndClear(text));  // released, not wiped
        QVERIFY(text.isEmpty());
        QVERIFY(secret.Equals(other));
        QCOMPARE(CountInMemory(secret).utf16, 1);
        QVERIFY(WipeAndClear(other));  // the last holder wipes it
        QVERIFY(other.isEmpty());
        QCOMPARE(CountInMemory(secret).utf16, 0);
    }

    // Each cipher, with the session ended straight away or locked first (the
    // lock is scanned too: it must leave neither secret behind).
    void noSecretSurvivesTheSession_data() {
        QTest::addColumn<QString>("cipher");
        QTest::addColumn<bool>("lockFirst");
        for (const char* cipher : {"Blowfish", "Diamond2"}) {
            QTest::addRow("%s", cipher) << QString::fromLatin1(cipher) << false;
            QTest::addRow("%s, locked", cipher) << QString::fromLatin1(cipher) << true;
        }
    }

    void noSecretSurvivesTheSession() {
        QFETCH(QString, cipher);
        QFETCH(bool, lockFirst);
        const MaskedSecret master = MaskedSecret::Random(kMasterLength);
        const MaskedSecret entry = MaskedSecret::Random(kEntryLength);
        SignedOnUser user;
        QVERIFY(user.Create(cipher.toStdString(), master));
        QVERIFY(user.SignOn(master));

        // A new entry, its password typed.
        AnswerNextModal([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("txtDescription"))
                ->setText(QStringLiteral("Bank"));
            TypeSecret(dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword")), entry);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        QVERIFY(user.Run("mnuEditNewPassword"));
        ui::PasswordListRow* row = user.OnlyRow();
        QVERIFY(row);
        QVERIFY(entry.Equals(row->Cell(kPasswordCell)));

        // Hidden and shown again, then selected, which shows its comments.
        QVERIFY(user.Run("mnuViewShow"));
        QVERIFY(user.Run("mnuViewShow"));
        row = user.OnlyRow();
        QVERIFY(row && entry.Equals(row->Cell(kPasswordCell)));
        ui::PasswordListView* list = user.main->lvPasswords;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        QVERIFY(row->isSelected());

        // Shown in the Modify Password dialog; another field changed and saved.
        bool shown = false;
        AnswerNextModal([&](QWidget* dialog) {
            shown =
                entry.Equals(dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text());
            dialog->findChild<QLineEdit*>(QStringLiteral("txtURL"))
                ->setText(QStringLiteral("https://bank.example/"));
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        QVERIFY(user.Run("mnuEditEditPassword"));
        QVERIFY(shown);

        QVERIFY(user.Activate());
        list->setFocus();
        QVERIFY(row->isSelected());
        QVERIFY(user.Run("mnuEditCopyPassword"));
        QVERIFY(entry.Equals(QGuiApplication::clipboard()->text()));
        QVERIFY(user.Run("mnuEditClearClipboard"));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(user.recorded.boxes.boxes.empty());

        QString left;
        if (lockFirst) {
            QVERIFY(user.Run("mnuViewLock"));
            Settle();
            QVERIFY(user.main->pnlPasswordLock->isVisible());
            left =
                CopiesLeft("after lock:", {{"master password", master}, {"entry password", entry}});
            QVERIFY2(left.isEmpty(), qPrintable(left));
        }

        // Closing the main window ends the session; the window itself stays,
        // as it does for Switch User.
        user.main->close();
        Settle();
        left = CopiesLeft("after the session ended:",
                          {{"master password", master}, {"entry password", entry}});
        QVERIFY2(left.isEmpty(), qPrintable(left));

        user.main.reset();
        Settle();
        left = CopiesLeft("after the main window closed:",
                          {{"master password", master}, {"entry password", entry}});
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }
};

QTEST_MAIN(SecretsInMemoryTest)
#include "secrets_in_memory_test.moc"
