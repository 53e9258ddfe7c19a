// tolvane-cli export, import and passwd against real data files.
#include <sys/stat.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "crypto/field_cipher.h"
#include "session/sample_user.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// SampleUser is declared after dir_, and members are built in that order, so dir_.path() already
// exists when the sample file is made.
class CliExchangeTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir_.path() + "/" + name; }

    // The default input is the sample user's password and a newline; more holds extra arguments
    // such as --group.
    CliResult Export(const char* kind, const char* out, const std::string& input = "alpha\n",
                     const QStringList& more = {}) {
        return RunCli(QStringList{"export", alice_.path, Path(out), "--kind", kind} + more, input);
    }

    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", "Blowfish", "alpha"};
};

TEST_F(CliExchangeTest, ExportWritesEachKind) {
    struct Case {
        const char* kind;
        QStringList group;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"all", {}, "TotalGroups=3\r\nTotalPasswords=3\r\n\r\n[Groups]\r\n"},
        {"group",
         {"--group", "Home > Cards"},
         "TotalGroups=1\r\nTotalPasswords=1\r\n\r\n[Groups]\r\n--- Beg Group Info ---\r\n"
         "GroupID=" +
             alice_.Id("Cards") + "\r\nParentGroupID=\r\n"},
        {"subgroups", {"--group", " Home "}, "TotalGroups=2\r\nTotalPasswords=3\r\n"},
        {"text", {}, "Visa\r\nalice\r\n1234\r\n\r\n\r\n\r\n\r\npin\r\n" + std::string(70, '-')},
        {"csv", {}, "\"Visa\",\"alice\",\"1234\",\"\",\"\",\"\",\"\",\"pin\",\r\n"},
    };
    for (const Case& c : cases) {
        // Every case writes over the same out.txt, so each expectation is checked against the file
        // its own run made.
        const CliResult result = Export(c.kind, "out.txt", "alpha\n", c.group);
        EXPECT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
        EXPECT_TRUE(Contains(BytesOf(Path("out.txt")), c.expected)) << c.kind;
    }
}

TEST_F(CliExchangeTest, ExportFileIsOwnerOnlyWhateverTheUmask) {
    // A mask of 0 would leave new files writable by anyone, so the owner-only result must come
    // from the CLI itself. The mask is restored before the ASSERT so that a failure does not leave
    // it at 0.
    const mode_t savedMask = ::umask(0);
    const CliResult result = Export("csv", "private.csv");
    ::umask(savedMask);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(QFileInfo(Path("private.csv")).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(CliExchangeTest, ExportRefusals) {
    struct Case {
        const char* kind;
        const char* out;
        QStringList more;
        std::string input;
        int exitCode;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"group",
         "out.txt",
         {"--group", "Home > Nothing"},
         "alpha\n",
         2,
         "There is no group \"Home > Nothing\"."},
        {"group", "out.txt", {}, "alpha\n", 2, "--group is needed"},
        {"all", "out.txt", {"--group", "Home"}, "alpha\n", 2, "--group only goes with"},
        {"pdf", "out.txt", {}, "alpha\n", 2, "--kind must be one of"},
        {"all", "missing/out.txt", {}, "alpha\n", 2, "The export path you entered is invalid."},
        {"all", "what?.txt", {}, "alpha\n", 2, "The export filename you entered is invalid."},
        {"all", "out.txt", {}, "beta\n", 3, "Invalid Password"},
    };
    for (const Case& c : cases) {
        const CliResult result = Export(c.kind, c.out, c.input, c.more);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
    }
    // No refusal creates the output file, not even the wrong-password case, which fails only after
    // reading the input.
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
}

TEST_F(CliExchangeTest, ImportReadsTheUsersPasswordThenTheFiles) {
    ASSERT_EQ(Export("all", "alice.txt").exitCode, 0);
    SampleUser bob(dir_.path(), "bob", "Diamond2", "bravo", false, 2000);
    const std::string bobBefore = bob.Bytes();

    struct Case {
        const char* mode;
        std::string input;
        int exitCode;
        const char* message;
    };
    // Standard input holds the target file's password first, then the export maker's. A wrong
    // second password gives "incorrect", a wrong first one "Invalid Password", and a blank second
    // one exits with 2.
    const std::vector<Case> refusals = {
        {"new", "bravo\nalphA\n", 3, "The password you entered is incorrect."},
        {"new", "brav0\nalpha\n", 3, "Invalid Password"},
        {"new", "bravo\n  \n", 2, "You must provide a password."},
        {"merge", "bravo\nalpha\n", 2, "--mode must be one of"},
    };
    for (const Case& c : refusals) {
        const CliResult result =
            RunCli({"import", bob.path, Path("alice.txt"), "--mode", c.mode}, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
    }
    // None of the refusals changes the target file.
    EXPECT_EQ(bob.Bytes(), bobBefore);

    const CliResult imported =
        RunCli({"import", bob.path, Path("alice.txt"), "--mode", "new"}, "bravo\nalpha\n");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    bob.Reload();
    const Lines view = bob.View();
    ASSERT_EQ(view.size(), 10u);
    // The imported passwords go into a new group named after the export's format version.
    EXPECT_EQ(view[5], "Tolvane 4.0 Import");
    EXPECT_EQ(view[8], SampleView()[4]);

    // The user's own export merged back changes nothing.
    ASSERT_EQ(Export("all", "again.txt").exitCode, 0);
    const std::string aliceBefore = alice_.Bytes();
    EXPECT_EQ(RunCli({"import", alice_.path, Path("again.txt"), "--mode", "merge-discard"},
                     "alpha\nalpha\n")
                  .exitCode,
              0);
    EXPECT_EQ(alice_.Bytes(), aliceBefore);
}

TEST_F(CliExchangeTest, ImportKnowsTheVersion300Format) {
    FieldCipher cipher;
    // Version 3.0 fields are encrypted with the second key, made from the export's own password,
    // which is the second line of input below.
    cipher.SetSecondKey("Diamond2", "old");
    const auto e = [&](std::string_view plain) {
        return cipher.EncryptFieldSecond(plain, "Diamond2");
    };
    WriteBytesTo(Path("old.txt"), CrLf({"VERSION 3.0.0", e("Tolvane"), "1", e("Router"), e("admin"),
                                        e("r0uter"), "", "", e(""), ""}));
    WriteBytesTo(Path("other.txt"), "just some text\r\n");
    const std::string before = alice_.Bytes();

    CliResult result =
        RunCli({"import", alice_.path, Path("old.txt"), "--mode", "replace"}, "alpha\nold\n");
    // A 3.0 file can only go into a new group, so replace is refused before anything is written.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(Contains(result.err, "version 3.0 file can only be imported into a new group"));
    result = RunCli({"import", alice_.path, Path("other.txt"), "--mode", "new"}, "alpha\nold\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(Contains(result.err, "not a valid Tolvane export file."));
    EXPECT_EQ(alice_.Bytes(), before);

    result = RunCli({"import", alice_.path, Path("old.txt"), "--mode", "new"}, "alpha\nold\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    alice_.Reload();
    const Lines view = alice_.View();
    ASSERT_EQ(view.size(), 8u);
    EXPECT_EQ(view[5], "Tolvane 3.0 Import");
    // The imported row shows its fields joined by "|", with empty ones kept in place.
    EXPECT_EQ(view[6], "  Router|admin|r0uter||||||");
}

TEST_F(CliExchangeTest, PasswdReencryptsAndRefusesWhatTheAccountDialogRefuses) {
    const std::string before = alice_.Bytes();
    struct Case {
        const char* cipher;
        std::string input;
        int exitCode;
        std::string message;
    };
    // A 57-character new password is refused for Blowfish, one past the 56-byte key limit. Other
    // refusals: a blank new password (2), a wrong current password (3) and a lower-case cipher
    // name (2).
    const std::vector<Case> refusals = {
        {"Blowfish", "alpha\n" + std::string(57, 'k') + "\n", 2,
         "[Error occurred in: Global.AlterAccount - Error Position: 2]"},
        {"Diamond2", "alpha\n   \n", 2, "You must enter a password."},
        {"Diamond2", "alpah\nbeta\n", 3, "Invalid Password"},
        {"diamond2", "alpha\nbeta\n", 2, "--cipher must be Diamond2 or Blowfish"},
    };
    for (const Case& c : refusals) {
        const CliResult result = RunCli({"passwd", alice_.path, "--cipher", c.cipher}, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
    }
    EXPECT_EQ(alice_.Bytes(), before);

    const CliResult changed =
        RunCli({"passwd", alice_.path, "--cipher", "Diamond2"}, "alpha\n  beta \n");
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_TRUE(Contains(alice_.Bytes(), "Encryption=Diamond2\r\nMasterPassword=" +
                                             MasterPasswordDigest("beta") + "\r\n"));
    EXPECT_EQ(RunCli({"check", alice_.path}, "beta\n").exitCode, 0);
    // After the change, only the new password passes check; the old one gets 3.
    EXPECT_EQ(RunCli({"check", alice_.path}, "alpha\n").exitCode, 3);
}

}  // namespace
}  // namespace tolvane::test
