// Import of a version 3.0 export file: a check line, a count and seven lines
// per password, every value encrypted with Diamond2 under the file's password.
#include <QTemporaryDir>

#include "crypto/field_cipher.h"
#include "exchange/import.h"
#include "exchange/import_run.h"
#include "session/sample_user.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

// A 3.0 file with a router entry (30-day interval) and a forum entry (none).
Lines Version300File(const std::string& password, const std::string& count = "2") {
    // Version 3.0 values are read with the second key, so the test encrypts them the same way with
    // the file's password.
    FieldCipher cipher;
    cipher.SetSecondKey("Diamond2", password);
    // e encrypts one value for the file; an encrypted empty value is still a line of its own.
    const auto e = [&](std::string_view plain) {
        return cipher.EncryptFieldSecond(plain, "Diamond2");
    };
    // After the version line come the encrypted check word and the count; then each entry is
    // description, user name, password, interval, a skipped line, comment and another skipped
    // line.
    return {"VERSION 3.0.0",
            e("Tolvane"),
            count,
            e("Router"),
            e("admin"),
            e("r0uter"),
            "30",
            "ignored",
            e("in the hall"),
            "ignored",
            e("Forum"),
            e("bob"),
            e("f0rum"),
            "",
            "x",
            e(""),
            "y"};
}

// The store's cipher varies while the file stays Diamond2, so the import must decrypt under one
// key and store the values under another.
class Import300Test : public ::testing::TestWithParam<std::string_view> {
protected:
    // Every call writes the same path, replacing the file from any earlier call.
    QString File(const Lines& lines) {
        const QString path = dir_.path() + "/old.txt";
        WriteBytesTo(path, CrLf(lines));
        return path;
    }

    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", GetParam(), "alpha"};
};

TEST_P(Import300Test, EntriesGoIntoANewGroupWithTheirExpiryCountedFromToday) {
    const QString file = File(Version300File("old secret"));
    // The format is detected from the first line before the import runs.
    ASSERT_EQ(DetectImportFormat(file), ImportFormat::Version300);
    ASSERT_EQ(RunImport(alice_.session, file, "old secret", ImportMode::New,
                        ImportFormat::Version300, alice_.Seams()),
              ImportResult::Imported);
    Lines expected = SampleView();
    // The new group's block goes after the five lines of the Home block, ahead of Work.
    expected.insert(
        expected.begin() + 5,
        {"Tolvane 3.0 Import", "  Router|admin|r0uter|||2025-04-06 2:05:09 PM|30|in the hall|",
         "  Forum|bob|f0rum||||||"});
    EXPECT_EQ(alice_.View(), expected);
    // The forum entry does not expire: its date is stored empty, and so are
    // the web and e-mail addresses version 3.0 did not have.
    RecordStore& records = alice_.session.records;
    // The passwords come in store order, so index 4 is the last one imported, the forum entry.
    const std::vector<PasswordBuffer> passwords = ReadAllPasswords(alice_.session.lines);
    ASSERT_EQ(passwords.size(), 5u);
    EXPECT_EQ(passwords[4].ExpirationDate, "");
    EXPECT_EQ(passwords[4].URL, "");
    EXPECT_EQ(passwords[4].Email, "");
    // A new entry's creation stamp is kStamp; D decrypts it under the user's key.
    EXPECT_EQ(alice_.D(passwords[4].CreateDate), kStamp);
    EXPECT_EQ(records.TotalPasswords(), 5);
    alice_.ExpectSaved();
    // A successful import asks the windows to sort, refresh the password list and update the
    // status.
    EXPECT_EQ(alice_.recorders.views.events, Lines({"sort", "passwords", "status"}));
    EXPECT_TRUE(alice_.session.dataChanged);
}

TEST_P(Import300Test, WithoutAGroupNameTheSelectedGroupReceivesTheEntries) {
    const QString file = File(Version300File("old secret"));
    // An empty group name sends the entries to the group whose identifier is passed, here Work.
    ASSERT_EQ(ImportPasswords300(alice_.session, file, "old secret", "", alice_.Id("Work"),
                                 alice_.Seams()),
              ImportResult::Imported);
    const Lines view = alice_.View();
    // The six sample lines plus two entries give eight: Work stays at 5 and Router follows at 6.
    ASSERT_EQ(view.size(), 8u);
    EXPECT_EQ(view[5], "Work");
    EXPECT_TRUE(view[6].starts_with("  Router|"));
    // No group is added, so the total stays at the sample's three.
    EXPECT_EQ(alice_.session.records.TotalGroups(), 3);
}

TEST_P(Import300Test, AWrongPasswordOrACutFileChangesNothing) {
    const Lines lines = alice_.session.lines.Lines();
    const std::string bytes = alice_.Bytes();
    // "old secre" lacks one letter, so the check word fails to decrypt to the expected text.
    EXPECT_EQ(ImportPasswords300(alice_.session, File(Version300File("old secret")), "old secre",
                                 kImport300GroupName, {}, alice_.Seams()),
              ImportResult::WrongPassword);
    // A wrong password is returned as a result and shows no message.
    EXPECT_TRUE(alice_.recorders.sink.messages.empty());

    // Three entries announced, two present: nothing is made up for the third.
    EXPECT_EQ(ImportPasswords300(alice_.session, File(Version300File("old secret", "3")),
                                 "old secret", kImport300GroupName, {}, alice_.Seams()),
              ImportResult::FailedAndRestored);
    // A cut file is reported once, at position 4, and the store is restored.
    ASSERT_EQ(alice_.recorders.sink.messages.size(), 1u);
    EXPECT_EQ(alice_.recorders.sink.messages[0].text,
              "An error has occurred: Read beyond end of file\r\n\r\n" +
                  std::string(kCorruptImportCause) +
                  "\r\n\r\n[Error occurred in: Global.ImportPasswords300 - Error Position: 4]");
    // Neither the lines nor the data file keep any trace of the two entries read before the
    // failure.
    EXPECT_EQ(alice_.session.lines.Lines(), lines);
    EXPECT_EQ(alice_.Bytes(), bytes);
    EXPECT_EQ(alice_.session.records.TotalGroups(), 3);
}

TEST_P(Import300Test, TheLastEntryMayLackItsFinalIgnoredLine) {
    Lines lines = Version300File("old secret");
    // Removes the trailing "y" line, the final skipped line of the last entry.
    lines.pop_back();
    ASSERT_EQ(ImportPasswords300(alice_.session, File(lines), "old secret", kImport300GroupName, {},
                                 alice_.Seams()),
              ImportResult::Imported);
    // The sample's three passwords plus the file's two make five.
    EXPECT_EQ(alice_.session.records.TotalPasswords(), 5);
}

INSTANTIATE_TEST_SUITE_P(BothCiphers, Import300Test, ::testing::Values("Diamond2", "Blowfish"),
                         CipherName);

}  // namespace
}  // namespace tolvane::test
