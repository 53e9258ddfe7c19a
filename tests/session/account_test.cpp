// Changing the master password and cipher: the re-encryption of every value,
// what the file and the next logon see afterwards, and every failure leaving
// the session, the lines and the file as they were.
#include <QDateTime>
#include <QTemporaryDir>

#include "app/session/account.h"
#include "crypto/crypto_error.h"
#include "sample_user.h"
#include "store/data_file_layout.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

class AccountTest : public ::testing::Test {
protected:
    // The return value is true on failure: success is asserted with ASSERT_FALSE, and each failure
    // case expects true. restore defaults to true, so the session's own rollback runs.
    bool Alter(std::string_view password, std::string_view cipher, bool restore = true) {
        return AlterAccount(user_.session, password, cipher, restore, user_.Seams());
    }

    // A fresh logon to the data file as it is on disk.
    LogonResult LogOnAgain(const std::string& password) {
        // A new Session on the same clock ensures nothing held by user_.session helps this logon.
        Session fresh(user_.clock);
        return LogonToFile(fresh, user_.path, "alice", password);
    }

    QTemporaryDir dir_;
    SampleUser user_{dir_.path(), "alice", "Blowfish", "alpha"};
};

TEST_F(AccountTest, ChangingTheCipherReencryptsEveryValueAndChangingBackRestoresTheFile) {
    const std::string original = user_.Bytes();
    ASSERT_FALSE(Alter("alpha", "Diamond2"));
    Session& session = user_.session;
    EXPECT_EQ(session.lines.Value(kEncryptionKey), "Diamond2");
    EXPECT_EQ(session.lines.Value(kMasterPasswordKey), MasterPasswordDigest("alpha"));
    EXPECT_EQ(session.cipher.SessionCipherName(), "Diamond2");
    EXPECT_EQ(user_.View(), SampleView());
    user_.ExpectSaved();
    // A top-level group's empty parent is now the encrypted empty text, and a
    // child still names its parent's identifier exactly.
    const std::vector<GroupBuffer> groups = ReadAllGroups(session.lines);
    // A top-level group's parent is the encrypted empty text, which is 44 characters long under
    // Diamond2.
    EXPECT_EQ(groups[0].ParentGroupID.size(), 44u);
    EXPECT_EQ(groups[1].ParentGroupID, groups[0].GroupID);
    EXPECT_TRUE(session.dataChanged);
    // The views are rebuilt once and the status updated once, in that order.
    EXPECT_EQ(user_.recorders.views.events, Lines({"rebuild", "status"}));
    const Lines& progress = user_.recorders.progress.events;
    EXPECT_EQ(progress.front(), "open Re-encrypting data...");
    // Progress reaches 100 just before the window closes. The failure test below checks that it
    // does not when the pass stops early.
    EXPECT_EQ(progress[progress.size() - 2], "set 100");
    EXPECT_EQ(progress.back(), "close");
    EXPECT_TRUE(LogOnAgain("alpha").success);

    // Both ciphers encrypt equal values to equal texts, so the way back gives
    // the very file we started from.
    ASSERT_FALSE(Alter("alpha", "Blowfish"));
    EXPECT_EQ(user_.Bytes(), original);
}

TEST_F(AccountTest, ChangingOnlyThePasswordLocksTheOldOneOut) {
    ASSERT_FALSE(Alter("new password", "Blowfish"));
    EXPECT_EQ(user_.session.masterPassword, "new password");
    EXPECT_EQ(user_.View(), SampleView());
    EXPECT_TRUE(LogOnAgain("new password").success);
    const LogonResult old = LogOnAgain("alpha");
    EXPECT_FALSE(old.success);
    EXPECT_TRUE(old.wrongPassword);
    // An old password rejected after the change is reported as a wrong password at position 8.
    EXPECT_EQ(old.errorPosition, 8);
}

TEST_F(AccountTest, EveryFailureLeavesTheSessionLinesAndFileAsTheyWere) {
    const Lines lines = user_.session.lines.Lines();
    const std::string bytes = user_.Bytes();
    struct Case {
        const char* what;
        std::string password;
        const char* cipher;
        int position;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a Blowfish key of 57 characters", std::string(57, 'k'), "Blowfish", 2,
         "Blowfish: Key must be between 1 and 56 bytes"},
        {"an unknown cipher", "beta", "Twofish", 2, "'Twofish' is not a known encryption type"},
        {"the views failing after the switch to the new key", "beta", "Diamond2", 16, "tree broke"},
        {"a data file that cannot be written", "beta", "Diamond2", 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorders are reset for each case, so the single-message check below counts only that
        // case's messages.
        user_.recorders = {};
        // Only the case expected at position 16 makes the view rebuild throw "tree broke".
        user_.recorders.views.failOnRebuild = c.position == 16;
        const QString path = user_.path;
        // For the position 9 case, the data file path points into a folder that does not exist, so
        // saving fails. The path is put back right after, so the later cases and the final logon
        // use the real file.
        if (c.position == 9) user_.session.records.SetDataFilePath(dir_.path() + "/gone/alice.tv");
        EXPECT_TRUE(Alter(c.password, c.cipher));
        user_.session.records.SetDataFilePath(path);

        Session& session = user_.session;
        EXPECT_EQ(session.lines.Lines(), lines);
        EXPECT_EQ(user_.Bytes(), bytes);
        EXPECT_EQ(session.masterPassword, "alpha");
        EXPECT_EQ(session.cipher.SessionCipherName(), "Blowfish");
        EXPECT_EQ(user_.View(), SampleView()) << "the session key is the old one";
        EXPECT_EQ(session.records.TotalPasswords(), 3);
        // After a failure no second key is left behind: encrypting with either cipher name as the
        // second key throws KeyError.
        EXPECT_THROW(session.cipher.EncryptFieldSecond("x", "Diamond2"), KeyError);
        EXPECT_THROW(session.cipher.EncryptFieldSecond("x", "Blowfish"), KeyError);
        EXPECT_FALSE(session.dataChanged);

        const auto& messages = user_.recorders.sink.messages;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Tolvane Error");
        const std::string tail =
            "\r\n\r\n[Error occurred in: Global.AlterAccount - Error Position: " +
            std::to_string(c.position) + "]";
        EXPECT_TRUE(messages[0].text.ends_with(tail)) << messages[0].text;
        // The unwritable-file case gives no expected error, so only its trailing position text is
        // checked.
        if (!c.error.empty()) {
            EXPECT_EQ(messages[0].text,
                      "An error has occurred: " + c.error +
                          "\r\n\r\nThere was a problem altering your account information. Since "
                          "the alter may have only been partially completed, your password data "
                          "has been restored to the point prior to the change." +
                          tail);
        }
        const Lines& progress = user_.recorders.progress.events;
        // The progress window either never opened or ended closed.
        EXPECT_TRUE(progress.empty() || progress.back() == "close");
    }
    // After every failure, the file on disk still accepts the old password.
    EXPECT_TRUE(LogOnAgain("alpha").success);
}

// A value the old key cannot read stops the pass over the lines half-way:
// the lines already re-encrypted go back, and the progress window closes.
TEST_F(AccountTest, AValueThatCannotBeDecryptedStopsThePassAndRestoresTheLines) {
    Session& session = user_.session;
    int last = -1;
    for (int i = 0; i < session.lines.Count(); ++i) {
        if (session.lines.Line(i).starts_with("LastUpdated=")) last = i;
    }
    ASSERT_GT(last, 0);
    // The last LastUpdated line is the one corrupted, so the failure comes late in the pass, after
    // earlier lines are already re-encrypted. Saving it makes the file match the corrupted lines
    // used as the baseline.
    session.lines.Replace(last, "LastUpdated=not!base64");
    session.records.SaveDataFile();
    const Lines lines = session.lines.Lines();
    const std::string bytes = user_.Bytes();

    EXPECT_TRUE(Alter("beta", "Diamond2"));
    EXPECT_EQ(session.lines.Lines(), lines);
    EXPECT_EQ(user_.Bytes(), bytes);
    EXPECT_EQ(session.masterPassword, "alpha");
    EXPECT_EQ(user_.View(), SampleView());
    const auto& messages = user_.recorders.sink.messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.starts_with(
        "An error has occurred: Blowfish: Error converting from Base64 - invalid character"))
        << messages[0].text;
    // A failed decryption during the pass is reported at position 7, not at any of the positions
    // in the earlier cases.
    EXPECT_TRUE(messages[0].text.ends_with("Error Position: 7]")) << messages[0].text;
    const Lines& progress = user_.recorders.progress.events;
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), "open Re-encrypting data...");
    EXPECT_NE(progress[progress.size() - 2], "set 100");
    EXPECT_EQ(progress.back(), "close");
}

TEST_F(AccountTest, WithoutRestoringTheCallerGetsTheFailureAndTheOldKey) {
    user_.recorders.views.failOnRebuild = true;
    std::string failure;
    // With restore false, the failure text comes back through the last argument, and no message
    // box is shown.
    EXPECT_TRUE(AlterAccount(user_.session, "beta", "Diamond2", false, user_.Seams(), &failure));
    EXPECT_EQ(failure, "tree broke");
    EXPECT_TRUE(user_.recorders.sink.messages.empty());
    // The lines stay re-encrypted for the caller to restore; the session key
    // is the one it had, never the new one.
    EXPECT_EQ(user_.session.lines.Value(kEncryptionKey), "Diamond2");
    EXPECT_EQ(user_.session.masterPassword, "alpha");
    EXPECT_EQ(user_.session.cipher.SessionCipherName(), "Blowfish");
    EXPECT_EQ(user_.D(user_.E("round trip")), "round trip");
}

TEST_F(AccountTest, TheUpdateButtonChecksTheThreeBoxes) {
    struct Case {
        const char* oldBox;
        const char* newBox;
        const char* verifyBox;
        const char* message;
        AccountFocus focus;
    };
    // Whitespace around each box is ignored: " alpha " and "alpha\t" pass the old-password check,
    // and "  " counts as empty. The old password is checked first, so "alph" fails even though the
    // other two boxes agree. Verification is case-sensitive, and reusing the same password is
    // accepted.
    const std::vector<Case> cases = {
        {"alph", "beta", "beta", "The old password you entered is incorrect.",
         AccountFocus::OldPassword},
        {" alpha ", "  ", "", "You must enter a password.", AccountFocus::NewPassword},
        {"alpha", "beta", "Beta", "The password and verify password do not match",
         AccountFocus::Verify},
        {"alpha\t", " beta", "beta ", "", AccountFocus::None},
        {"alpha", "alpha", "alpha", "", AccountFocus::None},
    };
    for (const Case& c : cases) {
        const AccountCheck check =
            CheckAccountChange(user_.session, c.oldBox, c.newBox, c.verifyBox);
        EXPECT_EQ(check.message, c.message) << c.oldBox << "/" << c.newBox;
        EXPECT_EQ(check.focus, c.focus);
    }
}

TEST_F(AccountTest, TheInformationSectionDescribesTheDataFile) {
    QFile file(user_.path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is fixed so that lastWrite can be compared exactly.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 2, 29), QTime(13, 7, 5)),
                                 QFileDevice::FileModificationTime));
    file.close();
    const AccountFacts facts = DescribeAccount(user_.session);
    EXPECT_EQ(facts.encryption, "Blowfish");
    EXPECT_EQ(facts.totalGroups, "3");
    EXPECT_EQ(facts.totalPasswords, "3");
    EXPECT_EQ(facts.databaseSize, DatabaseSizeText(user_.Bytes().size()));
    // The time uses a 12-hour clock with no leading zero on the hour, so 13:07:05 becomes "1:07:05
    // PM".
    EXPECT_EQ(facts.lastWrite, "2024-02-29 1:07:05 PM");
}

TEST(DatabaseSizeTextTest, KilobytesWithAtMostTwoDecimals) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // Kilobytes are bytes divided by 1024 and rounded to two decimals, with no leading zero before
    // the point. For example, 2099/1024 = 2.0498 gives "2.05", 10/1024 = 0.0098 gives ".01", and
    // 3/1024 rounds to "0". 1048576 bytes gives "1024", with no thousands separator.
    for (const Case& c :
         {Case{512, ".5 KB"}, Case{1024, "1 KB"}, Case{1536, "1.5 KB"}, Case{2099, "2.05 KB"},
          Case{10, ".01 KB"}, Case{3, "0 KB"}, Case{1048576, "1024 KB"}}) {
        EXPECT_EQ(DatabaseSizeText(c.bytes), c.text) << c.bytes;
    }
}

}  // namespace
}  // namespace tolvane::test
