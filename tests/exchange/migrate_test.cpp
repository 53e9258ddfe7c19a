// Migration of version 3.0 accounts from the old settings store, read here
// from a settings file of the test's own.
#include <QSettings>
#include <QTemporaryDir>
#include <set>

#include "crypto/field_cipher.h"
#include "exchange/import_run.h"
#include "exchange/legacy_accounts.h"
#include "exchange/migrate.h"
#include "session/sample_user.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;

// One version 3.0 entry in plain text. WriteOldAccount encrypts every field except the expiration.
struct OldEntry {
    const char* system;
    const char* username;
    const char* password;
    const char* expiration;
    const char* comments;
};

// Writes a version 3.0 account as version 3.0 kept it: every value but the
// count and the intervals encrypted with Diamond2 under the old password.
void WriteOldAccount(QSettings& settings, const QString& user, const std::string& password,
                     const std::vector<OldEntry>& entries, const QString& count) {
    // Uses the second key slot with Diamond2 under the account's old password. Every encrypted
    // value below goes through e with this key.
    FieldCipher cipher;
    cipher.SetSecondKey("Diamond2", password);
    const auto e = [&](std::string_view plain) {
        return QString::fromStdString(cipher.EncryptFieldSecond(plain, "Diamond2"));
    };
    settings.beginGroup(user);
    // MainPassword holds the account's own name, encrypted under the old password.
    settings.setValue("MainPassword", e(user.toStdString()));
    // A null count leaves TotalPasswords unset, as for "uncounted". Any other text is written as
    // it is, even one that is no number, as for "miscounted".
    if (!count.isNull()) settings.setValue("TotalPasswords", count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Keys are numbered from 1, so entry 0 becomes System1, Username1 and so on.
        const QString n = QString::number(i + 1);
        settings.setValue("System" + n, e(entries[i].system));
        settings.setValue("Username" + n, e(entries[i].username));
        settings.setValue("Password" + n, e(entries[i].password));
        // The expiration is stored in plain text, which is what lets "badexpiry" carry a value
        // that is no number.
        settings.setValue("Expiration" + n, entries[i].expiration);
        settings.setValue("Comments" + n, e(entries[i].comments));
    }
    settings.endGroup();
}

// Two entries: the first has an expiration and a comment, the second leaves both empty. Each one
// becomes a row of the migrated group.
const std::vector<OldEntry> kEntries = {
    {"Router", "admin", "r0uter", "30", "in the hall"},
    {"Forum", "bob", "f0rum", "", ""},
};

// The parameter is the cipher for alice's session, so migration is checked into a Diamond2 store
// and a Blowfish store.
class MigrateTest : public ::testing::TestWithParam<std::string_view> {
protected:
    // Five accounts go into one INI file, next to an Options group that is no account. The file is
    // synced before the settings object is handed to SettingsLegacyAccounts.
    MigrateTest() {
        auto settings = std::make_unique<QSettings>(dir_.path() + "/old.ini", QSettings::IniFormat);
        WriteOldAccount(*settings, "olduser", "old secret", kEntries, "2");
        WriteOldAccount(*settings, "empty", "old secret", {}, "0");
        WriteOldAccount(*settings, "uncounted", "old secret", kEntries, QString());
        WriteOldAccount(*settings, "miscounted", "old secret", kEntries, "two");
        // The second entry's expiration is "x30", which makes the migration fail after the first
        // entry.
        WriteOldAccount(*settings, "badexpiry", "old secret",
                        {kEntries[0], {"Bad", "x", "y", "x30", ""}}, "2");
        settings->setValue("Options/Something", "1");
        settings->sync();
        accounts_ = std::make_unique<SettingsLegacyAccounts>(std::move(settings));
    }

    // By default the entries go into a new group named kMigrationGroupName, with no existing group
    // selected.
    MigrationResult Migrate(const char* user, const char* password,
                            std::string_view group = kMigrationGroupName,
                            std::string_view selected = {}) {
        return MigratePasswords(alice_.session, *accounts_, user, password, group, selected,
                                alice_.Seams());
    }

    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", GetParam(), "alpha"};
    std::unique_ptr<LegacyAccounts> accounts_;
};

TEST_P(MigrateTest, EntriesBecomeNewPasswordsEachTimeTheyAreMigrated) {
    // The names come back sorted, and the Options group is not listed.
    EXPECT_EQ(MigratableUserNames(*accounts_),
              QStringList({"badexpiry", "empty", "miscounted", "olduser", "uncounted"}));
    ASSERT_EQ(Migrate("olduser", "old secret"), MigrationResult::Migrated);
    const Lines migrated = {"Tolvane 3.0 Migration",
                            "  Router|admin|r0uter|||2025-04-06 2:05:09 PM|30|in the hall|",
                            "  Forum|bob|f0rum||||||"};
    Lines expected = SampleView();
    // The migrated group and its two rows appear at index 5 of the sample view.
    expected.insert(expected.begin() + 5, migrated.begin(), migrated.end());
    EXPECT_EQ(alice_.View(), expected);
    alice_.ExpectSaved();
    EXPECT_EQ(alice_.recorders.views.events, Lines({"sort", "passwords", "status"}));
    // With two entries, each one moves the bar by 100/2, giving 50 and then 100.
    EXPECT_EQ(alice_.recorders.progress.events,
              Lines({"open Migrating data...", "set 50", "set 100", "close"}));
    EXPECT_TRUE(alice_.session.dataChanged);

    // Into the selected group, a second time: every entry again, under new identifiers.
    ASSERT_EQ(Migrate("olduser", "old secret", "", alice_.Id("Work")), MigrationResult::Migrated);
    const std::vector<PasswordBuffer> passwords = ReadAllPasswords(alice_.session.lines);
    // 7 = the 3 sample passwords + 2 from the first run + 2 from this one.
    ASSERT_EQ(passwords.size(), 7u);
    std::set<std::string> ids;
    for (const PasswordBuffer& password : passwords) ids.insert(password.PasswordID);
    // Seven distinct ids show that the second run issued new identifiers rather than reusing the
    // first run's.
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(passwords[6].GroupID, alice_.Id("Work"));
    // The last password read is the second run's Forum entry, decrypted with alice's key.
    EXPECT_EQ(alice_.D(passwords[6].Description), "Forum");
    // The 3 sample groups + the one migration group. The second run made no new group.
    EXPECT_EQ(alice_.session.records.TotalGroups(), 4);
}

TEST_P(MigrateTest, AWrongPasswordOrAnEmptyAccountChangesNothing) {
    const std::string bytes = alice_.Bytes();
    struct Case {
        const char* user;
        const char* password;
        MigrationResult result;
    };
    // A wrong password and an unknown user both give WrongPassword. "uncounted" and "miscounted"
    // have entries but give NoPasswords because their count is missing or not a number.
    for (const Case& c : {Case{"olduser", "old secrets", MigrationResult::WrongPassword},
                          Case{"nobody", "old secret", MigrationResult::WrongPassword},
                          Case{"empty", "old secret", MigrationResult::NoPasswords},
                          Case{"uncounted", "old secret", MigrationResult::NoPasswords},
                          Case{"miscounted", "old secret", MigrationResult::NoPasswords}}) {
        EXPECT_EQ(Migrate(c.user, c.password), c.result) << c.user;
        EXPECT_EQ(alice_.Bytes(), bytes) << c.user;
        EXPECT_EQ(alice_.session.records.TotalGroups(), 3) << "no group made for " << c.user;
    }
    // None of these outcomes is reported through the message sink.
    EXPECT_TRUE(alice_.recorders.sink.messages.empty());
    EXPECT_EQ(MigrationResultMessage(MigrationResult::WrongPassword),
              "The password you entered is incorrect.");
    EXPECT_EQ(MigrationResultMessage(MigrationResult::NoPasswords),
              "The account you are migrating contains no passwords to import.");
}

TEST_P(MigrateTest, AnExpirationThatIsNoNumberRollsTheMigrationBack) {
    const Lines lines = alice_.session.lines.Lines();
    const std::string bytes = alice_.Bytes();
    EXPECT_EQ(Migrate("badexpiry", "old secret"), MigrationResult::FailedAndRestored);
    EXPECT_EQ(alice_.session.lines.Lines(), lines);
    EXPECT_EQ(alice_.Bytes(), bytes);
    EXPECT_EQ(alice_.session.records.TotalPasswords(), 3);
    ASSERT_EQ(alice_.recorders.sink.messages.size(), 1u);
    EXPECT_EQ(alice_.recorders.sink.messages[0].text,
              "An error has occurred: 'x30' is not a valid integer value\r\n\r\n" +
                  std::string(kCorruptImportCause) +
                  "\r\n\r\n[Error occurred in: Global.MigratePasswords - Error Position: 6]");
    EXPECT_EQ(alice_.recorders.progress.events.back(), "close");
}

// CipherName names each instance after its cipher.
INSTANTIATE_TEST_SUITE_P(BothCiphers, MigrateTest, ::testing::Values("Diamond2", "Blowfish"),
                         CipherName);

TEST(LegacyAccountsTest, TheDefaultStoreIsTheUsersHalvernTolvaneSettings) {
    QTemporaryDir dir;
    // Sends user-scope native settings into the temporary directory for the rest of this test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        // The inner scope ends this QSettings object before SettingsLegacyAccounts reads the same
        // store.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Halvern", "Tolvane");
        settings.setValue("Options/Width", 3);
        // A TotalPasswords key is enough for "ann" to be listed. Options is not listed.
        settings.setValue("ann/TotalPasswords", "1");
    }
    SettingsLegacyAccounts accounts;
    EXPECT_EQ(MigratableUserNames(accounts), QStringList({"ann"}));
    EXPECT_EQ(accounts.Value("ann", "TotalPasswords"), "1");
    // A missing key reads as an empty text.
    EXPECT_EQ(accounts.Value("ann", "Missing"), "");
}

}  // namespace
}  // namespace tolvane::test
