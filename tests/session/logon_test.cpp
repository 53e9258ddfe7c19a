// The logon check: box checks, the data file's folder, every failure with its
// error position and cause text, the "4.00" upgrade, and the session it leaves.

#include <QDir>
#include <QFileInfo>

#include "session_fixture.h"
#include "store/data_file_layout.h"

namespace tolvane::test {
namespace {

// LogonTest adds nothing to SessionTest; it only gives these cases their own suite name while they
// share the fixture's session_, folder_ and helpers.
class LogonTest : public SessionTest {};

// ErrorTail builds the bracketed end that each failure message is expected to carry. For example,
// position 8 gives "[Error occurred in: frmLogon.cmdLogonClick - Error Position: 8]", so the
// message must name the same position that the result reports.
std::string ErrorTail(int position) {
    return "[Error occurred in: frmLogon.cmdLogonClick - Error Position: " +
           std::to_string(position) + "]";
}

// The body runs once for each cipher name, so both ciphers must pass the same logon and the same
// later keying.
TEST_F(LogonTest, RightPasswordSignsOnAndLeavesTheKeyForTheMainWindow) {
    for (const std::string cipher : {"Blowfish", "Diamond2"}) {
        const std::string user = "ann " + cipher;
        CreateUser(user, "pass word", cipher);
        // The password is typed with blanks and a tab around it, yet the session holds "pass
        // word". Leading and trailing whitespace is expected to be trimmed, while the inner blank
        // is kept.
        const LogonResult result = LogOn(user, "  pass word \t");
        ASSERT_TRUE(result.success) << result.message.toStdString();
        EXPECT_EQ(session_.userName, user);
        EXPECT_EQ(session_.masterPassword, "pass word");
        EXPECT_EQ(session_.dataFilePath, ProgramFile(user));
        // A new file holds one group and no passwords, so the counts read back as 1 and 0.
        EXPECT_EQ(session_.records.TotalGroups(), 1);
        EXPECT_EQ(session_.records.TotalPasswords(), 0);
        // After logon the cipher has neither a name nor a key. Only KeyFromHeader sets both,
        // taking the name from the file's Encryption line.
        EXPECT_TRUE(session_.cipher.SessionCipherName().empty());
        EXPECT_FALSE(session_.cipher.SessionKeyed());
        session_.KeyFromHeader();
        EXPECT_EQ(session_.cipher.SessionCipherName(), cipher);
        EXPECT_TRUE(session_.cipher.SessionKeyed());
        // WipeAll clears the session between loop turns, so the second cipher starts from an
        // unkeyed session.
        session_.WipeAll();
    }
}

// Each case fails in the box checks. These failures are flagged as validation failures and carry a
// plain message instead of the "An error has occurred" form.
TEST_F(LogonTest, BoxChecksComeFirstAndNameNoFile) {
    struct Case {
        std::string user, password;
        const char* message;
        LogonFocus focus;
    };
    // The cases cover a name of only blanks, names holding a colon or a double quote, and a
    // password of only blanks. Each case expects focus on the box that failed.
    const std::vector<Case> cases = {
        {" \t", "pw", "You must enter a username.", LogonFocus::UserName},
        {"ann:", "pw", "The username you entered is not valid.", LogonFocus::UserName},
        {"\"ann\"", "pw", "The username you entered is not valid.", LogonFocus::UserName},
        {"ann", "    ", "You must enter a password.", LogonFocus::Password},
    };
    for (const Case& c : cases) {
        // The Documents choice lets the test show afterwards that none of these failures created
        // the documents folder.
        const LogonResult result = LogOn(c.user, c.password, DataFolderChoice::Documents);
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(result.validationFailure);
        EXPECT_EQ(result.message.toStdString(), c.message);
        EXPECT_EQ(result.focus, c.focus);
    }
    // The documents folder is only created once the boxes pass.
    EXPECT_FALSE(QFileInfo::exists(session_.documentsDataFolder));
}

TEST_F(LogonTest, TheThreeFoldersAndTheUserNameAsTyped) {
    CreateUser(" lead", "pw", "Diamond2");  // a leading blank stays in the file name
    EXPECT_TRUE(QFileInfo::exists(session_.programFolder + " lead.tv"));
    // The name is not trimmed: " lead" keeps its blank both in the file name and in
    // session_.userName.
    ASSERT_TRUE(LogOn(" lead", "pw").success);
    EXPECT_EQ(session_.userName, " lead");

    const QString alternate = folder_.path() + "/alt";
    ASSERT_TRUE(QDir().mkpath(alternate));
    // Copying the file gives the alternate folder the same data, so the same password succeeds
    // there and dataFilePath points into that folder.
    ASSERT_TRUE(QFile::copy(ProgramFile(" lead"), alternate + "/ lead.tv"));
    ASSERT_TRUE(LogOn(" lead", "pw", DataFolderChoice::Alternate, alternate).success);
    EXPECT_EQ(session_.dataFilePath, alternate + "/ lead.tv");

    // No file exists in the documents folder, so this logon fails at position 1. The folder itself
    // is still created before the file lookup.
    const LogonResult documents = LogOn(" lead", "pw", DataFolderChoice::Documents);
    EXPECT_EQ(documents.errorPosition, 1);
    EXPECT_TRUE(QFileInfo(session_.documentsDataFolder).isDir()) << "created on the way";

    // Only option 1 maps to Documents and only option 3 maps to ProgramFolder. The loop checks
    // that 0, 2, 4 and -1 all fall back to Alternate.
    EXPECT_EQ(DataFolderChoiceFromOption(1), DataFolderChoice::Documents);
    EXPECT_EQ(DataFolderChoiceFromOption(3), DataFolderChoice::ProgramFolder);
    for (int other : {0, 2, 4, -1}) {
        EXPECT_EQ(DataFolderChoiceFromOption(other), DataFolderChoice::Alternate);
    }
}

// Each failure of the file and password checks, by error position.
TEST_F(LogonTest, FailuresCarryTheirPositionCauseAndFocus) {
    CreateUser("ann", "right", "Blowfish");
    const std::string good = FileBytes(ProgramFile("ann"));
    // withLine returns a copy of the good file in which the first occurrence of from is replaced
    // by to. Each from text passed to it must be present in that file.
    const auto withLine = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string fileBytes;  // empty: no file
        std::string password;
        // The expected error position, checked both in result.errorPosition and in the message
        // tail.
        int position;
        std::string cause;
        LogonFocus focus;
        // Only the wrong-password cases expect the password box to be cleared.
        bool clearsPassword;
    };
    const std::string notFound =
        "The username you entered is incorrect or the password data file could not be found.";
    const std::string encryption =
        "The encryption type used by the data file could not be determined. The password data "
        "file may be corrupt.";
    const std::string invalid =
        "The password you entered is invalid. Please retype the password and try again.";
    const std::string contact = "Contact Halvern about this error if necessary.";
    // The expected positions are 1 for a missing file, 2 for no Encryption line, 4 for a 57-byte
    // key that Blowfish refuses, 8 for a wrong password (including one that differs only in letter
    // case) and 5 for a "4.00" file with no MasterUsername line. The last case reuses the
    // encryption cause text.
    const std::vector<Case> cases = {
        {"missing file", "", "right", 1, notFound, LogonFocus::UserName, false},
        {"no Encryption line", withLine("Encryption=Blowfish\r\n", ""), "right", 2, encryption,
         LogonFocus::None, false},
        {"Blowfish key over 56 bytes", good, std::string(57, 'x'), 4, contact, LogonFocus::None,
         false},
        {"wrong password", good, "wrong", 8, invalid, LogonFocus::Password, true},
        {"password differing in case", good, "Right", 8, invalid, LogonFocus::Password, true},
        {"4.00 without MasterUsername",
         withLine("FileFormatVersion=4.01", "FileFormatVersion=4.00"), "right", 5, encryption,
         LogonFocus::None, false},
    };
    for (const Case& c : cases) {
        // The file is removed first so that a case with empty bytes really has no file, whatever
        // the previous case wrote.
        QFile::remove(ProgramFile("ann"));
        if (!c.fileBytes.empty()) WriteFileBytes(ProgramFile("ann"), c.fileBytes);
        const LogonResult result = LogOn("ann", c.password);
        EXPECT_FALSE(result.success) << c.name;
        EXPECT_FALSE(result.validationFailure) << c.name;
        EXPECT_EQ(result.errorPosition, c.position) << c.name;
        const std::string message = result.message.toStdString();
        // rfind from position 0 tests a prefix: it returns 0 only when the message begins with
        // that text.
        EXPECT_EQ(message.rfind("An error has occurred: ", 0), 0u) << c.name;
        // The cause must sit between CR LF pairs and be followed by the tail for the same
        // position. A message with the right cause but another position fails this check.
        EXPECT_NE(message.find("\r\n\r\n" + c.cause + "\r\n\r\n" + ErrorTail(c.position)),
                  std::string::npos)
            << c.name << ": " << message;
        EXPECT_EQ(result.focus, c.focus) << c.name;
        EXPECT_EQ(result.clearPasswordBox, c.clearsPassword) << c.name;
        // Every failure must leave the session with no master password and no key.
        EXPECT_TRUE(session_.masterPassword.empty()) << c.name;
        EXPECT_FALSE(session_.cipher.SessionKeyed()) << c.name;
        // A failed logon must leave the file bytes exactly as written, unlike the successful
        // "4.00" upgrade tested further on.
        if (!c.fileBytes.empty()) {
            EXPECT_EQ(FileBytes(ProgramFile("ann")), c.fileBytes) << c.name << ": not written";
        }
    }
    // The message of a wrong password names the failure itself first.
    WriteFileBytes(ProgramFile("ann"), good);
    // For position 8 the name of the failure, "Invalid Password", follows the prefix directly.
    EXPECT_EQ(LogOn("ann", "wrong")
                  .message.toStdString()
                  .rfind("An error has occurred: Invalid Password\r\n\r\n", 0),
              0u);
    // And the same window can then log on with the right one.
    EXPECT_TRUE(LogOn("ann", "right").success);
}

// The Encryption line is rewritten to match neither cipher name. Logon still succeeds with the
// right password and fails at position 8 with a wrong one, so the password check does not need the
// name to be recognised.
TEST_F(LogonTest, AnUnknownCipherNameLeavesTheDigestToDecide) {
    CreateUser("ann", "right", "Diamond2");
    std::string bytes = FileBytes(ProgramFile("ann"));
    // 19 is the length of "Encryption=Diamond2".
    bytes.replace(bytes.find("Encryption=Diamond2"), 19, "Encryption=diamond2");
    WriteFileBytes(ProgramFile("ann"), bytes);
    EXPECT_TRUE(LogOn("ann", "right").success);
    EXPECT_EQ(LogOn("ann", "wrong").errorPosition, 8);
}

// A "4.00" file keeps the user name encrypted in place of the digest.
TEST_F(LogonTest, UpgradesA400FileOnlyAfterItsCheckPasses) {
    for (const std::string cipher : {"Blowfish", "Diamond2"}) {
        CreateUser("Ann", "right", cipher);
        // engine encrypts the user name the way a "4.00" file stored it, keyed with the same
        // cipher and password as the file.
        FieldCipher engine;
        engine.SetSessionCipherName(cipher);
        engine.SetSessionKey(cipher, "right");
        std::vector<std::string> lines = SplitLines(FileBytes(ProgramFile("Ann")));
        // lines[1] is the version line and lines[3] the MasterPassword line of the file that
        // CreateUser wrote. The "4.00" form puts the encrypted name where the digest was.
        lines[1] = "FileFormatVersion=4.00";
        lines[3] = "MasterUsername=" + engine.EncryptField("Ann");
        const std::string legacy = JoinLines(lines);
        WriteFileBytes(ProgramFile("Ann"), legacy);

        // A user name that differs in letter case does not match (position 7).
        ASSERT_TRUE(QFile::copy(ProgramFile("Ann"), session_.programFolder + "ann.tv"));
        // The name "ann" does not match the stored "Ann", so logon fails at position 7 and clears
        // the password box. The legacy file is left byte for byte unchanged.
        const LogonResult wrongCase = LogOn("ann", "right");
        EXPECT_EQ(wrongCase.errorPosition, 7);
        EXPECT_TRUE(wrongCase.clearPasswordBox);
        EXPECT_EQ(FileBytes(session_.programFolder + "ann.tv"), legacy);
        QFile::remove(session_.programFolder + "ann.tv");

        // Only a logon whose name and password pass rewrites the header. The version becomes
        // "4.01" and lines[3] becomes the digest, while every other line is kept, as the
        // comparison of whole vectors shows.
        ASSERT_TRUE(LogOn("Ann", "right").success);
        std::vector<std::string> upgraded = SplitLines(FileBytes(ProgramFile("Ann")));
        lines[1] = "FileFormatVersion=4.01";
        lines[3] = "MasterPassword=" + MasterPasswordDigest("right");
        EXPECT_EQ(upgraded, lines) << cipher;
        session_.WipeAll();
        // The next logon takes the digest path.
        EXPECT_TRUE(LogOn("Ann", "right").success);
        // A wrong password on the upgraded file now fails at position 8, the digest check, instead
        // of position 7.
        EXPECT_EQ(LogOn("Ann", "wrong").errorPosition, 8);
        QFile::remove(ProgramFile("Ann"));
    }
}

}  // namespace
}  // namespace tolvane::test
