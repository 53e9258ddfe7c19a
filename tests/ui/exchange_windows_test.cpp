// Export, import, printing and the automatic export at close, driven
// through the real windows on real data files: every export kind as it lands
// on disk (read back independently of the writers), each import mode and a
// failed import checked on the data file, the dialogs' refusals and help, a
// printout read back from a PDF, and the dated backup written when a session
// that changed data ends.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

#include "data_file_fixture.h"
#include "main_fixture.h"
#include "settings/options_keys.h"
#include "ui/export_at_close.h"
#include "ui/file_dialogs.h"
#include "ui/print_output.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

template <typename Control>
Control* Find(QWidget* dialog, const char* name) {
    auto* control = dialog->findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return control;
}

// Answers the save and open dialogs with a fixed path, recording their titles.
class ScriptedFileDialogs final : public ui::FileDialogs {
public:
    std::optional<QString> SaveFileName(QWidget*, const QString& title, const QString&,
                                        const QString&) override {
        titles << title;
        return answer;
    }
    std::optional<QString> OpenFileName(QWidget*, const QString& title, const QString&) override {
        titles << title;
        return answer;
    }
    QStringList titles;
    std::optional<QString> answer;
};

// A main window whose file dialogs answer from the script.
struct ExchangeFixture : MainFixture {
    ScriptedFileDialogs files;
    ExchangeFixture() { context.files = &files; }
    QString Scratch(const QString& name) const { return install.AlternateFolder() + name; }
};

// Opens the export dialog, picks option, browses to path and presses OK.
// Returns the dialog's title (empty when none opened).
QString Export(ExchangeFixture& t, const char* option, const QString& path,
               const std::function<void(QWidget*)>& before = {}) {
    t.files.answer = path;
    QString title;
    AnswerNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (before) before(dialog);
        Find<QRadioButton>(dialog, option)->setChecked(true);
        Find<QPushButton>(dialog, "cmdSearch")->click();
        Find<QPushButton>(dialog, "cmdOK")->click();
    });
    t.main->Action(QStringLiteral("mnuFileExport"))->trigger();
    return title;
}

QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Every line, the last one included, ends with CR LF.
    if (lines.isEmpty() || !lines.last().isEmpty()) return {QStringLiteral("<no final CR LF>")};
    lines.removeLast();
    return lines;
}

bool OwnerOnly(const QString& path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (QFileInfo(path).permissions() & others) == 0;
}

// The file to import: the sample's groups and passwords under another master
// password, with "alpha" renamed and one password of its own.
FixtureFile ImportFile() {
    FixtureFile file = SampleFile();
    file.masterPassword = "import pw";
    file.passwords[0].description = "alpha changed";
    file.passwords.push_back({1, "Imported", ""});
    return file;
}

// Opens the import dialog on path, lets choose act on it (mode, password)
// and presses OK. Returns whether the dialog was still open afterwards.
bool Import(ExchangeFixture& t, const QString& path, const QString& password, const char* option,
            const std::function<void(QWidget*)>& check = {}) {
    t.files.answer = path;
    bool stillOpen = true;
    AnswerNextModal([&](QWidget* dialog) {
        Find<QPushButton>(dialog, "cmdSearch")->click();
        if (check) check(dialog);
        Find<QRadioButton>(dialog, option)->setChecked(true);
        Find<QLineEdit>(dialog, "txtPassword")->setText(password);
        Find<QPushButton>(dialog, "cmdOK")->click();
        stillOpen = dialog->isVisible();
    });
    t.main->Action(QStringLiteral("mnuFileImport"))->trigger();
    return stillOpen;
}

QStringList Descriptions(const DiskView& disk) {
    QStringList descriptions;
    for (const DiskPassword& p : disk.passwords)
        descriptions << QString::fromStdString(p.description);
    return descriptions;
}

// The text of a PDF as pdftotext reads it, lines without layout.
QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints through the print-options window with option checked.
void Print(ExchangeFixture& t, const char* option) {
    AnswerNextModal([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Options"));
        Find<QRadioButton>(dialog, option)->setChecked(true);
        Find<QPushButton>(dialog, "cmdPrint")->click();
    });
    t.main->Action(QStringLiteral("mnuFilePrint"))->trigger();
}

}  // namespace

class ExchangeWindowsTest : public QObject {
    Q_OBJECT
private:
    SystemSettingsSandbox systemSettings_;

private slots:

    // Each encrypted kind read back as a data file: the groups and passwords it
    // holds, the selected group made top-level, and owner-only permissions.
    void encryptedExports_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("passwords");
        QTest::newRow("all") << "optAll"
                             << "Cards" << QStringList{"Personal", "  Banking", "    Cards", "Work"}
                             << QStringList{"alpha", "Bravo", "charlie", "Bank", "Card"};
        QTest::newRow("subgroups")
            << "optSubgroups"
            << "Banking" << QStringList{"Banking", "  Cards"} << QStringList{"Bank", "Card"};
        QTest::newRow("group only") << "optGroupOnly"
                                    << "Banking" << QStringList{"Banking"} << QStringList{"Bank"};
        QTest::newRow("subgroups of a leaf")
            << "optSubgroups"
            << "Cards" << QStringList{"Cards"} << QStringList{"Card"};
    }
    void encryptedExports() {
        QFETCH(QString, option);
        QFETCH(QString, group);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, passwords);
        ExchangeFixture t;
        t.Show();
        t.Click(group);
        const QByteArray before = t.FileBytes();
        const QString path = t.Scratch(QStringLiteral("export.txt"));
        QCOMPARE(Export(t, option.toLatin1().constData(), path),
                 QStringLiteral("Export Passwords"));
        QCOMPARE(t.files.titles, QStringList{QStringLiteral("Export Passwords")});

        const DiskView exported = ReadDisk(path, t.file);
        QCOMPARE(exported.tree, tree);
        QStringList descriptions;
        for (const DiskPassword& p : exported.passwords)
            descriptions << QString::fromStdString(p.description);
        QCOMPARE(descriptions, passwords);
        QCOMPARE(exported.totalGroups, std::to_string(tree.size()));
        QCOMPARE(exported.totalPasswords, std::to_string(passwords.size()));
        const QStringList lines = Lines(path);
        QCOMPARE(lines.mid(0, 3),
                 (QStringList{"[General]", "FileFormatVersion=4.01", "Encryption=Blowfish"}));
        QVERIFY(!lines.join('\n').contains(QStringLiteral("LastGroup")));
        QVERIFY(OwnerOnly(path));
        // Exporting never touches the data file.
        QCOMPARE(t.FileBytes(), before);
        QVERIFY(t.recorded.boxes.boxes.empty());
    }

    // The plain kinds: decrypted values, one per line with a separator, or
    // one quoted CSV line per password ending in a comma.
    void plainExports() {
        ExchangeFixture t;
        t.Show();
        const QString text = t.Scratch(QStringLiteral("plain.txt"));
        Export(t, "optPlainText", text);
        const QStringList lines = Lines(text);
        QCOMPARE(lines.mid(0, 9),
                 (QStringList{"alpha", "Carol", "zz", "b.example", "c@example.org", "2005-03-17",
                              "30", "alpha notes", QString(70, QLatin1Char('-'))}));
        // An empty URL keeps its line, so every entry has the same shape.
        QCOMPARE(lines.mid(18, 4), (QStringList{"charlie", "Bob", "xx", QString()}));
        QCOMPARE(lines.count(QString(70, QLatin1Char('-'))), 5);
        QVERIFY(OwnerOnly(text));

        const QString csv = t.Scratch(QStringLiteral("plain.csv"));
        Export(t, "optCSV", csv);
        const QStringList rows = Lines(csv);
        QCOMPARE(rows.size(), 5);
        QVERIFY(rows[0].startsWith(QStringLiteral("\"alpha\",\"Carol\",\"zz\",")));
        for (const QString& row : rows) QVERIFY(row.endsWith(QStringLiteral("\",")));
        QVERIFY(OwnerOnly(csv));
    }

    // Refused paths keep the dialog open with the message and write nothing.
    void refusedPathsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "   "
                               << "You must provide an export path and filename.";
        QTest::newRow("missing folder") << "missing/x.txt"
                                        << "The export path you entered is invalid.";
        QTest::newRow("question mark") << "why?.txt"
                                       << "The export filename you entered is invalid.";
    }
    void refusedPathsKeepTheDialogOpen() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        ExchangeFixture t;
        t.Show();
        const QString typed = path.trimmed().isEmpty() ? path : t.Scratch(path);
        bool stillOpen = false;
        AnswerNextModal([&](QWidget* dialog) {
            Find<QLineEdit>(dialog, "txtFilename")->setText(typed);
            Find<QPushButton>(dialog, "cmdOK")->click();
            stillOpen = dialog->isVisible();
        });
        t.main->Action(QStringLiteral("mnuFileExport"))->trigger();
        QVERIFY(stillOpen);
        QCOMPARE(t.recorded.boxes.boxes.size(), size_t(1));
        QCOMPARE(t.recorded.boxes.Last().title, QStringLiteral("Tolvane Error"));
        QCOMPARE(t.recorded.boxes.Last().text, message);
        QCOMPARE(QDir(t.install.AlternateFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Alice.tv")});
    }

    // F1 opens the export help; with no group selected the group kinds are off.
    void helpAndGroupOptions() {
        ExchangeFixture t;
        t.Show(FixtureFile{});
        bool groupKindsEnabled = true;
        AnswerNextModal([&](QWidget* dialog) {
            groupKindsEnabled = Find<QRadioButton>(dialog, "optSubgroups")->isEnabled() ||
                                Find<QRadioButton>(dialog, "optGroupOnly")->isEnabled();
            QTest::keyClick(dialog, Qt::Key_F1);
            Find<QPushButton>(dialog, "cmdCancel")->click();
        });
        t.main->Action(QStringLiteral("mnuFileExport"))->trigger();
        QVERIFY(!groupKindsEnabled);
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{14});
    }

    // Each mode through the dialog, checked on the data file on disk, which
    // stays readable under the user's own master password.
    void importModes_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("passwords");
        const QStringList sampleTree{"Personal", "  Banking", "    Cards", "Work"};
        QTest::newRow("new group")
            << "optNew"
            << QStringList{"Personal", "  Banking", "    Cards", "Tolvane 4.0 Import", "Work"}
            << QStringList{"alpha", "Bravo",   "charlie", "Bank", "Card",    "alpha changed",
                           "Bravo", "charlie", "Bank",    "Card", "Imported"};
        QTest::newRow("merge, overwrite")
            << "optMergeOverwrite" << sampleTree
            << QStringList{"alpha changed", "Bravo", "charlie", "Bank", "Card", "Imported"};
        QTest::newRow("merge, discard")
            << "optMergeDiscard" << sampleTree
            << QStringList{"alpha", "Bravo", "charlie", "Bank", "Card", "Imported"};
        QTest::newRow("replace") << "optReplace" << sampleTree
                                 << QStringList{"alpha changed", "Bravo", "charlie",
                                                "Bank",          "Card",  "Imported"};
    }
    void importModes() {
        QFETCH(QString, option);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, passwords);
        ExchangeFixture t;
        t.Show();
        const QString path = t.Scratch(QStringLiteral("import.txt"));
        WriteFixture(path, ImportFile());
        QString format;
        const bool stillOpen =
            Import(t, path, QStringLiteral(" import pw "), option.toLatin1().constData(),
                   [&](QWidget* dialog) { format = Find<QLabel>(dialog, "lblFormat")->text(); });
        QVERIFY(!stillOpen);
        QCOMPARE(format, QStringLiteral("File Format: v4.01"));
        QVERIFY(t.recorded.boxes.boxes.empty());
        const DiskView disk = t.Disk();
        QCOMPARE(disk.tree, tree);
        QCOMPARE(Descriptions(disk), passwords);
        QCOMPARE(disk.totalPasswords, std::to_string(passwords.size()));
        QVERIFY(t.session.dataChanged);
        // The window shows the imported data.
        QCOMPARE(t.Tree(), tree);
    }

    // An import that is refused, or fails midway and is rolled back, leaves
    // the data file exactly as it was.
    void failedImportLeavesTheDataFile() {
        ExchangeFixture t;
        t.Show();
        const QByteArray before = t.FileBytes();
        const QString path = t.Scratch(QStringLiteral("import.txt"));
        WriteFixture(path, ImportFile());
        QVERIFY(Import(t, path, QStringLiteral("wrong"), "optReplace"));
        QCOMPARE(t.recorded.boxes.Last().text,
                 QStringLiteral("The password you entered is incorrect."));
        QCOMPARE(t.FileBytes(), before);

        // A value the file's key cannot decrypt, in its last password.
        std::vector<std::string> lines = FixtureLines(ImportFile());
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->rfind("Description=", 0) == 0) {
                *it = "Description=not a value";
                break;
            }
        }
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const std::string& line : lines)
            broken.write(QByteArray::fromStdString(line + "\r\n"));
        broken.close();
        t.recorded.boxes.boxes.clear();
        QVERIFY(!Import(t, path, QStringLiteral("import pw"), "optMergeOverwrite"));
        QCOMPARE(t.recorded.boxes.boxes.size(), size_t(1));
        QVERIFY(t.recorded.boxes.Last().text.contains(QStringLiteral("restored")));
        QCOMPARE(t.FileBytes(), before);
        QCOMPARE(t.Tree(), (QStringList{"Personal", "  Banking", "    Cards", "Work"}));
    }

    // Format detection: a 3.0 file allows only a new group; anything else is
    // refused at once and OK stays disabled. F1 opens the import help.
    void importFormatDetection() {
        ExchangeFixture t;
        t.Show();
        const QString old = t.Scratch(QStringLiteral("old.txt"));
        const QString other = t.Scratch(QStringLiteral("other.txt"));
        for (const auto& [path, text] :
             {std::pair{old, "first\r\nversion 3.0.0\r\n"}, std::pair{other, "just text\r\n"}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QStringList seen;
        for (const QString& path : {old, other}) {
            t.files.answer = path;
            AnswerNextModal([&](QWidget* dialog) {
                Find<QPushButton>(dialog, "cmdSearch")->click();
                seen << Find<QLabel>(dialog, "lblFormat")->text();
                for (const char* name : {"optNew", "optMergeOverwrite", "optReplace", "cmdOK"})
                    seen << QString::number(
                        dialog->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled());
                QTest::keyClick(dialog, Qt::Key_F1);
                Find<QPushButton>(dialog, "cmdCancel")->click();
            });
            t.main->Action(QStringLiteral("mnuFileImport"))->trigger();
        }
        QCOMPARE(seen,
                 (QStringList{"File Format: v3.00", "1", "0", "0", "1", "", "0", "0", "0", "0"}));
        QCOMPARE(t.recorded.boxes.boxes.size(), size_t(1));
        QCOMPARE(
            t.recorded.boxes.Last().text,
            QStringLiteral("The file you selected for import is not a valid Tolvane export file."));
        QCOMPARE(t.recorded.help.contexts, (std::vector<int>{15, 15}));
    }

    // Printing to a PDF through the print-options window: every group with
    // its path, or the selected group's listed or selected passwords.
    void printing() {
        ExchangeFixture t;
        const QString pdf = t.Scratch(QStringLiteral("printout.pdf"));
        ui::PdfPrintOutput output(pdf);
        t.context.printer = &output;
        t.Show();
        Print(t, "optAll");
        QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Passwords for account: Alice")), qPrintable(text));
        // pdftotext gives runs of blanks as one.
        QVERIFY2(
            text.contains(QStringLiteral("*** Password Group: Personal > Banking > Cards ***")),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Description: Card")));
        QVERIFY(text.contains(QStringLiteral("Internet URL: b.example")));
        QVERIFY(OwnerOnly(pdf));
        QVERIFY(t.main->isEnabled());

        t.Click(QStringLiteral("Work"));
        t.SelectRows({QStringLiteral("alpha"), QStringLiteral("charlie")});
        Print(t, "optPasswords");
        text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("*** Password Group: Work")));
        QVERIFY(text.contains(QStringLiteral("Description: alpha")));
        QVERIFY(text.contains(QStringLiteral("Description: charlie")));
        QVERIFY(!text.contains(QStringLiteral("Bravo")));
        QVERIFY(!text.contains(QStringLiteral("Cards")));

        Print(t, "optGroup");
        QVERIFY(PdfText(pdf).contains(QStringLiteral("Description: Bravo")));
        QVERIFY(t.recorded.boxes.boxes.empty());

        AnswerNextModal([&](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_F1);
            Find<QPushButton>(dialog, "cmdCancel")->click();
        });
        t.main->Action(QStringLiteral("mnuFilePrint"))->trigger();
        QCOMPARE(t.recorded.help.contexts, std::vector<int>{19});
    }

    // Closing a session that changed data writes the dated backup; one that
    // changed nothing writes none.
    void automaticExportAtClose_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("data changed") << true;
        QTest::newRow("nothing changed") << false;
    }
    void automaticExportAtClose() {
        QFETCH(bool, changed);
        ExchangeFixture t;
        ui::ExportAtClose atClose(t.recorded.boxes);
        t.context.automaticExport = &atClose;
        t.options.Write(options::kAutoExport, true);
        t.options.Write(options::kAutoExportPath, t.Scratch(QStringLiteral("backup.txt")));
        t.options.Write(options::kAutoExportAppend, true);
        t.Show();
        const DiskView original = t.Disk();
        t.session.dataChanged = changed;
        t.main->close();

        // kToday is 21:05:02 on 7 March 2005.
        const QString dated = t.Scratch(QStringLiteral("backup 2005-03-07 09-05-02 pm.txt"));
        QCOMPARE(QFileInfo::exists(dated), changed);
        if (changed) {
            QCOMPARE(ReadDisk(dated, t.file).tree, original.tree);
            QCOMPARE(ReadDisk(dated, t.file).passwords.size(), original.passwords.size());
            QVERIFY(OwnerOnly(dated));
        }
        QVERIFY(t.recorded.boxes.boxes.empty());
    }
};

QTEST_MAIN(ExchangeWindowsTest)
#include "exchange_windows_test.moc"
