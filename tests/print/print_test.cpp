// The printout: its paragraphs for each print option, its formatting, and a
// real PDF written through the printer path.
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "print/print_document.h"
#include "print/print_text.h"
#include "session/sample_user.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

// Each entry in the expected paragraphs ends with this rule of 20 dashes, and so does each group
// heading.
const std::string kRule(20, '-');

// The document needs fonts, so a GUI application on the offscreen platform.
class PrintTest : public ::testing::TestWithParam<std::string_view> {
protected:
    // This runs once per suite, so it runs again for PdfTest. The early return then reuses the
    // application the first suite made. The application is never deleted, and argc and argv are
    // static because QGuiApplication keeps references to them for its whole life.
    static void SetUpTestSuite() {
        if (QGuiApplication::instance() != nullptr) return;
        // The offscreen platform is set only when none is chosen, so a run can still pick its own.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "print_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }

    // A field stored as the encryption of an empty value prints its label
    // alone; one stored empty prints "[None]". Under Blowfish they are the same.
    std::string Empty(const std::string& label) const {
        // For example, Empty("Username") gives "Username: " under Diamond2 and "Username: [None]"
        // under Blowfish.
        return label + (GetParam() == "Diamond2" ? ": " : ": [None]");
    }

    // Each comment line prints as its own paragraph under a bare "Comments" heading, with quotes
    // kept as typed.
    Lines Mail() const {
        return {"Description: Mail",
                "Username: alice",
                "Password: pw-1",
                "Internet URL: https://mail.example/",
                "E-Mail Address: alice@example.com",
                "Comments",
                "say \"hi\"",
                "second line",
                kRule};
    }
    Lines Bank() const {
        Lines lines = {"Description: Bank", Empty("Username"), "Password: pw-2",
                       Empty("Internet URL"), "E-Mail Address: bank@example.com"};
        // Empty comments follow the same split as Empty: under Diamond2 they print a "Comments"
        // heading and an empty line, and under Blowfish a single "Comments: [None]".
        if (GetParam() == "Diamond2") {
            lines.insert(lines.end(), {"Comments", ""});
        } else {
            lines.push_back("Comments: [None]");
        }
        lines.push_back(kRule);
        return lines;
    }
    // Visa's URL and e-mail print "[None]" under both ciphers, so the expected text takes them as
    // stored empty rather than as encrypted empty values.
    Lines Visa() const {
        return {"Description: Visa",
                "Username: alice",
                "Password: 1234",
                "Internet URL: [None]",
                "E-Mail Address: [None]",
                "Comments",
                "pin",
                kRule};
    }

    // dir_ is declared before user_, so it is built first; user_ reads dir_.path() in its
    // initializer.
    QTemporaryDir dir_;
    SampleUser user_{dir_.path(), "alice", GetParam(), "alpha"};
};

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A group heading names the full path, joined by " > " with two spaces after "Group:". An empty
// paragraph separates groups, and Work has no entries, so it ends with its rule and an empty line.
TEST_P(PrintTest, AllPasswordsPrintEveryGroupUnderItsPath) {
    const PrintText text = ComposeAllPasswords(user_.session, user_.Tree().entries);
    EXPECT_EQ(text.paragraphs,
              Join({{"Passwords for account: alice     [2025-03-07 2:05:09 PM]", ""},
                    {"*** Password Group:  Home ***", kRule},
                    Mail(),
                    Bank(),
                    {""},
                    {"*** Password Group:  Home >  Cards ***", kRule},
                    Visa(),
                    {""},
                    {"*** Password Group:  Work ***", kRule, ""}}));
    // Only "Passwords for account: alice" (28 characters) is bold; the timestamp after it is not.
    EXPECT_EQ(text.boldLength, std::string("Passwords for account: alice").size());
}

// The entries follow the order of the identifiers passed in, so P2 then P1 prints Bank before
// Mail. This heading has no closing "***", and no empty paragraph follows.
TEST_P(PrintTest, AGroupOrTheSelectedPasswordsPrintInTheListsOrder) {
    const PrintText group =
        ComposeGroupPasswords(user_.session, "Home", {user_.Id("P2"), user_.Id("P1")});
    EXPECT_EQ(group.paragraphs,
              Join({{"Passwords for account: alice     [2025-03-07 2:05:09 PM]", ""},
                    {"*** Password Group: Home", kRule},
                    Bank(),
                    Mail()}));
    // Nothing selected, or no group at all: the heading alone, and no failure.
    const PrintText none = ComposeGroupPasswords(user_.session, "", {});
    // An empty group name still leaves the trailing space after "Group:".
    EXPECT_EQ(none.paragraphs, Lines({"Passwords for account: alice     [2025-03-07 2:05:09 PM]",
                                      "", "*** Password Group: ", kRule}));
    // An identifier that matches no entry throws; it is not skipped.
    EXPECT_THROW(ComposeGroupPasswords(user_.session, "Home", {"no such id"}), TolvaneError);
}

TEST_P(PrintTest, OnlyTheAccountTitleIsLargeAndBold) {
    const PrintText text = ComposeAllPasswords(user_.session, user_.Tree().entries);
    const auto document = BuildPrintDocument(text);
    QStringList expected;
    for (const std::string& paragraph : text.paragraphs)
        expected << QString::fromStdString(paragraph);
    // The document's plain text must be the paragraphs joined by newlines, with nothing added or
    // dropped.
    EXPECT_EQ(document->toPlainText(), expected.join('\n'));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only the fragment that starts the first block counts as the title. Every other
            // fragment, including the timestamp on the same line, must be 8 points and normal
            // weight.
            const bool title = block == document->begin() && fragment.position() == 0;
            EXPECT_EQ(fragment.charFormat().fontPointSize(), title ? 14 : 8)
                << fragment.text().toStdString();
            EXPECT_EQ(fragment.charFormat().fontWeight(), title ? QFont::Bold : QFont::Normal);
            if (title) {
                EXPECT_EQ(fragment.text(), "Passwords for account: alice");
            }
        }
    }
}

// CipherName turns each parameter into the instance's name.
INSTANTIATE_TEST_SUITE_P(BothCiphers, PrintTest, ::testing::Values("Diamond2", "Blowfish"),
                         CipherName);

// The output of a poppler tool run on a PDF.
QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // If the tool fails to start, times out after 30 seconds or exits non-zero, a non-fatal
    // failure is recorded and empty text is returned. The later checks then fail instead of the
    // test stopping here.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The height in points of the first word of the page equal to word.
double WordHeight(const QString& bbox, const QString& word) {
    // The groups capture yMin, yMax and the word's text, so the height is yMax minus yMin.
    static const QRegularExpression pattern(
        R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = pattern.globalMatch(bbox); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(3) == word)
            return match.captured(2).toDouble() - match.captured(1).toDouble();
    }
    // Returning 0 makes the ratio and range checks below fail as well.
    ADD_FAILURE() << "no word " << word.toStdString();
    return 0;
}

// This is a separate suite so that the slow PDF test runs under one cipher only.
class PdfTest : public PrintTest {};

TEST_P(PdfTest, APrintoutOfSeveralPagesKeepsEveryLineTrueToSizeWithoutPageNumbers) {
    PrintText text = ComposeAllPasswords(user_.session, user_.Tree().entries);
    // The 150 extra paragraphs force the printout past one page.
    for (int i = 1; i <= 150; ++i)
        text.paragraphs.push_back("Description: item" + std::to_string(i));
    const auto document = BuildPrintDocument(text);
    const QString pdf = dir_.path() + "/printout.pdf";
    PrintToPdf(*document, pdf);

    const QString info = Poppler("pdfinfo", {pdf});
    // If pdfinfo gives no "Pages:" line, toInt on the empty capture yields 0, and the check below
    // fails.
    const int pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
    EXPECT_GE(pages, 2);

    // The layout mode keeps each printed line on a line of its own.
    const QString plain = Poppler("pdftotext", {"-layout", pdf, "-"});
    QStringList lines;
    // Layout mode pads lines with spaces, so they are trimmed before matching.
    for (const QString& line : plain.split('\n')) lines << line.trimmed();
    EXPECT_TRUE(lines.indexOf(QRegularExpression(
                    R"(^Passwords for account: alice\s+\[2025-03-07 2:05:09 PM\]$)")) >= 0)
        << plain.left(300).toStdString();
    EXPECT_TRUE(lines.indexOf(QRegularExpression(
                    R"(^\*\*\* Password Group:\s+Home\s+>\s+Cards \*\*\*$)")) >= 0);
    // Every line once, none cut at a page break, and no line that is only a number.
    for (int i = 1; i <= 150; ++i) {
        // A count of exactly one catches a line split across a page break as well as one printed
        // twice.
        EXPECT_EQ(lines.count(QStringLiteral("Description: item%1").arg(i)), 1) << i;
    }
    for (const QString& line : lines) {
        // The optional form feed allows for the page break that pdftotext puts at the start of a
        // new page's first line.
        EXPECT_FALSE(QRegularExpression(R"(^\f?\d+$)").match(line).hasMatch())
            << "page number? " << line.toStdString();
    }

    // Word boxes are about 1.2 times the point size: 14 points for the title,
    // 8 for the rest.
    const QString bbox = Poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const double title = WordHeight(bbox, "Passwords");
    const double body = WordHeight(bbox, "Description:");
    // The ratio checks the relative sizes, and the range below keeps the body's absolute size near
    // 8 points.
    EXPECT_NEAR(title / body, 14.0 / 8.0, 0.2);
    EXPECT_GT(body, 7.0);
    EXPECT_LT(body, 11.0);

    const QFile::Permissions permissions = QFileInfo(pdf).permissions();
    // The written PDF must not be readable by group or others.
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther));
}

INSTANTIATE_TEST_SUITE_P(OneCipher, PdfTest, ::testing::Values("Blowfish"), CipherName);

}  // namespace
}  // namespace tolvane::test
