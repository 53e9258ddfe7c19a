/*
 * Builds the shared test session and the sample data file that the store tests load. Two tables
 * list seven groups and eight passwords; the Session constructor sets the cipher, key and seeded
 * random source, points the store at alice.tv, and gives every table key an encrypted identifier.
 * SampleLines then turns both tables into header, group and password blocks, looking up those
 * identifiers through Id, so it needs a constructed session. WriteAndLoad writes any line list as
 * CRLF-ended bytes and has the store read it and its totals, while ReadBytes and WriteBytes serve
 * direct file checks.
 */
#include "store_session.h"

#include <QFile>

namespace tolvane::test {
namespace {

struct SampleGroup {
    const char* key;
    // Parents are named by another entry's key, not by its display name.
    const char* parent;  // empty for a top-level group
    const char* name;
};

struct SamplePassword {
    const char* key;
    const char* group;
    const char* description;
    const char* expirationDate;
};

// The order matters: SampleTree lists these same groups in this order with their depths.
constexpr SampleGroup kGroups[] = {
    {"Personal", "", "Personal"},
    {"Banking", "Personal", "Banking"},
    {"Cards", "Banking", "Cards"},
    {"Old cards", "Cards", "Old cards"},
    {"Shopping", "Personal", "Shopping"},
    {"Empty", "", "Empty"},
    {"Work", "", "Work"},
};

// Only passwords with an expiration date get an interval of 30 in the file.
constexpr SamplePassword kPasswords[] = {
    {"P1", "Personal", "Mail account", ""},    {"P2", "Banking", "Online bank", "2005-04-06"},
    {"P3", "Cards", "Visa PIN", "2005-03-07"}, {"P4", "Cards", "Debit card", ""},
    {"P5", "Old cards", "Expired card", ""},   {"P6", "Work", "VPN", "2005-03-01"},
    {"P7", "Shopping", "Book shop", ""},       {"P8", "Personal", "Phone", ""},
};

}  // namespace

std::string ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields a marker text rather than an empty string, so it never
    // equals expected empty content.
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

// path is built from dir in the initializer list, so dir must be constructed before path among the
// members.
Session::Session(std::string_view cipherName) : path(dir.filePath("alice.tv")) {
    cipher.SetSessionCipherName(cipherName);
    cipher.SetSessionKey(cipherName, kMasterPassword);
    // A fixed seed keeps every random value the store draws the same from run to run.
    random.Seed(12345);
    store.SetDataFilePath(path);
    // Numbering carries on across both tables: Personal gets 1001 and Work 1007, then P1 gets 1008
    // and P8 1015, each followed by the shared creation time.
    int number = 1000;
    for (const SampleGroup& group : kGroups) {
        ids_[group.key] = E(std::to_string(++number) + " - 2005-03-07 9:05:02 PM");
    }
    for (const SamplePassword& password : kPasswords) {
        ids_[password.key] = E(std::to_string(++number) + " - 2005-03-07 9:05:02 PM");
    }
}

std::vector<std::string> Session::SampleLines() {
    // One encrypted timestamp serves as both CreateDate and LastUpdated of every record.
    const std::string created = E("2005-03-07 9:05:02 PM");
    std::vector<std::string> out = {
        "[General]",
        "FileFormatVersion=4.01",
        "Encryption=" + cipher.SessionCipherName(),
        "MasterPassword=" + MasterPasswordDigest(kMasterPassword),
        "TotalGroups=" + std::to_string(std::size(kGroups)),
        "TotalPasswords=" + std::to_string(std::size(kPasswords)),
        "LastGroup=0",
        "",
        "[Groups]",
    };
    for (const SampleGroup& group : kGroups) {
        out.insert(out.end(), {
                                  "--- Beg Group Info ---",
                                  "GroupID=" + Id(group.key),
                                  "ParentGroupID=" + (*group.parent ? Id(group.parent) : ""),
                                  "GroupName=" + E(group.name),
                                  "CreateDate=" + created,
                                  "LastUpdated=" + created,
                                  "--- End Group Info ---",
                              });
    }
    out.insert(out.end(), {"[EndGroups]", "", "[Passwords]"});
    for (const SamplePassword& password : kPasswords) {
        const bool expires = *password.expirationDate != '\0';
        out.insert(out.end(), {
                                  "--- Beg Password Info ---",
                                  "PasswordID=" + Id(password.key),
                                  "GroupID=" + Id(password.group),
                                  "Description=" + E(password.description),
                                  "Username=" + E("alice"),
                                  "Password=" + E(std::string("secret-") + password.key),
                                  "URL=" + E("https://example.com/"),
                                  "Email=" + E("alice@example.com"),
                                  "ExpirationDate=" + E(password.expirationDate),
                                  "ExpirationInterval=" + E(expires ? "30" : ""),
                                  "Comments=" + E("first line\r\nsecond line"),
                                  "CreateDate=" + created,
                                  "LastUpdated=" + created,
                                  "--- End Password Info ---",
                              });
    }
    out.push_back("[EndPasswords]");
    return out;
}

void Session::WriteAndLoad(const std::vector<std::string>& fileLines) {
    std::string bytes;
    // Every line, the last one included, ends in CRLF.
    for (const std::string& line : fileLines) bytes += line + "\r\n";
    WriteBytes(path, bytes);
    store.LoadDataFile();
    // The counters are read after the lines are loaded, so TotalGroups and TotalPasswords reflect
    // this file.
    store.ReadTotalsFromHeader();
}

std::vector<GroupTreeNode> Session::SampleTree() const {
    // Each depth is the length of the group's parent chain in kGroups, for example Old cards under
    // Cards under Banking under Personal at 3.
    return {{Id("Personal"), 0}, {Id("Banking"), 1}, {Id("Cards"), 2}, {Id("Old cards"), 3},
            {Id("Shopping"), 1}, {Id("Empty"), 0},   {Id("Work"), 0}};
}

// Test names come straight from the cipher name the suite was given.
std::string CipherTestName(const ::testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

}  // namespace tolvane::test
