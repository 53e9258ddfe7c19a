// Creating a new user's data file: the checks of the New User dialog, the
// twenty-line file it writes, and what it leaves in the session.

#include <QDir>
#include <QFileInfo>

#include "session_fixture.h"
#include "store/line_rules.h"

namespace tolvane::test {
namespace {

// NewUserTest only names the suite; it uses SessionTest's session and helpers unchanged.
class NewUserTest : public SessionTest {};

TEST_F(NewUserTest, WritesTheTwentyLineFileWithCrLfAndOwnerOnlyPermissions) {
    for (const std::string cipher : {"Blowfish", "Diamond2"}) {
        // The password is typed with blanks around it, but the expected digest is of "s3cret", so
        // the stored password is trimmed.
        CreateUser("ann-" + cipher, "  s3cret  ", cipher);
        const QString path = ProgramFile("ann-" + cipher);
        const std::string bytes = FileBytes(path);
        const std::vector<std::string> lines = SplitLines(bytes);
        // Twenty lines: ten fixed lines up to the group's opening marker, five group fields, then
        // five closing lines.
        ASSERT_EQ(lines.size(), 20u) << cipher;
        // Joining the lines again with CR LF reproduces the bytes only if every line, the last
        // included, ended in CR LF.
        EXPECT_EQ(JoinLines(lines), bytes) << "every line ends in CR LF";
        const std::vector<std::string> fixed = {"[General]",
                                                "FileFormatVersion=4.01",
                                                "Encryption=" + cipher,
                                                "MasterPassword=" + MasterPasswordDigest("s3cret"),
                                                "TotalGroups=1",
                                                "TotalPasswords=0",
                                                "LastGroup=0",
                                                "",
                                                "[Groups]",
                                                "--- Beg Group Info ---"};
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), fixed);
        // The GroupID value is encrypted, so only its key is checked here; its decrypted value is
        // checked below.
        EXPECT_EQ(lines[10].rfind("GroupID=", 0), 0u);
        // An empty ParentGroupID marks the single group as top level.
        EXPECT_EQ(lines[11], "ParentGroupID=");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 15, lines.end()),
                  (std::vector<std::string>{"--- End Group Info ---", "[EndGroups]", "",
                                            "[Passwords]", "[EndPasswords]"}));
        // Only read and write for the owner are expected. The User flags appear as well because
        // the current user owns the file.
        EXPECT_EQ(QFileInfo(path).permissions(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // The values decrypt under the password with the session's clock.
        FieldCipher cipherEngine;
        // A separate FieldCipher, keyed with the same cipher and password, reads the values back.
        // This shows the file can be decrypted apart from the session.
        cipherEngine.SetSessionCipherName(cipher);
        cipherEngine.SetSessionKey(cipher, "s3cret");
        // lines[12] is the group name and lines[13] the creation date, which comes from the
        // fixture's clock.
        EXPECT_EQ(cipherEngine.DecryptField(std::string(ValueOfLine(lines[12]))), "My Passwords");
        EXPECT_EQ(cipherEngine.DecryptField(std::string(ValueOfLine(lines[13]))), "2026-12-12");
        // The decrypted ID ends in " - " followed by the same date, so only that part of the ID is
        // checked.
        const std::string id = cipherEngine.DecryptField(std::string(ValueOfLine(lines[10])));
        EXPECT_NE(id.find(" - 2026-12-12"), std::string::npos) << id;

        // Nothing of the attempt stays in the session.
        EXPECT_TRUE(session_.masterPassword.empty());
        EXPECT_TRUE(session_.cipher.SessionCipherName().empty());
        EXPECT_FALSE(session_.cipher.SessionKeyed());
    }
}

TEST_F(NewUserTest, BoxChecksStopBeforeAnyFileIsWritten) {
    struct Case {
        std::string user, password, verify;
        const char* message;
        NewUserFocus focus;
    };
    // The password check comes before the verify comparison, and the verify comparison is case
    // sensitive ("pw" against "pW").
    const std::vector<Case> cases = {
        {"   ", "pw", "pw", "You must enter a username.", NewUserFocus::UserName},
        {"a:b", "pw", "pw",
         "The username may not contain any of the following characters:\r\\/:*?<>|\"",
         NewUserFocus::UserName},
        {"a\"b", "pw", "pw",
         "The username may not contain any of the following characters:\r\\/:*?<>|\"",
         NewUserFocus::UserName},
        {"ann", " \t ", " ", "You must enter a password.", NewUserFocus::Password},
        {"ann", "pw", "pW", "The password and verify password do not match", NewUserFocus::Verify},
    };
    // The folder is made first so the last check can confirm it holds no files after every case.
    ASSERT_TRUE(QDir().mkpath(session_.programFolder));
    for (const Case& c : cases) {
        // The fields are user, password, verify, cipher, folder choice and an empty alternate
        // folder.
        const NewUserResult result = CreateNewUser(
            session_,
            {c.user, c.password, c.verify, "Blowfish", DataFolderChoice::ProgramFolder, {}});
        EXPECT_FALSE(result.success);
        // Box-check failures come under the title "Tolvane Error"; the later failures below use
        // "Tolvane".
        EXPECT_EQ(result.title, "Tolvane Error");
        EXPECT_EQ(result.message.toStdString(), c.message) << c.user;
        EXPECT_EQ(result.focus, c.focus) << c.user;
    }
    EXPECT_TRUE(QDir(session_.programFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(NewUserTest, RefusesAnExistingFileButTheSameNameWorksInAnotherFolder) {
    CreateUser("ann", "first", "Blowfish");
    const std::string before = FileBytes(ProgramFile("ann"));
    // The verify value " other " matches "other" after trimming, so only the existing file stops
    // this attempt.
    const NewUserResult again = CreateNewUser(
        session_, {"ann", "other", " other ", "Diamond2", DataFolderChoice::ProgramFolder, {}});
    EXPECT_FALSE(again.success);
    // The message names the full path of the file that is already there.
    EXPECT_EQ(again.message, "A password file already exists with the username 'ann' in " +
                                 ProgramFile("ann") +
                                 ". Please select a different username or change the data file "
                                 "path to a different folder.");
    EXPECT_EQ(FileBytes(ProgramFile("ann")), before);

    // The documents folder is created with its parents on the way.
    const NewUserResult elsewhere = CreateNewUser(
        session_, {"ann", "other", "other", "Diamond2", DataFolderChoice::Documents, {}});
    // The same name succeeds in another folder, and the resulting path joins the documents folder
    // and "ann.tv".
    EXPECT_TRUE(elsewhere.success) << elsewhere.message.toStdString();
    EXPECT_EQ(elsewhere.path, session_.documentsDataFolder + "ann.tv");
}

TEST_F(NewUserTest, FailuresAreReportedUnderTheProgramTitleAndLeaveNoKey) {
    ASSERT_TRUE(QDir().mkpath(session_.programFolder));
    // Blowfish refuses a 57-byte key.
    const std::string longPassword(57, 'k');
    NewUserResult result = CreateNewUser(
        session_,
        {"bob", longPassword, longPassword, "Blowfish", DataFolderChoice::ProgramFolder, {}});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.title, "Tolvane");
    // The cipher's own key-length message is passed through as the whole error text.
    EXPECT_EQ(result.message, "Blowfish: Key must be between 1 and 56 bytes");
    // No file is left behind after the key is refused.
    EXPECT_FALSE(QFileInfo::exists(ProgramFile("bob")));
    EXPECT_TRUE(session_.masterPassword.empty());
    EXPECT_FALSE(session_.cipher.SessionKeyed());
}

TEST_F(NewUserTest, AFolderThatCannotHoldFilesIsReportedAndLeavesNoKey) {
    // A plain file where the folder should be: refused even for the superuser.
    const QString notAFolder = folder_.path() + "/plain-file";
    WriteFileBytes(notAFolder, "x");
    // The alternate folder is a plain file, so no data file can be created inside it.
    const NewUserResult result = CreateNewUser(
        session_, {"bob", "pw", "pw", "Diamond2", DataFolderChoice::Alternate, notAFolder});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.title, "Tolvane");
    EXPECT_FALSE(result.message.isEmpty());
    // The plain file keeps its single byte and is not overwritten.
    EXPECT_EQ(FileBytes(notAFolder), "x");
    EXPECT_TRUE(session_.masterPassword.empty());
    EXPECT_FALSE(session_.cipher.SessionKeyed());
}

}  // namespace
}  // namespace tolvane::test
