// The comments pane's links and the launch commands, on real data files:
// which characters are marked, the hand pointer, opening a link through the
// desktop's "open" action, and Launch URL / Launch E-Mail with hidden cells.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "editing/launch_address.h"
#include "editing/link_target.h"
#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/comments_pane.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

FixtureFile LinkFile() {
    FixtureFile file;
    file.groups = {{"Web", -1}};
    file.passwords = {
        {0, "links", "", "u", "p", "https://b.example/login", "c@example.org",
         "read WWW.example.org today\r\nxhttp://no and http://end"},
    };
    return file;
}

// The runs of underlined characters of the pane, in text order.
QStringList Underlined(QTextEdit& pane, QColor* colour = nullptr) {
    QStringList runs;
    const QString text = pane.toPlainText();
    QString run;
    for (int position = 0; position < text.size(); ++position) {
        QTextCursor cursor(pane.document());
        cursor.setPosition(position + 1);  // the format of the character before
        const QTextCharFormat format = cursor.charFormat();
        if (format.fontUnderline()) {
            run += text[position];
            if (colour) *colour = format.foreground().color();
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    if (!run.isEmpty()) runs << run;
    return runs;
}

// Sends a mouse event to the pane at the middle of a character.
void MouseAt(QTextEdit& pane, QEvent::Type type, int position) {
    QTextCursor cursor(pane.document());
    cursor.setPosition(position);
    const QRect before = pane.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = pane.cursorRect(cursor);
    const QPointF at((before.x() + after.x()) / 2.0, before.center().y());
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, pane.viewport()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, {});
    QApplication::sendEvent(pane.viewport(), &event);
}

}  // namespace

class CommentsPaneTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    void linksAreMarkedInTheLinkColour() {
        MainFixture t;
        t.options.Write(options::kUrlColor, Colour{0x000000FF});
        ui::TfrmMain& main = t.Show(LinkFile());
        t.Click(QStringLiteral("Web"));
        t.SelectRows({"links"});
        QColor colour;
        // A prefix after the first character is no link; the last one runs to the end.
        QCOMPARE(Underlined(*main.reComments, &colour),
                 QStringList({"WWW.example.org", "http://end"}));
        QCOMPARE(colour, QColor(255, 0, 0));
        QCOMPARE(main.reComments->textCursor().position(), 0);

        // Another password's comments lose the marks of the previous ones.
        FixtureFile two = LinkFile();
        two.passwords.push_back({0, "plain", "", "u", "p", "", "", "read WWW.x"});
        MainFixture u;
        ui::TfrmMain& other = u.Show(two);
        u.Click(QStringLiteral("Web"));
        u.SelectRows({"links"});
        u.SelectRows({"plain"});
        QCOMPARE(Underlined(*other.reComments), QStringList{"WWW.x"});
    }

    void clickingALinkOpensIt() {
        MainFixture t;
        ui::TfrmMain& main = t.Show(LinkFile());
        t.Click(QStringLiteral("Web"));
        t.SelectRows({"links"});
        QTextEdit& pane = *main.reComments;

        MouseAt(pane, QEvent::MouseMove, 1);  // "read"
        QCOMPARE(pane.viewport()->cursor().shape(), Qt::ArrowCursor);
        MouseAt(pane, QEvent::MouseButtonRelease, 1);
        QVERIFY(t.recorded.urls.urls.empty());

        MouseAt(pane, QEvent::MouseMove, 8);  // inside "WWW.example.org"
        QCOMPARE(pane.viewport()->cursor().shape(), Qt::PointingHandCursor);
        MouseAt(pane, QEvent::MouseButtonRelease, 8);
        QCOMPARE(t.recorded.urls.urls.size(), size_t(1));
        QCOMPARE(t.recorded.urls.urls[0], CommentLinkUrl(QStringLiteral("WWW.example.org")));
    }

    // While a pane is destroyed its viewport still gets events, after the pane
    // itself is gone as a text edit; the link pointer must not ask the pane for
    // anything then (the sanitized build reports such a call).
    void aShownPaneWithItsLinkPointerCanBeDestroyed() {
        RecordingUrls urls;
        auto* pane = new QTextEdit;
        new ui::CommentLinkPointer(*pane, urls);
        pane->setPlainText(QStringLiteral("see www.example.org"));
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
        delete pane;
        QVERIFY(urls.urls.empty());
    }

    // With the cells hidden the list holds the encrypted address, which must
    // be decrypted before it is opened.
    void launchOpensTheDecryptedAddress_data() {
        QTest::addColumn<bool>("showPasswords");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QUrl>("expected");
        const QUrl web = AddressUrl(QStringLiteral("https://b.example/login"));
        const QUrl mail(QStringLiteral("mailto:c@example.org"));
        QTest::newRow("URL shown") << true << "mnuViewLaunchURL" << web;
        QTest::newRow("URL hidden") << false << "mnuViewLaunchURL" << web;
        QTest::newRow("E-Mail shown") << true << "mnuViewLaunchEmail" << mail;
        QTest::newRow("E-Mail hidden") << false << "mnuViewLaunchEmail" << mail;
        QTest::newRow("URL hidden, toolbar") << false << "btnLaunchURL" << web;
    }
    void launchOpensTheDecryptedAddress() {
        QFETCH(bool, showPasswords);
        QFETCH(QString, command);
        QFETCH(QUrl, expected);
        MainFixture t;
        t.options.Write(options::kShowPasswords, showPasswords);
        ui::TfrmMain& main = t.Show(LinkFile());
        t.Click(QStringLiteral("Web"));
        t.SelectRows({"links"});
        QAction* action = main.Action(command);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(t.recorded.urls.urls.size(), size_t(1));
        QCOMPARE(t.recorded.urls.urls[0], expected);
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    void launchWithoutASelectedRowOpensNothing() {
        MainFixture t;
        ui::TfrmMain& main = t.Show(LinkFile());
        t.Click(QStringLiteral("Web"));
        main.lvPasswords->clearSelection();
        main.Action(QStringLiteral("mnuViewLaunchURL"))->trigger();
        main.Action(QStringLiteral("mnuViewLaunchEmail"))->trigger();
        QVERIFY(t.recorded.urls.urls.empty());
    }
};

QTEST_MAIN(CommentsPaneTest)
#include "comments_pane_test.moc"
