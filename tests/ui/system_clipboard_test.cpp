// The desktop clipboard as the main window uses it: copied user names and
// passwords are marked secret for clipboard managers; Clear Clipboard, the
// clear at close and the timed clear take off only what the program put
// there; the timed clear follows the option and the set seconds.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <optional>

#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/group_tree_view.h"
#include "ui/password_list_view.h"
#include "ui/system_clipboard.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// A timer that fires only when the test says so, and tells how long it was set.
class ManualTimer final : public ui::OneShotTimer {
public:
    void Start(int milliseconds, std::function<void()> fire) override {
        interval = milliseconds;
        fire_ = std::move(fire);
    }
    void Stop() override {
        interval.reset();
        fire_ = nullptr;
    }
    bool Pending() const { return bool(fire_); }
    void Fire() {
        auto fire = std::move(fire_);
        interval.reset();
        fire_ = nullptr;
        if (fire) fire();
    }
    std::optional<int> interval;

private:
    std::function<void()> fire_;
};

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

const QString kForeign = QStringLiteral("copied in another program");

// The main window on the sample file, showing Work, with the clipboard's
// timer under the test's control.
struct Signed {
    ManualTimer timer;
    MainFixture t;

    explicit Signed(bool timedClear = false, int seconds = 30) {
        t.options.Write(options::kClipboardTimedClear, timedClear);
        t.options.Write(options::kClipboardClearSeconds, seconds);
        t.context.clipboardTimer = &timer;
        t.Show();
        t.Click(QStringLiteral("Work"));
        t.main->lvPasswords->setFocus();
    }
    ui::TfrmMain& Main() { return *t.main; }
    void Trigger(const char* action) { Main().Action(QString::fromLatin1(action))->trigger(); }
    // Copies the password of the "Bravo" row ("Yy").
    void CopyPassword() {
        t.SelectRows({"Bravo"});
        Trigger("mnuEditCopyPassword");
    }
    // Selects "notes" in the comments of "alpha" and copies it.
    void CopyFromComments() {
        t.SelectRows({"alpha"});
        QTextEdit* comments = Main().reComments;
        comments->setFocus();
        QTextCursor cursor = comments->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        comments->setTextCursor(cursor);
        Main().UpdateCommandStates();
        Trigger("mnuEditCopy");
    }
};

}  // namespace

class SystemClipboardTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:
    void init() { Clipboard()->clear(); }

    void copiedSecretsCarryTheHintsBesideTheText_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("user name") << "mnuEditCopyUsername"
                                   << "alice";
        QTest::newRow("password") << "mnuEditCopyPassword"
                                  << "Yy";
        QTest::newRow("list pop-up") << "popPasswordsCopyPassword"
                                     << "Yy";
    }
    void copiedSecretsCarryTheHintsBesideTheText() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        Signed s;
        s.t.SelectRows({"Bravo"});
        s.Main().Action(command)->trigger();

        const QMimeData* data = Clipboard()->mimeData();
        QVERIFY(data && data->hasText());
        QCOMPARE(data->text(), text);
        QCOMPARE(data->data(QStringLiteral("text/plain")), text.toUtf8());
        QCOMPARE(data->data(QString::fromLatin1(ui::kPasswordManagerHintFormat)),
                 QByteArray("secret"));
        QVERIFY(data->formats().contains(QString::fromLatin1(ui::kConcealedFormat)));
        QVERIFY(!data->data(QString::fromLatin1(ui::kConcealedFormat)).isEmpty());
    }

    // Text the user picks from the comments is ordinary text: no secret
    // hints, no timed clear, but still the program's own for the clears.
    void commentTextIsCopiedAsOrdinaryText() {
        Signed s(true, 10);
        s.CopyPassword();
        QVERIFY(s.timer.Pending());
        s.CopyFromComments();
        const QMimeData* data = Clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral("notes"));
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QVERIFY(!s.timer.Pending());

        s.Main().tvGroups->setFocus();
        s.Trigger("mnuEditClearClipboard");
        QVERIFY(Clipboard()->text().isEmpty());
    }

    void clearingTakesOffOnlyTheProgramsOwnText_data() {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("copiedElsewhere");
        QTest::addColumn<bool>("takenOff");
        QTest::newRow("Clear Clipboard, still ours") << "command" << false << true;
        QTest::newRow("Clear Clipboard, copied elsewhere since") << "command" << true << false;
        QTest::newRow("close, still ours") << "close" << false << true;
        QTest::newRow("close, copied elsewhere since") << "close" << true << false;
        QTest::newRow("close with the option off") << "close off" << false << false;
        QTest::newRow("Switch User, still ours") << "switch user" << false << true;
    }
    void clearingTakesOffOnlyTheProgramsOwnText() {
        QFETCH(QString, clear);
        QFETCH(bool, copiedElsewhere);
        QFETCH(bool, takenOff);
        Signed s;
        s.t.context.runLogon = [] { return false; };
        s.CopyPassword();
        if (copiedElsewhere) Clipboard()->setText(kForeign);
        const QString before = Clipboard()->text();

        if (clear == QLatin1String("command")) {
            QTest::keyClick(s.Main().lvPasswords, Qt::Key_F6);
        } else if (clear == QLatin1String("switch user")) {
            s.Trigger("mnuFileLogoff");
        } else {
            s.t.options.Write(options::kClearClipboard, clear == QLatin1String("close"));
            s.Main().close();
        }
        QCOMPARE(Clipboard()->text(), takenOff ? QString() : before);
        QVERIFY(s.t.recorded.boxes.boxes.empty());
    }

    // Once cleared, the program has nothing on the clipboard: the same text
    // copied again elsewhere is not taken off by a later clear.
    void aClearForgetsTheText() {
        Signed s;
        s.CopyPassword();
        QTest::keyClick(s.Main().lvPasswords, Qt::Key_F6);
        Clipboard()->setText(QStringLiteral("Yy"));
        QTest::keyClick(s.Main().lvPasswords, Qt::Key_F6);
        QCOMPARE(Clipboard()->text(), QStringLiteral("Yy"));
    }

    void timedClearTakesOffTheCopyAfterTheSetSeconds_data() {
        QTest::addColumn<bool>("copiedElsewhere");
        QTest::newRow("still ours") << false;
        QTest::newRow("copied elsewhere since") << true;
    }
    void timedClearTakesOffTheCopyAfterTheSetSeconds() {
        QFETCH(bool, copiedElsewhere);
        Signed s(true, 12);
        s.t.SelectRows({"Bravo"});
        s.Trigger("mnuEditCopyUsername");
        QCOMPARE(s.timer.interval, std::optional<int>(12000));
        // A second copy starts the time again, for its own text.
        s.Trigger("mnuEditCopyPassword");
        QCOMPARE(s.timer.interval, std::optional<int>(12000));
        if (copiedElsewhere) Clipboard()->setText(kForeign);

        s.timer.Fire();
        QCOMPARE(Clipboard()->text(), copiedElsewhere ? kForeign : QString());
        QVERIFY(!s.Main().DesktopClipboard().TimedClearPending());
    }

    void withTheOptionOffNothingIsTimed() {
        Signed s(false, 12);
        s.CopyPassword();
        QVERIFY(!s.timer.Pending());
        QVERIFY(!s.Main().DesktopClipboard().TimedClearPending());
        QCOMPARE(Clipboard()->text(), QStringLiteral("Yy"));
    }

    // With nothing left to fire the timer once the program ends, a pending
    // timed clear happens then, even with the clear at close turned off.
    void aPendingTimedClearHappensWhenTheProgramEnds() {
        {
            Signed s(true, 30);
            s.t.options.Write(options::kClearClipboard, false);
            s.CopyPassword();
            s.Main().close();
            QCOMPARE(Clipboard()->text(), QStringLiteral("Yy"));
        }
        QVERIFY(Clipboard()->text().isEmpty());

        ManualTimer timer;
        auto clipboard = std::make_unique<ui::SystemClipboard>(&timer);
        clipboard->PutSecret(QStringLiteral("secret"), 30);
        Clipboard()->setText(kForeign);
        clipboard.reset();
        QCOMPARE(Clipboard()->text(), kForeign);
    }
};

QTEST_MAIN(SystemClipboardTest)
#include "system_clipboard_test.moc"
