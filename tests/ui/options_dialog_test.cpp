// The Options dialog driven through the real window after a real logon: every
// key written on OK and read back at the next logon, the display changes that
// apply at once, the automatic export checks, the generator sample that Cancel
// takes back, the last group removed from the data file, and the pickers.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <vector>

#include "main_fixture.h"
#include "platform/cp1252.h"
#include "settings/options_keys.h"
#include "ui/colour_picker.h"
#include "ui/colour_swatch.h"
#include "ui/font_picker.h"
#include "ui/options_dialog.h"
#include "ui/password_list_view.h"

using namespace tolvane;
using namespace tolvane::test;
using ui::TfrmOptions;

namespace {

// Answers every font request from the dialog with answer and records the font the dialog offered
// as its starting choice; an empty answer is what the tests treat as the user cancelling the
// picker.
class RecordingFonts final : public ui::FontPicker {
public:
    // The offered font is recorded before answering, so presets grows by one per call; answer is
    // not cleared, so each later call gets the same reply until a test changes it.
    std::optional<QFont> PickFont(QWidget*, const QFont& initial) override {
        presets.push_back(initial);
        return answer;
    }
    std::vector<QFont> presets;
    std::optional<QFont> answer;
};

// Same recording scheme as RecordingFonts for the colour picker: each initial colour goes into
// presets, and the reply is whatever answer holds at the time of the call.
class RecordingColours final : public ui::ColourPicker {
public:
    std::optional<QColor> PickColour(QWidget*, const QColor& initial) override {
        presets.push_back(initial);
        return answer;
    }
    std::vector<QColor> presets;
    std::optional<QColor> answer;
};

// Points the session context at the two recording pickers, so every font and colour button in the
// dialog is answered by them; the pickers are members, so the pointers stay valid while the
// fixture lives.
struct OptionsFixture : MainFixture {
    RecordingFonts fonts;
    RecordingColours colours;
    OptionsFixture() {
        context.fonts = &fonts;
        context.colours = &colours;
    }
    // Whole-line match against the options file: "URLColor=clHighlight" counts, but a line that
    // only starts with the same key and value does not.
    bool OptionsHave(const QString& line) const { return install.OptionsLines().contains(line); }
};

// Opens the dialog from the View menu and lets act drive it while it is modal.
void WithOptions(MainFixture& t, const std::function<void(TfrmOptions&)>& act) {
    // Set only inside the modal handler, so a menu action that opened no dialog, or a different
    // kind of window, makes the final check fail instead of passing silently.
    bool opened = false;
    // Registered before the trigger because the dialog runs modally inside the trigger call; act
    // must close it there or the call never returns.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmOptions*>(modal);
        // A failing check inside the handler returns from the handler only, so act is never called
        // with a null dialog; opened stays false and the outer check reports it as well.
        QVERIFY(dialog);
        opened = true;
        act(*dialog);
    });
    t.main->Action(QStringLiteral("mnuViewOptions"))->trigger();
    QVERIFY(opened);
}

// What every editing control shows, one "name=value" per control, so that a
// dialog can be compared with the one opened after the next logon.
QStringList Shown(const TfrmOptions& dialog) {
    // Only the editing prefixes are taken, so labels (lbl), buttons (cmd) and the tab widget
    // itself are left out; radio buttons (opt) count as buttons below.
    const QRegularExpression editing(QStringLiteral("^(chk|opt|txt|cbo|spn|pnl)"));
    QStringList shown;
    for (const QWidget* control : dialog.findChildren<QWidget*>(editing)) {
        QString value;
        // Check boxes and radio buttons both give "1" or "0"; the casts are tried in order, and a
        // control of none of these types still appears, with an empty value.
        if (auto* check = qobject_cast<const QAbstractButton*>(control)) {
            value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (auto* box = qobject_cast<const QLineEdit*>(control)) {
            value = box->text();
        } else if (auto* list = qobject_cast<const QComboBox*>(control)) {
            value = list->currentText();
        } else if (auto* spin = qobject_cast<const QSpinBox*>(control)) {
            value = QString::number(spin->value());
        } else if (auto* swatch = qobject_cast<const ui::ColourSwatch*>(control)) {
            // Written in hex, so a swatch holding 0xFF8040 appears as "pnlURLColor=ff8040".
            value = QString::number(swatch->Value(), 16);
        }
        shown << control->objectName() + QLatin1Char('=') + value;
    }
    // Sorted so the comparison does not depend on the order in which findChildren returns the
    // controls.
    shown.sort();
    return shown;
}

}  // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT
private:
    // Held by the test object, so it spans every test slot rather than being remade for each test.
    SystemSettingsSandbox systemSettings_;

private slots:

    // Opens the dialog, checks its title, its six tabs in order, the General page first and the
    // generator sample hidden, then sends F1 and cancels.
    void opensOnItsPagesWithHelpTopic23() {
        OptionsFixture t;
        t.Show();
        WithOptions(t, [&](TfrmOptions& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
            QStringList tabs;
            for (int i = 0; i < dialog.tabOptions->count(); ++i)
                tabs << dialog.tabOptions->tabText(i);
            QCOMPARE(tabs, QStringList({"General", "Fonts", "Export", "Passwords", "Security",
                                        "Tray Icon"}));
            QCOMPARE(dialog.tabOptions->currentIndex(), int(TfrmOptions::kGeneralPage));
            QVERIFY(dialog.lblSample->isHidden() && dialog.lblSampleMessage->isHidden());
            // F1 on any control reaches the dialog's help; exactly one request with context 23 is
            // expected, so a second request would also fail.
            QTest::keyClick(dialog.chkShowGridLines, Qt::Key_F1);
            QCOMPARE(t.recorded.help.contexts, std::vector<int>{23});
            dialog.cmdCancel->click();
        });
        // Closing remembers the position.
        QVERIFY(
            t.install.OptionsLines().filter(QRegularExpression("^frmOptionsLeft=-?\\d+$")).size() ==
            1);
        // Exactly one Top line, like the Left line above; a repeated key fails the count, and the
        // optional minus allows a position left of or above the screen.
        QVERIFY(
            t.install.OptionsLines().filter(QRegularExpression("^frmOptionsTop=-?\\d+$")).size() ==
            1);
    }

    // Changes every control, presses OK, then checks the written lines, the settings applied to
    // the running window, and after a second logon both the settings and the controls again.
    void everyKeyIsWrittenAndReadBackAtTheNextLogon() {
        OptionsFixture t;
        t.Show();
        // Read by the export folder button at cmdAutoExportPath further down, which puts the data
        // file's name into this folder.
        t.recorded.folders.answer = t.install.AlternateFolder();
        QStringList edited;
        WithOptions(t, [&](TfrmOptions& d) {
            d.chkShowGridLines->setChecked(false);
            d.chkRememberLastGroup->setChecked(false);
            // Set before the swatch click so the picker returns it; red 0x40, green 0x80, blue
            // 0xFF is stored as $00FF8040, blue first and red last.
            t.colours.answer = QColor(0x40, 0x80, 0xFF);
            QTest::mouseClick(d.pnlURLColor, Qt::LeftButton);
            d.chkDeleteWarning->setChecked(false);
            // Each font answer is set just before its button, so the list and comments fonts end
            // up different and a mix-up between them would show.
            t.fonts.answer = QFont(QStringLiteral("DejaVu Serif"), 14);
            d.cmdListFont->click();
            t.fonts.answer = QFont(QStringLiteral("DejaVu Sans Mono"), 11);
            d.cmdCommentFont->click();
            // Clicked so the path box and its button become enabled, as the auto export test
            // further down shows, before the folder button is pressed.
            d.chkAutoExport->click();
            d.cmdAutoExportPath->click();  // the data file's own name in the chosen folder
            d.chkAutoExportAppend->setChecked(true);
            // Written as PasswordGeneratorType=3; the generator test reads optNumChar from 2 and
            // writes optNum as 0.
            d.optNumCharSpec->setChecked(true);
            d.chkMixedCase->setChecked(false);
            // The key holds the list index, not the length: the generator test shows index 0
            // giving four-digit samples and stored 6 shown as "10", so index 12 is written as 12.
            d.cboPasswordLength->setCurrentIndex(12);
            d.chkClearClipboard->setChecked(false);
            d.chkSaveUsername->setChecked(true);
            d.chkExpirationDialog->setChecked(false);
            d.chkTimedClear->setChecked(true);
            d.spnClearSeconds->setValue(45);
            d.chkShowGroupNames->setChecked(false);
            d.chkShowDescriptions->setChecked(false);
            d.chkShowComments->setChecked(false);
            d.chkMinimize->setChecked(true);
            d.chkTimeout->setChecked(true);
            // Unlike the length list, this list writes its entry: index 3 is written as
            // TrayTimeoutTime=20.
            d.cboTimeout->setCurrentIndex(3);
            d.chkNoTimeoutEdit->setChecked(true);
            d.chkProtect->setChecked(true);
            // Captured before OK, so it is exactly what the accepted dialog showed; it is compared
            // with the dialog opened after the next logon.
            edited = Shown(d);
            d.cmdOK->click();
            // A hidden dialog means OK passed every check; a refused OK keeps it open, as the
            // export path tests show.
            QVERIFY(!d.isVisible());
        });
        // No message box at all, so the export path built by the folder button was accepted.
        QVERIFY(t.recorded.boxes.boxes.empty());

        // AlternateFolder ends in a separator, so appending the data file's name gives a full
        // path, e.g. the folder followed by Alice.tv.
        const QString exportPath = t.install.AlternateFolder() + QStringLiteral("Alice.tv");
        const QStringList lines = t.install.OptionsLines();
        // Each expected line must be present as a whole line; other lines may be in the file too,
        // so this checks presence, not the complete file.
        for (const QString& expected : QStringList{"ShowGridLines=0",
                                                   "RememberLastGroup=0",
                                                   "URLColor=$00FF8040",
                                                   "DeleteWarning=0",
                                                   "ListFontName=DejaVu Serif",
                                                   "ListFontSize=14",
                                                   "CommentsFontName=DejaVu Sans Mono",
                                                   "CommentsFontSize=11",
                                                   "AutoExport=1",
                                                   "AutoExportPath=" + exportPath,
                                                   "AutoExportAppend=1",
                                                   "PasswordGeneratorType=3",
                                                   "PasswordGeneratorCase=0",
                                                   "PasswordGeneratorLength=12",
                                                   "ClearClipboard=0",
                                                   "SaveUsername=1",
                                                   "LastUsedUsername=Alice",
                                                   "DisplayExpirationDialog=0",
                                                   "ShowGroupNames=0",
                                                   "ShowDescriptions=0",
                                                   "ShowComments=0",
                                                   "ClipboardTimedClear=1",
                                                   "ClipboardClearSeconds=45",
                                                   "TrayMinimize=1",
                                                   "TrayTimeout=1",
                                                   "TrayTimeoutTime=20",
                                                   "TrayProtect=1",
                                                   "NoTimeoutEdit=1"}) {
            // The message names the missing line, so a failure points at the key.
            QVERIFY2(lines.contains(expected), qPrintable(expected));
        }

        // Applied at once, without a new logon.
        const auto checkApplied = [&] {
            const SessionSettings& s = t.context.settings;
            QCOMPARE(s.url_color, QStringLiteral("$00FF8040"));
            QVERIFY(!s.delete_warning && !s.display_expiration_dialog);
            QVERIFY(!s.show_group_names && !s.show_descriptions && !s.show_comments);
            QVERIFY(s.clipboard_timed_clear);
            QCOMPARE(s.clipboard_clear_seconds, 45);
            QVERIFY(s.tray_minimize && s.tray_timeout && s.tray_protect && s.no_timeout_edit);
            QCOMPARE(s.tray_timeout_time, 20);
            QVERIFY(!t.main->GridLines());
            QCOMPARE(t.main->lvPasswords->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(t.main->lvPasswords->font().pointSize(), 14);
            QCOMPARE(t.main->reComments->font().family(), QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(t.main->reComments->font().pointSize(), 11);
        };
        checkApplied();
        if (QTest::currentTestFailed()) return;

        // The next logon reads the same settings, and the dialog shows them again.
        t.main->close();
        // Logs on again to the same data file, now reading the options file written by OK.
        t.Show(t.file);
        checkApplied();
        if (QTest::currentTestFailed()) return;
        WithOptions(t, [&](TfrmOptions& d) {
            // Every editing control, including hidden or disabled ones, must show what it showed
            // before OK.
            QCOMPARE(Shown(d), edited);
            d.cmdCancel->click();
        });
    }

    // Runs the test below twice: closing by the Cancel button and closing by Escape.
    void cancelTakesBackTheGeneratorKeysOfViewSample_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    // Viewing a sample writes the generator keys to the options file at once; closing without OK
    // must then write the earlier values back.
    void cancelTakesBackTheGeneratorKeysOfViewSample() {
        QFETCH(bool, byEscape);
        OptionsFixture t;
        // Type 2, case off and length index 6 are shown as optNumChar, an unchecked mixed case box
        // and "10".
        t.options.Write(options::kPasswordGeneratorType, 2);
        t.options.Write(options::kPasswordGeneratorCase, false);
        t.options.Write(options::kPasswordGeneratorLength, 6);
        t.Show();
        WithOptions(t, [&](TfrmOptions& d) {
            QVERIFY(d.optNumChar->isChecked());
            QVERIFY(!d.chkMixedCase->isChecked());
            QCOMPARE(d.cboPasswordLength->currentText(), QStringLiteral("10"));
            d.optNum->setChecked(true);
            d.chkMixedCase->setChecked(true);
            d.cboPasswordLength->setCurrentIndex(0);
            // Produces a sample with the choices on screen, before any OK.
            d.Button1->click();
            // The sample follows the choices on screen, through the file.
            QVERIFY(!d.lblSample->isHidden() && !d.lblSampleMessage->isHidden());
            // optNum with index 0 gives exactly four digits; mixed case has no effect on digits.
            QVERIFY2(QRegularExpression("^[0-9]{4}$").match(d.lblSample->text()).hasMatch(),
                     qPrintable(d.lblSample->text()));
            QVERIFY(t.OptionsHave("PasswordGeneratorType=0"));
            QVERIFY(t.OptionsHave("PasswordGeneratorCase=1"));
            QVERIFY(t.OptionsHave("PasswordGeneratorLength=0"));
            if (byEscape) {
                // Escape goes to the combo box and must still close the dialog as Cancel does.
                QTest::keyClick(d.cboPasswordLength, Qt::Key_Escape);
            } else {
                d.cmdCancel->click();
            }
            QVERIFY(!d.isVisible());
        });
        // The earlier values come back; case, written as false, reads back as 0.
        QVERIFY(t.OptionsHave("PasswordGeneratorType=2"));
        QVERIFY(t.OptionsHave("PasswordGeneratorCase=0"));
        QVERIFY(t.OptionsHave("PasswordGeneratorLength=6"));
    }

    // Each refused path, with the title and text of the one error box it must bring.
    void autoExportPathsAreRefusedOnTheExportPage_data() {
        QTest::addColumn<QString>("path");  // "<data>" is the data file's path
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Only a path equal to the data file's gets this text; the test after this one shows the
        // same path accepted once the date and time are appended.
        const QString sameFile = QStringLiteral(
            "The automatic export path cannot have the same location and filename as your "
            "password data file. Please use a different path, change the file name or check the "
            "option to append a date and time to the export filename.");
        // Empty and folder-only paths are refused for their filename; a folder that does not exist
        // and a bare filename are refused for their path.
        QTest::newRow("empty") << ""
                               << "Tolvane"
                               << "The automatic export filename is invalid.";
        QTest::newRow("folder only") << "<alternate>"
                                     << "Tolvane"
                                     << "The automatic export filename is invalid.";
        QTest::newRow("missing folder") << "<alternate>gone/pw.tv"
                                        << "Tolvane"
                                        << "The automatic export path is invalid.";
        QTest::newRow("no folder") << "pw.tv"
                                   << "Tolvane"
                                   << "The automatic export path is invalid.";
        QTest::newRow("the data file") << "<data>"
                                       << "Tolvane" << sameFile;
        // A character the file cannot store is refused with a different title, and with the
        // message built for that character.
        QTest::newRow("unstorable character")
            << QString::fromUtf8("<alternate>\u03A9.tv") << "Tolvane Error"
            << UnstorableCharacterMessage(U'\u03A9');
    }
    // Grid lines are changed as well, so a refused OK can be shown to apply nothing; the path is
    // typed after switching export on so the box is enabled.
    void autoExportPathsAreRefusedOnTheExportPage() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, message);
        OptionsFixture t;
        t.Show();
        // The placeholders are replaced here because both paths depend on the fixture's install.
        path.replace(QStringLiteral("<data>"), t.DataPath());
        path.replace(QStringLiteral("<alternate>"), t.install.AlternateFolder());
        // Snapshot of the data file, compared after Cancel to prove the refusal left it byte for
        // byte unchanged.
        const QByteArray dataBefore = t.FileBytes();
        WithOptions(t, [&](TfrmOptions& d) {
            d.chkShowGridLines->setChecked(false);
            d.chkAutoExport->click();
            d.txtAutoExportPath->setText(path);
            d.cmdOK->click();
            QVERIFY(d.isVisible());
            // A refusal switches to the Export page and puts the focus in the path box.
            QCOMPARE(d.tabOptions->currentIndex(), int(TfrmOptions::kExportPage));
            QCOMPARE(d.focusWidget(), d.txtAutoExportPath);
            QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
            QCOMPARE(t.recorded.boxes.Last().kind, QStringLiteral("error"));
            QCOMPARE(t.recorded.boxes.Last().title, title);
            QCOMPARE(t.recorded.boxes.Last().text, message);
            // Nothing written, nothing applied.
            QVERIFY(t.install.OptionsLines().isEmpty());
            QVERIFY(t.main->GridLines());
            d.cmdCancel->click();
        });
        QCOMPARE(t.FileBytes(), dataBefore);
    }

    // The same path as the data file is allowed once the date and time are appended, with no
    // message box.
    void theDataFilesPathIsAcceptedWithTheDateAndTimeAppended() {
        OptionsFixture t;
        t.Show();
        WithOptions(t, [&](TfrmOptions& d) {
            d.chkAutoExport->click();
            d.txtAutoExportPath->setText(t.DataPath());
            d.chkAutoExportAppend->setChecked(true);
            d.cmdOK->click();
            QVERIFY(!d.isVisible());
        });
        QVERIFY(t.recorded.boxes.boxes.empty());
        QVERIFY(t.OptionsHave("AutoExportPath=" + t.DataPath()));
        QVERIFY(t.OptionsHave("AutoExportAppend=1"));
    }

    // Export off keeps the stored path and append choice in the file, even though the dialog
    // neither shows nor lets the user edit them.
    void autoExportOffKeepsThePathAndAppendInTheFile() {
        OptionsFixture t;
        const QString path = t.install.AlternateFolder() + QStringLiteral("backup.tv");
        t.options.Write(options::kAutoExport, false);
        t.options.Write(options::kAutoExportPath, path);
        t.options.Write(options::kAutoExportAppend, true);
        t.Show();
        WithOptions(t, [&](TfrmOptions& d) {
            // Off: the path is not shown and nothing of it can be edited.
            QVERIFY(d.txtAutoExportPath->text().isEmpty());
            QVERIFY(!d.txtAutoExportPath->isEnabled() && !d.cmdAutoExportPath->isEnabled());
            QVERIFY(!d.chkAutoExportAppend->isChecked() && !d.chkAutoExportAppend->isEnabled());
            // Switching on and off again enables and disables, keeping what was typed.
            d.chkAutoExport->click();
            QVERIFY(d.txtAutoExportPath->isEnabled() && d.chkAutoExportAppend->isEnabled());
            d.txtAutoExportPath->setText(QStringLiteral("typed"));
            d.chkAutoExport->click();
            QVERIFY(!d.txtAutoExportPath->isEnabled() && !d.cmdAutoExportPath->isEnabled());
            // Switching off disables the box but keeps the typed text.
            QCOMPARE(d.txtAutoExportPath->text(), QStringLiteral("typed"));
            d.cmdOK->click();
            QVERIFY(!d.isVisible());
        });
        // With export off, OK writes back the stored path and append choice, not the typed text or
        // the unchecked box.
        QVERIFY(t.OptionsHave("AutoExport=0"));
        QVERIFY(t.OptionsHave("AutoExportPath=" + path));
        QVERIFY(t.OptionsHave("AutoExportAppend=1"));
    }

    // Runs the test below with the box turned off and left on.
    void rememberLastGroupOffRemovesItFromTheDataFileAtOnce_data() {
        QTest::addColumn<bool>("remember");
        QTest::newRow("unchecked") << false;
        QTest::newRow("checked") << true;
    }
    // Turning the option off removes the LastGroup line from the data file on OK; leaving it on
    // keeps the file unchanged.
    void rememberLastGroupOffRemovesItFromTheDataFileAtOnce() {
        QFETCH(bool, remember);
        OptionsFixture t;
        t.Show();
        std::vector<std::string> expected = ReadLines(t.DataPath());
        // std::erase removes every line equal to it, so the expected file has no LastGroup line at
        // all.
        if (!remember) std::erase(expected, std::string("LastGroup=0"));
        WithOptions(t, [&](TfrmOptions& d) {
            QVERIFY(d.chkRememberLastGroup->isChecked());
            d.chkRememberLastGroup->setChecked(remember);
            d.cmdOK->click();
        });
        // The whole file is compared line by line, so no other line may change.
        QVERIFY(ReadLines(t.DataPath()) == expected);
        QCOMPARE(t.OptionsHave("RememberLastGroup=0"), !remember);
        // Closing then leaves the file without one.
        t.main->close();
        // Checked only when turned off; closing must not write the line back.
        if (!remember) QVERIFY(ReadLines(t.DataPath()) == expected);
    }

    // Only the list font changes; the comments font must stay as it was, and both changes apply
    // without a new logon.
    void listFontAndGridLinesApplyAtOnce() {
        OptionsFixture t;
        ui::TfrmMain& main = t.Show();
        const QFont commentsFont = main.reComments->font();
        WithOptions(t, [&](TfrmOptions& d) {
            QCOMPARE(d.txtListFontName->text(), main.lvPasswords->font().family());
            // The size box is read-only, so the size can only come from the font picker.
            QVERIFY(d.txtListFontSize->isReadOnly());
            t.fonts.answer = QFont(QStringLiteral("DejaVu Sans"), 13);
            d.cmdListFont->click();
            d.chkShowGridLines->setChecked(false);
            d.cmdOK->click();
        });
        QCOMPARE(main.lvPasswords->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(main.lvPasswords->font().pointSize(), 13);
        // The whole font is compared, not just its family, so any change to the comments font
        // fails.
        QCOMPARE(main.reComments->font(), commentsFont);
        QVERIFY(!main.GridLines());
        QVERIFY(t.OptionsHave("ListFontName=DejaVu Sans"));
        QVERIFY(t.OptionsHave("ListFontSize=13"));
        // Reopened to check the dialog shows the stored font and grid lines, then turns grid lines
        // back on.
        WithOptions(t, [&](TfrmOptions& d) {
            QCOMPARE(d.txtListFontName->text(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(d.txtListFontSize->text(), QStringLiteral("13"));
            QVERIFY(!d.chkShowGridLines->isChecked());
            d.chkShowGridLines->setChecked(true);
            d.cmdOK->click();
        });
        QVERIFY(main.GridLines());
    }

    // The pickers must be offered the values shown in the dialog; a cancelled picker changes
    // nothing, and Use Default stores clHighlight.
    void pickersStartFromTheShownValuesAndCancelKeepsThem() {
        OptionsFixture t;
        // The raw text is written, so reading $00FF8040 takes the last two hex digits as red: red
        // 0x40, green 0x80, blue 0xFF.
        t.options.WriteString(options::kUrlColor.name, QStringLiteral("$00FF8040"));
        t.options.WriteString(options::kCommentsFontName.name, QStringLiteral("DejaVu Serif"));
        t.options.Write(options::kCommentsFontSize, 12);
        t.Show();
        WithOptions(t, [&](TfrmOptions& d) {
            QCOMPARE(d.pnlURLColor->Shown(), QColor(0x40, 0x80, 0xFF));
            d.pnlURLColor->setFocus();
            // Space on the focused swatch opens the picker; colours.answer is empty, so the picker
            // is cancelled.
            QTest::keyClick(d.pnlURLColor, Qt::Key_Space);  // cancelled
            QCOMPARE(t.colours.presets, std::vector<QColor>{QColor(0x40, 0x80, 0xFF)});
            // The value keeps the stored byte order, 0xFF8040, after a cancelled picker.
            QCOMPARE(d.pnlURLColor->Value(), Colour(0xFF8040));

            // fonts.answer is empty, so this picker is cancelled too, after being offered the
            // stored family and size.
            d.cmdCommentFont->click();  // cancelled
            QCOMPARE(t.fonts.presets.size(), std::size_t(1));
            QCOMPARE(t.fonts.presets[0].family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(t.fonts.presets[0].pointSize(), 12);
            QCOMPARE(d.txtCommentsFontName->text(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(d.txtCommentsFontSize->text(), QStringLiteral("12"));

            // Replaces the colour with the default before OK writes it.
            d.cmdURLColor->click();  // "Use Default"
            d.cmdOK->click();
        });
        QVERIFY(t.OptionsHave("URLColor=clHighlight"));
        QCOMPARE(t.context.settings.url_color, QStringLiteral("clHighlight"));
    }

    // A typed file name is kept in the picked folder; a trailing separator is not doubled; an
    // empty box takes the data file's name.
    void exportFolderKeepsTheFileName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("expected");  // "<alternate>" is the alternate folder
        QTest::newRow("typed name") << "/old/place/backup.txt"
                                    << "/new"
                                    << "/new/backup.txt";
        QTest::newRow("separator kept") << "/old/backup.txt"
                                        << "/new/"
                                        << "/new/backup.txt";
        QTest::newRow("data file's name") << ""
                                          << "/new"
                                          << "/new/Alice.tv";
    }
    // Checks the folder button keeps the file name, that a cancelled folder choice leaves the box
    // alone, and which folder the picker starts in.
    void exportFolderKeepsTheFileName() {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, expected);
        OptionsFixture t;
        t.Show();
        t.recorded.folders.answer = picked;
        WithOptions(t, [&](TfrmOptions& d) {
            d.chkAutoExport->click();
            d.txtAutoExportPath->setText(typed);
            d.cmdAutoExportPath->click();
            QCOMPARE(d.txtAutoExportPath->text(), expected);
            // Cancelled, the box stays as it is.
            t.recorded.folders.answer.reset();
            d.cmdAutoExportPath->click();
            QCOMPARE(d.txtAutoExportPath->text(), expected);
            d.cmdCancel->click();
        });
        // The picker starts in the typed path's folder, e.g. "/old/place/backup.txt" gives
        // "/old/place"; an empty box starts in the alternate folder without its trailing
        // separator.
        const QString startedIn = typed.isEmpty() ? t.install.AlternateFolder().chopped(1)
                                                  : typed.left(typed.lastIndexOf(u'/'));
        QCOMPARE(t.recorded.folders.startFolders.value(0), startedIn);
    }

    // Stored values off the list show the nearest entry: 12 gives 10 and 13 gives 15, two away
    // instead of three; values beyond the ends take the first or last entry.
    void trayTimeoutShowsTheNearestEntry_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12") << 12 << "10";
        QTest::newRow("13") << 13 << "15";
        QTest::newRow("30") << 30 << "30";
        QTest::newRow("below the list") << 1 << "5";
        QTest::newRow("above the list") << 99 << "30";
    }
    // The stored value is shown as its nearest entry, and OK writes and applies that entry, so 13
    // becomes 15.
    void trayTimeoutShowsTheNearestEntry() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        OptionsFixture t;
        t.options.Write(options::kTrayTimeoutTime, stored);
        t.Show();
        WithOptions(t, [&](TfrmOptions& d) {
            QCOMPARE(d.cboTimeout->currentText(), shown);
            d.cmdOK->click();
        });
        QVERIFY(t.OptionsHave("TrayTimeoutTime=" + shown));
        QCOMPARE(t.context.settings.tray_timeout_time, shown.toInt());
    }

    // A folder where the options file belongs makes every write fail; OK must report an error and
    // keep the dialog open.
    void aFailedWriteIsReportedAndKeepsTheDialogOpen() {
        OptionsFixture t;
        t.Show();
        WithOptions(t, [&](TfrmOptions& d) {
            // A folder where the options file should be: every write fails.
            QVERIFY(QDir().mkpath(t.install.OptionsPath()));
            d.cmdOK->click();
            QVERIFY(d.isVisible());
            QCOMPARE(t.recorded.boxes.boxes.size(), std::size_t(1));
            QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
            // Removed before Cancel, so closing the dialog writes to a usable file again and the
            // folder does not outlast the test.
            QVERIFY(QDir(t.install.OptionsPath()).removeRecursively());
            d.cmdCancel->click();
        });
    }
};

// Creates the application and runs each private slot; each slot ending in _data supplies rows to
// the slot of the same name without it.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
