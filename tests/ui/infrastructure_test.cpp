// The pieces every window shares: the help file and its viewer, the banner and
// the icons, the real message boxes and folder picker answered as a user would,
// and the single-instance lock.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/single_instance.h"
#include "ui/banner.h"
#include "ui/folder_picker.h"
#include "ui/help_file.h"
#include "ui/help_opener.h"
#include "ui/help_viewer.h"
#include "ui/icons.h"
#include "ui/message_boxes.h"
#include "ui_test_support.h"

using namespace tolvane;
using namespace tolvane::test;

// Each private slot runs as its own QtTest case; the slots share no state, and each builds its own
// temporary folders, files and answerers.
class InfrastructureTest : public QObject {
    Q_OBJECT
private slots:
    // The file is loaded from the build's executable folder, and a failed Load stops the case with
    // a readable message. Every context in the list must resolve to a topic with a title and a
    // body over 80 characters after trimming, so a stub topic fails just as a missing one does.
    void shippedHelpFileHasATopicForEveryWindow() {
        const auto help = ui::HelpFile::Load(QStringLiteral(TOLVANE_BIN_DIR "/tvhelp.hlp"));
        QVERIFY2(help, "tvhelp.hlp is not beside the executables");
        // A context with no topic is named in the failure message, so one run reports which
        // context failed.
        for (int context : {1, 4, 5, 6, 7, 9, 10, 14, 15, 16, 17, 19, 20, 21, 23, 24}) {
            const ui::HelpTopic* topic = help->Find(context);
            QVERIFY2(topic, qPrintable(QStringLiteral("no topic %1").arg(context)));
            QVERIFY(!topic->title.isEmpty());
            QVERIFY(topic->body.trimmed().size() > 80);
        }
    }

    // Text before the first @topic header is skipped, including the '#' line. The title "Logging
    // on" loses its surrounding blanks, and CRLF endings become plain newlines in the body. A
    // header whose context is not a number, such as "@topic x", does not start a topic, so only
    // two topics are found.
    void helpFileParsing() {
        const ui::HelpFile help = ui::HelpFile::Parse(
            QStringLiteral("# a comment\r\nignored before the first topic\r\n@topic 5  Logging on "
                           "\r\n<p>One</p>\r\n"
                           "@topic 12 Other\n<p>Two</p>\n@topic x not a topic\n"));
        QCOMPARE(help.Topics().size(), std::size_t(2));
        QCOMPARE(help.Find(5)->title, QStringLiteral("Logging on"));
        QCOMPARE(help.Find(5)->body, QStringLiteral("<p>One</p>\n"));
        // The malformed header stays inside topic 12's body as ordinary text, together with the
        // final blank line.
        QCOMPARE(help.Find(12)->body, QStringLiteral("<p>Two</p>\n@topic x not a topic\n\n"));
        QVERIFY(!help.Find(1));
    }

    // A two-topic help file is written into a temporary folder, with topic 1 linking to topic 5.
    // One opener and one owner are used for the whole case, so the test can check that the viewer
    // is reused and that navigation changes only its current context.
    void viewerOpensAtTheTopicAndFollowsLinks() {
        QTemporaryDir program;
        QFile file(program.filePath(QStringLiteral("tvhelp.hlp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "@topic 1 Main\n<p><a href=\"topic:5\">logon</a></p>\n@topic 5 Logon\n<p>L</p>\n");
        file.close();
        RecordingBoxes boxes;
        // The opener is given the folder with a trailing separator. The missing-folder opener
        // below is given one the same way.
        ui::HelpViewerOpener opener(program.path() + QChar(u'/'), boxes);
        QWidget owner;
        owner.show();
        opener.OpenHelp(&owner, 5);
        auto* viewer = owner.findChild<ui::HelpViewer*>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->CurrentContext(), 5);
        QVERIFY(
            viewer->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("Logon")));

        opener.OpenHelp(&owner, 1);  // the same viewer, now at topic 1
        // A second OpenHelp on the same owner reuses the viewer instead of adding another child.
        QCOMPARE(owner.findChildren<ui::HelpViewer*>().size(), 1);
        QCOMPARE(viewer->CurrentContext(), 1);
        // Emitting anchorClicked directly follows the link without positioning a mouse click on
        // the rendered text.
        emit viewer->findChild<QTextBrowser*>()->anchorClicked(QUrl(QStringLiteral("topic:5")));
        QCOMPARE(viewer->CurrentContext(), 5);
        // Every step so far succeeded, so nothing was reported. The shared recorder then counts
        // the one error from the missing file.
        QVERIFY(boxes.boxes.empty());

        ui::HelpViewerOpener missing(program.path() + QStringLiteral("/nowhere/"), boxes);
        missing.OpenHelp(&owner, 1);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY(boxes.Last().text.contains(QStringLiteral("tvhelp.hlp")));
    }

    // The reader detects the format from the resource's content, so a banner of another format
    // under a .jpg name fails here. The logical size is compared through deviceIndependentSize, so
    // a high-DPI pixmap still has to measure 301 by 151.
    void bannerIsAJpegThatDecodes() {
        QImageReader reader(QStringLiteral(":/tolvane/banner.jpg"));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QVERIFY(QImageReader::supportedImageFormats().contains("jpeg"));
        const QPixmap banner = ui::BannerPixmap();
        QVERIFY(!banner.isNull());
        QCOMPARE(banner.deviceIndependentSize().toSize(), QSize(301, 151));
    }

    // Each icon is rendered at 16 and 32 pixels. The image must be exactly that size, and more
    // than a tenth of its pixels must have non-zero alpha. At 16, 256 / 10 is 25, so at least 26
    // pixels must be painted; at 32 the bar is 103 of 1024.
    void iconsRenderAtNormalAndDoubleSize() {
        const QStringList names = {
            "app",          "copy",       "cut",           "delete",     "export",  "find",
            "group",        "group_edit", "group_new",     "group_open", "import",  "key32",
            "launch_email", "launch_url", "lock",          "lock32",     "options", "password_edit",
            "password_new", "paste",      "show_passwords"};
        for (const QString& name : names) {
            for (int size : {16, 32}) {
                const QImage image = ui::ProgramIcon(name).pixmap(size, size).toImage();
                QVERIFY2(!image.isNull(), qPrintable(name));
                QCOMPARE(image.size(), QSize(size, size));
                int painted = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) painted += qAlpha(image.pixel(x, y)) > 0;
                QVERIFY2(painted > size * size / 10, qPrintable(name));
            }
        }
    }

    // AnswerNextModal is armed before each call, because Error and Question block in the box's own
    // event loop until the queued answer clicks a button. Error is expected to turn CRLF into LF
    // and to use the Warning icon. Question returns false for No and true for Yes.
    void realBoxesCarryTitleIconAndText() {
        ui::QtMessageBoxes boxes;
        QString seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Tolvane Error"));
            seenText = box->text();
            seenIcon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        boxes.Error(nullptr, QStringLiteral("Tolvane Error"), QStringLiteral("one\r\n\r\ntwo"));
        QCOMPARE(seenText, QStringLiteral("one\n\ntwo"));
        QCOMPARE(seenIcon, QMessageBox::Warning);

        AnswerNextModal([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!boxes.Question(nullptr, QStringLiteral("Tolvane"), QStringLiteral("Sure?")));
        AnswerNextModal([](QWidget* modal) {
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
        });
        QVERIFY(boxes.Question(nullptr, QStringLiteral("Tolvane"), QStringLiteral("Sure?")));
    }

    // The answerer checks the dialog's title, its directory mode and its starting folder. It then
    // moves into start/inner and accepts. Paths are compared in canonical form, so two spellings
    // of the same temporary folder still match. Rejecting the dialog gives an empty optional.
    void folderPickerStartsAtTheFolderAndReturnsTheChoice() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("start/inner")));
        const QString start = root.filePath(QStringLiteral("start"));
        ui::QtFolderPicker picker;
        AnswerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Browse for Folder"));
            QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(start).canonicalPath());
            dialog->setDirectory(root.filePath(QStringLiteral("start/inner")));
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<QString> chosen = picker.PickFolder(nullptr, start);
        QVERIFY(chosen);
        QCOMPARE(QDir(*chosen).canonicalPath(),
                 QDir(start + QStringLiteral("/inner")).canonicalPath());

        AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!picker.PickFolder(nullptr, start));
    }

    // Both guards live in one process, so the lock must hold between objects, not only between
    // processes. Release hands the lock to the waiting guard. A runtime folder that does not exist
    // makes Acquire fail.
    void onlyOneHolderOfTheInstanceLock() {
        QTemporaryDir runtime;
        app::SingleInstanceGuard first;
        app::SingleInstanceGuard second;
        QVERIFY(first.Acquire(runtime.path()));
        QVERIFY(!second.Acquire(runtime.path()));
        first.Release();
        QVERIFY(second.Acquire(runtime.path()));
        QVERIFY(!app::SingleInstanceGuard().Acquire(runtime.path() + QStringLiteral("/missing")));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(InfrastructureTest)
#include "infrastructure_test.moc"
