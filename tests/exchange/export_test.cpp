// The five export writers: their exact output for the sample store under both
// ciphers, the path checks of the export dialog, progress, and failures.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "exchange/exchange_path.h"
#include "exchange/export.h"
#include "session/sample_user.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

// Fixture for one cipher per instance. The members must stay in this order: dir_ must exist before
// user_ is built inside it, and the two snapshots must be taken after user_ exists but before any
// writer runs.
class ExportTest : public ::testing::TestWithParam<std::string_view> {
protected:
    // Puts an output file in the test's temporary folder, so every written export is removed with
    // the fixture.
    QString Out(const char* name) const { return dir_.path() + "/" + name; }

    // Every writer leaves the LineStore and the data file alone.
    void ExpectStoreUntouched() {
        // The export must leave the in-memory lines exactly as they were when the fixture was
        // built.
        EXPECT_EQ(user_.session.lines.Lines(), linesBefore_);
        // This also checks the data file on disk, not just the in-memory copy, so a writer that
        // saves the store by mistake fails here.
        EXPECT_EQ(user_.Bytes(), bytesBefore_);
    }

    // Builds the header an export should carry, with the given group and password totals in place
    // of the store's own.
    Lines Header(int groups, int passwords) {
        Lines header = user_.Header(groups, passwords);
        header.erase(header.begin() + 6);  // no "LastGroup" in an export
        return header;
    }

    QTemporaryDir dir_;
    SampleUser user_{dir_.path(), "alice", GetParam(), "alpha"};
    // Taken once the sample store is loaded, so ExpectStoreUntouched compares against the state
    // before the test's first writer.
    const Lines linesBefore_ = user_.session.lines.Lines();
    const std::string bytesBefore_ = user_.Bytes();
};

TEST_P(ExportTest, ExportAllCopiesBothSectionsUnderARebuiltHeader) {
    // Asserted so that a failed write stops the test before the missing file is read.
    ASSERT_TRUE(ExportAll(user_.session, Out("all.txt"), user_.Seams()));
    // The whole store is exported, so the totals are the sample store's three groups and three
    // passwords.
    Lines expected = Header(3, 3);
    for (const std::string& line : user_.GroupSection()) expected.push_back(line);
    // One empty line separates the group section from the password section.
    expected.push_back("");
    for (const std::string& line : user_.PasswordSection()) expected.push_back(line);
    // The file is compared byte for byte, so CRLF endings and the order of every line both matter.
    EXPECT_EQ(BytesOf(Out("all.txt")), CrLf(expected));
    // A successful export reports nothing to the message sink.
    EXPECT_TRUE(user_.recorders.sink.messages.empty());
    // Three groups and three passwords: the bar moves by 100 / 6, rounded.
    EXPECT_EQ(user_.recorders.progress.events,
              Lines({"open Exporting data...", "set 17", "set 33", "set 50", "set 67", "set 83",
                     "set 100", "close"}));
    // Each test ends this way, so no export path may change the store.
    ExpectStoreUntouched();
}

TEST_P(ExportTest, ExportAllOfAnEmptyStoreWritesTheBareLayout) {
    // A second user, made in the same folder with the extra flag, supplies the empty store this
    // test exports.
    SampleUser empty(dir_.path(), "empty", GetParam(), "beta", true);
    ASSERT_TRUE(ExportAll(empty.session, Out("empty.txt"), empty.Seams()));
    Lines expected = empty.Header(0, 0);
    // Drops the seventh header line by hand, as Header() does, because Header() reads user_ and
    // not this user.
    expected.erase(expected.begin() + 6);
    for (const char* line : {"[Groups]", "[EndGroups]", "", "[Passwords]", "[EndPasswords]"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(BytesOf(Out("empty.txt")), CrLf(expected));
    // With nothing to write the bar opens and closes with no steps, so there is no division by a
    // zero count.
    EXPECT_EQ(empty.recorders.progress.events, Lines({"open Exporting data...", "close"}));
}

TEST_P(ExportTest, AGroupExportMakesTheGroupTopLevelAndTakesOnlyItsPasswords) {
    // Built once and checked against both the group and the subgroup export below.
    const Lines groupOnly = [&] {
        Lines lines = Header(1, 1);
        lines.push_back("[Groups]");
        // The empty parent argument makes Cards a top-level group in the exported file.
        for (const std::string& line : user_.GroupBlock("Cards", "", "Cards"))
            lines.push_back(line);
        for (const char* line : {"[EndGroups]", "", "[Passwords]"}) lines.push_back(line);
        // P3 is the only password the expected file holds, since it is the one in Cards.
        for (const std::string& line : user_.PasswordBlock("P3")) lines.push_back(line);
        lines.push_back("[EndPasswords]");
        return lines;
    }();
    // The writers take the group by its index in the node list, not by its identifier.
    const int cards = user_.NodeIndex("Cards");
    ASSERT_TRUE(ExportGroup(user_.session, Out("group.txt"), user_.Nodes(), cards, user_.Seams()));
    EXPECT_EQ(BytesOf(Out("group.txt")), CrLf(groupOnly));
    // A group without sub-groups exports the same either way.
    ASSERT_TRUE(
        ExportSubgroups(user_.session, Out("sub.txt"), user_.Nodes(), cards, user_.Seams()));
    EXPECT_EQ(BytesOf(Out("sub.txt")), CrLf(groupOnly));
    ExpectStoreUntouched();
}

TEST_P(ExportTest, ASubgroupExportTakesTheDescendantsWithTheirParentLinks) {
    const int home = user_.NodeIndex("Home");
    ASSERT_TRUE(ExportSubgroups(user_.session, Out("sub.txt"), user_.Nodes(), home, user_.Seams()));
    // The totals count Home and Cards, plus the three passwords held between them.
    Lines expected = Header(2, 3);
    expected.push_back("[Groups]");
    // Home, the selected group, loses its parent and becomes top level.
    for (const std::string& line : user_.GroupBlock("Home", "", "Home")) expected.push_back(line);
    // Cards keeps Home's identifier as its parent, so the tree survives an import.
    for (const std::string& line : user_.GroupBlock("Cards", user_.Id("Home"), "Cards")) {
        expected.push_back(line);
    }
    for (const char* line : {"[EndGroups]", "", "[Passwords]"}) expected.push_back(line);
    for (const char* key : {"P1", "P2", "P3"}) {
        for (const std::string& line : user_.PasswordBlock(key)) expected.push_back(line);
    }
    expected.push_back("[EndPasswords]");
    EXPECT_EQ(BytesOf(Out("sub.txt")), CrLf(expected));

    // "Work" has no descendants and no passwords: one group, nothing else.
    ASSERT_TRUE(ExportSubgroups(user_.session, Out("work.txt"), user_.Nodes(),
                                user_.NodeIndex("Work"), user_.Seams()));
    // Only the totals are checked here; the two header lines must be adjacent and in this order.
    EXPECT_NE(BytesOf(Out("work.txt")).find("TotalGroups=1\r\nTotalPasswords=0\r\n"),
              std::string::npos);
}

TEST_P(ExportTest, PlainTextAndCsvHoldEveryPasswordDecrypted) {
    ASSERT_TRUE(
        ExportPlainText(user_.session, Out("plain.txt"), PlainTextForm::Text, user_.Seams()));
    // A row of 70 hyphens ends each password in the text form.
    const std::string rule(70, '-');
    // One line per value (the URL line stays when the URL is empty), the
    // comment's own line break inside, and the rule after each password.
    EXPECT_EQ(BytesOf(Out("plain.txt")),
              "Mail\r\nalice\r\npw-1\r\nhttps://mail.example/\r\nalice@example.com\r\n\r\n\r\n"
              "say \"hi\"\r\nsecond line\r\n" +
                  rule +
                  "\r\n"
                  "Bank\r\n\r\npw-2\r\n\r\nbank@example.com\r\n2025-04-06\r\n30\r\n\r\n" +
                  rule +
                  "\r\n"
                  "Visa\r\nalice\r\n1234\r\n\r\n\r\n\r\n\r\npin\r\n" +
                  rule + "\r\n");

    ASSERT_TRUE(
        ExportPlainText(user_.session, Out("plain.csv"), PlainTextForm::Csv, user_.Seams()));
    // In CSV every field is quoted, an inner quote is doubled (say "hi" becomes ""hi""), a line
    // break stays inside its quotes, and each row ends with a comma before CRLF.
    EXPECT_EQ(BytesOf(Out("plain.csv")),
              "\"Mail\",\"alice\",\"pw-1\",\"https://mail.example/\",\"alice@example.com\",\"\","
              "\"\",\"say \"\"hi\"\"\r\nsecond line\",\r\n"
              "\"Bank\",\"\",\"pw-2\",\"\",\"bank@example.com\",\"2025-04-06\",\"30\",\"\",\r\n"
              "\"Visa\",\"alice\",\"1234\",\"\",\"\",\"\",\"\",\"pin\",\r\n");
    // Three passwords: the bar moves by a third, rounded.
    EXPECT_EQ(user_.recorders.progress.events,
              Lines({"open Exporting data...", "set 33", "set 67", "set 100", "close",
                     "open Exporting data...", "set 33", "set 67", "set 100", "close"}));
    // Plain-text output is written twice and the store must still be unchanged.
    ExpectStoreUntouched();
}

// Exports hold every secret: a new file is its owner's alone even under a
// umask of 0; a file that already exists keeps the mode its owner gave it.
TEST_P(ExportTest, NewExportFilesAreOwnerOnlyAndExistingOnesKeepTheirMode) {
    // Each writer is bound to this fixture's session, so the loop can call every one with the same
    // path twice.
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
    } writers[] = {
        {"all.tv",
         [&](const QString& path) { return ExportAll(user_.session, path, user_.Seams()); }},
        {"plain.txt",
         [&](const QString& path) {
             return ExportPlainText(user_.session, path, PlainTextForm::Text, user_.Seams());
         }},
        {"list.csv",
         [&](const QString& path) {
             return ExportPlainText(user_.session, path, PlainTextForm::Csv, user_.Seams());
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString path = Out(writer.name);
        // With a umask of 0 any mode the writer does not choose itself would be left wide open, so
        // an owner-only result shows the writer set the mode.
        const mode_t savedMask = ::umask(0);
        // The result is kept and the mask is restored before the assert, so a failure does not
        // leave a umask of 0 for later tests.
        const bool written = writer.write(path);
        ::umask(savedMask);
        ASSERT_TRUE(written);
        // QFileInfo reports the User bits as well, because the test process owns the file.
        EXPECT_EQ(QFileInfo(path).permissions(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // Adds group read, to see whether a rewrite resets a mode the owner chose.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadUser | QFile::WriteUser |
                                                    QFile::ReadGroup));
        // The second write goes over the file that now exists.
        ASSERT_TRUE(writer.write(path));
        // Group read must survive the rewrite.
        EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadGroup);
    }
}

// Runs every ExportTest once under each cipher; CipherName supplies the instance names.
INSTANTIATE_TEST_SUITE_P(BothCiphers, ExportTest, ::testing::Values("Diamond2", "Blowfish"),
                         CipherName);

// Failures do not depend on the cipher, so this fixture uses Blowfish only.
class ExportFailureTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    SampleUser user_{dir_.path(), "alice", "Blowfish", "alpha"};
};

TEST_F(ExportFailureTest, ABrokenStoreIsReportedAndAnEarlierFileStays) {
    const QString out = dir_.path() + "/out.txt";
    // Earlier content shows whether a failed export truncates or replaces an existing file.
    WriteBytesTo(out, "earlier export\r\n");
    Session& session = user_.session;
    // Passing the [Passwords] line's index as both bounds targets just that marker, which leaves
    // the store unreadable for the writers.
    session.lines.Remove(session.lines.IndexOfLine("[Passwords]"),
                         session.lines.IndexOfLine("[Passwords]"));
    // The group kinds collect their passwords before the bar is set up.
    struct Case {
        ExportKind kind;
        const char* writer;
        // The error position each writer is expected to report at the point where it fails.
        int position;
    };
    for (const Case& c :
         {Case{ExportKind::All, "ExportAll", 5}, Case{ExportKind::Subgroups, "ExportSubgroups", 2},
          Case{ExportKind::PlainText, "ExportPlainText", 5}}) {
        user_.recorders.sink.messages.clear();
        user_.recorders.progress.events.clear();
        // Node index 0 is passed to every kind; the failure comes from the store, not the
        // selection.
        EXPECT_FALSE(RunExport(c.kind, session, out, user_.Nodes(), 0, user_.Seams()));
        // Exactly one message per failure; the writer name makes a failing case identifiable.
        ASSERT_EQ(user_.recorders.sink.messages.size(), 1u) << c.writer;
        EXPECT_EQ(user_.recorders.sink.messages[0].title, "Tolvane Error");
        EXPECT_EQ(user_.recorders.sink.messages[0].text,
                  std::string("An error has occurred: Data File Error\r\n\r\n"
                              "The export could not be completed due to the above error.\r\n\r\n"
                              "[Error occurred in: Global.") +
                      c.writer + " - Error Position: " + std::to_string(c.position) + "]");
        const Lines& progress = user_.recorders.progress.events;
        // The subgroup writer fails before it opens the bar, so it is either never opened or left
        // closed.
        EXPECT_TRUE(progress.empty() || progress.back() == "close") << c.writer;
        // After the failure the earlier file must still hold exactly its old content.
        EXPECT_EQ(BytesOf(out), "earlier export\r\n") << c.writer;
    }
}

TEST_F(ExportFailureTest, AWriteThatFailsIsReportedAtPosition6) {
    // The folder does not exist, so opening the output fails.
    const QString out = dir_.path() + "/missing/out.txt";
    EXPECT_FALSE(ExportAll(user_.session, out, user_.Seams()));
    ASSERT_EQ(user_.recorders.sink.messages.size(), 1u);
    const std::string& text = user_.recorders.sink.messages[0].text;
    EXPECT_TRUE(text.starts_with("An error has occurred: Cannot write the file")) << text;
    // A write failure is position 6, after the store has been read without error.
    EXPECT_TRUE(text.ends_with("[Error occurred in: Global.ExportAll - Error Position: 6]"));
    // A failed write must leave no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(ExportFailureTest, AGroupExportNeedsASelectedGroup) {
    // An index of -1 means no group is selected, which is refused at position 2.
    EXPECT_FALSE(
        ExportGroup(user_.session, dir_.path() + "/g.txt", user_.Nodes(), -1, user_.Seams()));
    ASSERT_EQ(user_.recorders.sink.messages.size(), 1u);
    EXPECT_TRUE(user_.recorders.sink.messages[0].text.ends_with(
        "[Error occurred in: Global.ExportGroup - Error Position: 2]"));
}

TEST(ExportPathTest, TheDialogChecksPathFolderAndFileName) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    struct Case {
        QString path;
        const char* message;
    };
    // An empty message means the path is accepted; surrounding spaces are ignored, a bare file
    // name counts as an invalid path, and ?, \, " and | are refused in a file name.
    const std::vector<Case> cases = {
        {folder + "/out.txt", ""},
        {"  " + folder + "/out.txt  ", ""},
        {"   ", "You must provide an export path and filename."},
        {folder + "/missing/out.txt", "The export path you entered is invalid."},
        {"out.txt", "The export path you entered is invalid."},
        {folder + "/what?.txt", "The export filename you entered is invalid."},
        {folder + "/a\\b.txt", "The export filename you entered is invalid."},
        {folder + "/\"x\".txt", "The export filename you entered is invalid."},
        {folder + "/a|b", "The export filename you entered is invalid."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckExchangePath(c.path, "export"), c.message) << c.path.toStdString();
    }
    // The second argument is the word put into the message, here "import".
    EXPECT_EQ(CheckExchangePath("", "import"), "You must provide an import path and filename.");
    // A file at the root keeps "/" as its folder rather than an empty string.
    EXPECT_EQ(SplitPath("/x.txt").folder, "/");
    EXPECT_EQ(SplitPath("/a/b/x.txt").folder, "/a/b");
    // A path ending in a slash has an empty file name, which is what the dialog checks would
    // refuse.
    EXPECT_EQ(SplitPath("/a/b/").fileName, "");
}

}  // namespace
}  // namespace tolvane::test
