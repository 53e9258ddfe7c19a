// tolvane-cli create, check, dump and list against real data files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "cli_runner.h"
#include "platform/clock.h"
#include "store/date_time_text.h"
#include "store/line_rules.h"

namespace tolvane {
namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares equal to an
// empty one.
std::string Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Each test gets a fresh temporary folder, removed when the test ends.
class CliDataFileTest : public ::testing::Test {
protected:
    QString File(const char* name) const { return dir_.path() + "/" + name; }

    // Creates FILE through the CLI and checks that it worked.
    void Create(const QString& file, const char* cipher, const std::string& password) {
        // The password reaches the CLI on standard input, ended by a newline.
        const CliResult result = RunCli({"create", file, "--cipher", cipher}, password + "\n");
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }

    // Adds one password to the group "My Passwords" through the record store.
    void AddPassword(const QString& file, const std::string& password,
                     const std::vector<std::pair<std::string, std::string>>& values) {
        SystemClock clock;
        Session session(clock);
        ASSERT_TRUE(LogonToFile(session, file, "user", password).success);
        // Called after the logon succeeds and before any field is encrypted below.
        session.KeyFromHeader();
        const std::string groupLine = session.lines.Line(session.lines.IndexOfName("GroupID"));
        PasswordBuffer& buffer = session.records.Password();
        // The GroupID comes from the file's GroupID line, that is the group a new file starts
        // with, and is stored unencrypted; every other field is encrypted.
        buffer.GroupID = std::string(ValueOfLine(groupLine));
        // A field missing from values is stored as an encrypted empty string; if a name appears
        // twice in values, the last one wins.
        for (const auto& field : kPasswordFields) {
            if (field.name == "GroupID") continue;
            std::string plain;
            for (const auto& [name, value] : values) {
                if (name == field.name) plain = value;
            }
            buffer.*field.field = session.cipher.EncryptField(plain);
        }
        session.records.AddPassword("");
    }

    QTemporaryDir dir_;
};

// For each cipher: a new file has 20 lines and names its cipher; a second create on the same path
// exits with 2 and leaves the file byte for byte as it was.
TEST_F(CliDataFileTest, CreateWritesANewFileAndRefusesAnExistingOne) {
    for (const char* cipher : {"Diamond2", "Blowfish"}) {
        const QString file = File((std::string(cipher) + ".tv").c_str());
        Create(file, cipher, "secret");
        const std::string bytes = Bytes(file);
        EXPECT_EQ(SplitLines(bytes).size(), 20u);
        EXPECT_NE(bytes.find("Encryption=" + std::string(cipher) + "\r\n"), std::string::npos);

        const CliResult again = RunCli({"create", file, "--cipher", cipher}, "other\n");
        EXPECT_EQ(again.exitCode, 2);
        EXPECT_NE(again.err.find("A password file already exists with the username '" +
                                 std::string(cipher) + "'"),
                  std::string::npos)
            << again.err;
        EXPECT_EQ(Bytes(file), bytes);
    }
    // A lower-case cipher name and a blank password are both refused, and neither leaves a file
    // behind.
    EXPECT_EQ(RunCli({"create", File("x.tv"), "--cipher", "diamond2"}, "pw\n").exitCode, 2);
    EXPECT_EQ(RunCli({"create", File("x.tv"), "--cipher", "Diamond2"}, "   \n").exitCode, 2);
    EXPECT_FALSE(QFile::exists(File("x.tv")));
}

TEST_F(CliDataFileTest, CheckExitCodesFollowTheLogon) {
    Create(File("ann.tv"), "Blowfish", "right");
    std::string noEncryption = Bytes(File("ann.tv"));
    // 21 bytes: the 19 characters of "Encryption=Blowfish" plus CR LF.
    noEncryption.erase(noEncryption.find("Encryption=Blowfish\r\n"), 21);
    QFile damaged(File("damaged.tv"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(noEncryption.data(), static_cast<qint64>(noEncryption.size()));
    damaged.close();

    struct Case {
        QString file;
        std::string input;
        int exitCode;
        std::string message;
    };
    // Exit codes: 0 on success, 2 for a file or input problem, 3 for a wrong password. The second
    // case shows that leading blanks and a CR before the newline are trimmed from the password.
    // Empty input means no password at all.
    const std::vector<Case> cases = {
        {File("ann.tv"), "right\n", 0, ""},
        {File("ann.tv"), "  right\r\n", 0, ""},
        {File("ann.tv"), "wrong\n", 3, "Invalid Password"},
        {File("missing.tv"), "right\n", 2, "could not be found"},
        {File("damaged.tv"), "right\n", 2, "Encryption Type Not Found"},
        {File("ann.tv"), "", 2, "no password"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunCli({"check", c.file}, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.file.toStdString() << " " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// Builds a 4.00 file by rewriting the version line and putting the encrypted username where the
// master password digest was.
TEST_F(CliDataFileTest, CheckUpgradesA400FileAsTheLogonDoes) {
    Create(File("Ann.tv"), "Diamond2", "right");
    FieldCipher cipher;
    cipher.SetSessionCipherName("Diamond2");
    cipher.SetSessionKey("Diamond2", "right");
    std::vector<std::string> lines = SplitLines(Bytes(File("Ann.tv")));
    lines[1] = "FileFormatVersion=4.00";
    lines[3] = "MasterUsername=" + cipher.EncryptField("Ann");
    QFile file(File("Ann.tv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(JoinLines(lines)));
    file.close();

    // With --user ann, which differs in case from the stored "Ann", the check fails with 3;
    // without --user it succeeds and rewrites the file.
    EXPECT_EQ(RunCli({"check", File("Ann.tv"), "--user", "ann"}, "right\n").exitCode, 3);
    EXPECT_EQ(RunCli({"check", File("Ann.tv")}, "right\n").exitCode, 0);
    const std::vector<std::string> upgraded = SplitLines(Bytes(File("Ann.tv")));
    EXPECT_EQ(upgraded[1], "FileFormatVersion=4.01");
    EXPECT_EQ(upgraded[3], "MasterPassword=" + MasterPasswordDigest("right"));
}

// Covers a Windows-1252 byte read back as UTF-8, a quote and a backslash escaped in JSON, and CR
// LF kept inside a value.
TEST_F(CliDataFileTest, DumpPrintsEveryValueDecryptedAsUtf8Json) {
    Create(File("ann.tv"), "Diamond2", "right");
    AddPassword(File("ann.tv"), "right",
                {{"Description", "Caf\xe9"},  // Windows-1252 e-acute
                 {"Username", "ann"},
                 {"Password", "p\"w\\"},
                 {"Comments", "line one\r\nline two"},
                 {"ExpirationDate", "2030-01-02"},
                 {"ExpirationInterval", "30"}});
    const CliResult result = RunCli({"dump", File("ann.tv")}, "right\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
    const QJsonObject root = document.object();
    // QJsonObject lists its keys in sorted order, so this checks the set of keys, not the order
    // the CLI printed them in.
    EXPECT_EQ(root.keys(), (QStringList{"Encryption", "FileFormatVersion", "LastGroup",
                                        "TotalGroups", "TotalPasswords", "groups", "passwords"}));
    EXPECT_EQ(root["FileFormatVersion"].toString(), "4.01");
    EXPECT_EQ(root["Encryption"].toString(), "Diamond2");
    // The default of -1 tells a missing or non-number value apart from a real count.
    EXPECT_EQ(root["TotalGroups"].toInt(-1), 1);
    EXPECT_EQ(root["TotalPasswords"].toInt(-1), 1);
    EXPECT_EQ(root["LastGroup"].toString(), "0");

    const QJsonObject group = root["groups"].toArray().at(0).toObject();
    EXPECT_EQ(group["GroupName"].toString(), "My Passwords");
    EXPECT_EQ(group["ParentGroupID"].toString(), "");
    const QJsonObject password = root["passwords"].toArray().at(0).toObject();
    EXPECT_EQ(password["GroupID"].toString(), group["GroupID"].toString());
    // The single byte 0xE9 must come out as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(password["Description"].toString(), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(password["Password"].toString(), "p\"w\\");
    EXPECT_EQ(password["Comments"].toString(), "line one\r\nline two");
    EXPECT_EQ(password["ExpirationInterval"].toString(), "30");
    EXPECT_EQ(password.keys().size(), 12);

    // Without a LastGroup line the value is null.
    std::string bytes = Bytes(File("ann.tv"));
    // 13 bytes: "LastGroup=0" plus CR LF.
    bytes.erase(bytes.find("LastGroup=0\r\n"), 13);
    QFile file(File("ann.tv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(bytes));
    file.close();
    const CliResult noLastGroup = RunCli({"dump", File("ann.tv")}, "right\n");
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(noLastGroup.out))
                    .object()["LastGroup"]
                    .isNull());
    // A wrong password makes dump exit with 3 as well.
    EXPECT_EQ(RunCli({"dump", File("ann.tv")}, "wrong\n").exitCode, 3);
}

// The group line ends with "/", and each entry is indented as "  - Description (user: name)". The
// Alpha entry's date is in the past, so it ends in "  Expired ". Alpha was added second but is
// listed first.
TEST_F(CliDataFileTest, ListShowsTheTreeAndHidesPasswordsUnlessAsked) {
    Create(File("ann.tv"), "Blowfish", "right");
    AddPassword(File("ann.tv"), "right",
                {{"Description", "zeta"}, {"Username", "z"}, {"Password", "ZZ-secret"}});
    AddPassword(File("ann.tv"), "right",
                {{"Description", "Alpha"},
                 {"Username", "a"},
                 {"Password", "AA-secret"},
                 {"ExpirationDate", "2000-01-01"}});
    const CliResult hidden = RunCli({"list", File("ann.tv")}, "right\n");
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err;
    EXPECT_EQ(hidden.out.find("secret"), std::string::npos) << hidden.out;
    EXPECT_EQ(hidden.out.rfind("My Passwords/\n", 0), 0u) << hidden.out;
    const auto alpha = hidden.out.find("  - Alpha (user: a)  Expired ");
    EXPECT_NE(alpha, std::string::npos) << hidden.out;
    EXPECT_LT(alpha, hidden.out.find("  - zeta (user: z)\n")) << "sorted by description";

    const CliResult shown = RunCli({"list", File("ann.tv"), "--show"}, "right\n");
    // --show adds the password after the user inside the same brackets.
    EXPECT_NE(shown.out.find("(user: z, password: ZZ-secret)"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace tolvane
