// What is decided before an import changes anything: the file's format, the
// structure check, the dialog's checks, and the results that refuse a file.
#include <QTemporaryDir>

#include "exchange/import.h"
#include "import_file_edits.h"

namespace tolvane::test {
namespace {

// Alice's store is the one exported; Bob, with another cipher and password, imports it.
class ImportChecksTest : public ::testing::Test {
protected:
    // Exports Alice's whole store to the same path, then applies one edit to show a single fault.
    QString File(const LineEdit& edit = {}) {
        return EditedExport(alice_, dir_.path() + "/import.txt", edit);
    }

    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", "Blowfish", "alpha"};
    SampleUser bob_{dir_.path(), "bob", "Diamond2", "bravo", false, 2000};
};

// Each refusal must leave Bob's store and file as they were and post no message.
TEST_F(ImportChecksTest, RefusedFilesLeaveTheStoreAsItWas) {
    struct Case {
        const char* what;
        LineEdit edit;
        ImportMode mode;
        const char* password;
        ImportResult expected;
    };
    // Passwords match exactly, so a trailing space or another case is wrong, as is Bob's own
    // password; the cipher name also must match in case. Nothing to import needs both totals zero.
    const std::vector<Case> cases = {
        {"no passwords", Set("TotalPasswords=", "TotalPasswords=0"), ImportMode::New, "alpha",
         ImportResult::NoPasswords},
        {"unknown cipher", Set("Encryption=", "Encryption=Twofish"), ImportMode::New, "alpha",
         ImportResult::UnknownEncryption},
        {"cipher in other case", Set("Encryption=", "Encryption=blowfish"),
         ImportMode::MergeDiscard, "alpha", ImportResult::UnknownEncryption},
        {"wrong password, new", {}, ImportMode::New, "alpha ", ImportResult::WrongPassword},
        {"wrong password, merge",
         {},
         ImportMode::MergeOverwrite,
         "Alpha",
         ImportResult::WrongPassword},
        {"wrong password, replace", {}, ImportMode::Replace, "bravo", ImportResult::WrongPassword},
        {"nothing to merge",
         Both(Set("TotalPasswords=", "TotalPasswords=0"), Set("TotalGroups=", "TotalGroups=0")),
         ImportMode::MergeDiscard, "alpha", ImportResult::NothingToImport},
        {"no [Groups], merge", Drop("[Groups]"), ImportMode::MergeOverwrite, "alpha",
         ImportResult::InvalidFile},
        {"no [Groups], replace", Drop("[Groups]"), ImportMode::Replace, "alpha",
         ImportResult::InvalidFile},
        {"nested block", InsertBefore("--- End Group Info ---", 1, "--- Beg Group Info ---"),
         ImportMode::Replace, "alpha", ImportResult::InvalidFile},
    };
    // One snapshot serves every case, since no refused import may change anything.
    const Lines lines = bob_.session.lines.Lines();
    const std::string bytes = bob_.Bytes();
    for (const Case& c : cases) {
        const QString file = File(c.edit);
        EXPECT_EQ(RunImport(bob_.session, file, c.password, c.mode, DetectImportFormat(file),
                            bob_.Seams()),
                  c.expected)
            << c.what;
        EXPECT_EQ(bob_.session.lines.Lines(), lines) << c.what;
        EXPECT_EQ(bob_.Bytes(), bytes) << c.what;
        EXPECT_EQ(bob_.session.records.TotalGroups(), 3) << c.what;
        EXPECT_TRUE(bob_.recorders.sink.messages.empty()) << c.what;
        // A refused file must not mark the session as changed.
        EXPECT_FALSE(bob_.session.dataChanged) << c.what;
    }
}

TEST_F(ImportChecksTest, NewNeedsNoGroupSection) {
    // Without [Groups] the file is still detected as 4.01 and can be imported as New, though merge
    // and replace refuse it.
    const QString file = File(Drop("[Groups]"));
    ASSERT_EQ(DetectImportFormat(file), ImportFormat::Version401);
    EXPECT_EQ(RunImport(bob_.session, file, "alpha", ImportMode::New, ImportFormat::Version401,
                        bob_.Seams()),
              ImportResult::Imported);
    // Bob's three passwords plus Alice's three.
    EXPECT_EQ(bob_.session.records.TotalPasswords(), 6);
}

TEST_F(ImportChecksTest, TheStructureCheckWantsWholeUnnestedBlocks) {
    struct Case {
        const char* what;
        LineEdit edit;
        bool valid;
    };
    // A valid file needs an encryption value, the digest line and every section marker, with
    // blocks closed and never nested.
    const std::vector<Case> cases = {
        {"an export as written", {}, true},
        {"no encryption value", Set("Encryption=", "Encryption="), false},
        {"no digest", Drop("MasterPassword=" + MasterPasswordDigest("alpha")), false},
        {"no [Groups]", Drop("[Groups]"), false},
        {"no [EndGroups]", Drop("[EndGroups]"), false},
        {"no [EndPasswords]", Drop("[EndPasswords]"), false},
        {"begin inside a group",
         InsertBefore("--- End Group Info ---", 2, "--- Beg Group Info ---"), false},
        {"[EndGroups] inside a group", InsertBefore("--- End Group Info ---", 3, "[EndGroups]"),
         false},
        {"an end outside a block", InsertBefore("[EndGroups]", 1, "--- End Group Info ---"), false},
        {"a password block left open", Drop("--- End Password Info ---"), false},
        {"a marker in other case", InsertBefore("[EndPasswords]", 1, "--- beg password info ---"),
         true},
    };
    // A lowercase begin marker is not taken as a marker, so the file stays valid though no end
    // follows it.
    for (const Case& c : cases) EXPECT_EQ(ValidateImportFile(File(c.edit)), c.valid) << c.what;
    // A missing file fails the structure check as false instead of throwing, unlike
    // DetectImportFormat below.
    EXPECT_FALSE(ValidateImportFile(dir_.path() + "/missing.txt"));
}

TEST_F(ImportChecksTest, TheFormatComesFromTheFilesLines) {
    struct Case {
        const char* text;
        ImportFormat format;
        const char* label;
    };
    // The 4.01 key matches in any case and with LF endings, and it wins even after a 3.0 first
    // line; a 4.00 version with a short 3.0 line is not recognised.
    const std::vector<Case> cases = {
        {"[General]\r\nFileFormatVersion=4.01\r\n", ImportFormat::Version401, "File Format: v4.01"},
        {"fileformatversion=4.01\n", ImportFormat::Version401, "File Format: v4.01"},
        {"Version 3.0.0\r\nxyz\r\n2\r\n", ImportFormat::Version300, "File Format: v3.00"},
        {"VERSION 3.0.0\r\nFileFormatVersion=4.01\r\n", ImportFormat::Version401,
         "File Format: v4.01"},
        {"FileFormatVersion=4.00\r\nVERSION 3.0\r\n", ImportFormat::None, ""},
    };
    const QString path = dir_.path() + "/format.txt";
    for (const Case& c : cases) {
        WriteBytesTo(path, c.text);
        EXPECT_EQ(DetectImportFormat(path), c.format) << c.text;
        EXPECT_EQ(ImportFormatLabel(c.format), c.label);
    }
    // An unreadable file throws rather than returning ImportFormat::None.
    EXPECT_THROW(DetectImportFormat(dir_.path() + "/missing.txt"), TolvaneError);
}

TEST(ImportMessagesTest, EachRefusalHasItsMessageAndTheDialogChecksComeFirst) {
    EXPECT_EQ(ImportResultMessage(ImportResult::NoPasswords),
              "There were no passwords to import from the selected file.");
    EXPECT_EQ(ImportResultMessage(ImportResult::UnknownEncryption),
              "The import file is using an unknown encryption type and cannot be imported.");
    EXPECT_EQ(ImportResultMessage(ImportResult::WrongPassword),
              "The password you entered is incorrect.");
    EXPECT_EQ(ImportResultMessage(ImportResult::NothingToImport),
              "There were no groups or passwords to import from the selected file.");
    EXPECT_EQ(ImportResultMessage(ImportResult::InvalidFile),
              "The import file is invalid or corrupt and cannot be imported.");
    // These two results show no refusal message: a failed import has already reported its own
    // error to the sink.
    EXPECT_EQ(ImportResultMessage(ImportResult::Imported), "");
    EXPECT_EQ(ImportResultMessage(ImportResult::FailedAndRestored), "");

    QTemporaryDir dir;
    const QString file = dir.path() + "/in.txt";
    // A password of only spaces and tabs counts as missing, and focus goes to the password field.
    EXPECT_EQ(CheckImportInput(file, " \t ").message, "You must provide a password.");
    EXPECT_EQ(CheckImportInput(file, " \t ").focus, ImportFocus::Password);
    EXPECT_EQ(CheckImportInput(dir.path() + "/no/in.txt", "pw").message,
              "The import path you entered is invalid.");
    EXPECT_EQ(CheckImportInput(dir.path() + "/in*.txt", "pw").message,
              "The import filename you entered is invalid.");
    EXPECT_EQ(CheckImportInput(dir.path() + "/in*.txt", "pw").focus, ImportFocus::Filename);
    // The file need not exist yet for the dialog checks to accept it.
    EXPECT_EQ(CheckImportInput(file, "pw").message, "");
}

}  // namespace
}  // namespace tolvane::test
