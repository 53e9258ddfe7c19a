/*
 * Builds a signed-on test session over a small data file assembled from literal tables, with every
 * stored value encrypted by the session's own cipher. The constructor fixes the cipher, the key
 * and the identifiers, then writes the file and logs on to it, so each test starts from the same
 * file on disk. SampleLines turns the tables into header, group and password blocks, and
 * WriteSample saves them and signs on. The Disk helpers each load the file afresh through a new
 * LineStore, so they see what is on disk and not what the session holds in memory.
 */
#include "editing_fixture.h"

#include <QFile>

#include <stdexcept>

#include "app/session/logon.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/line_store.h"
#include "store/record_walk.h"

namespace tolvane::test {
namespace {

constexpr char kUser[] = "robin";
constexpr char kMaster[] = "lantern falls";
// The same name goes into the header's Encryption line and into the session cipher, so the file
// and the session agree.
constexpr std::string_view kCipher = kDiamond2;

struct SampleGroup {
    const char* key;
    const char* parent;  // empty for a top-level group
};
// Cards comes right after its parent Home, which keeps the file order depth-first; identifiers 501
// to 503 are given in this order.
constexpr SampleGroup kGroups[] = {{"Home", ""}, {"Cards", "Home"}, {"Work", ""}};

struct SamplePassword {
    const char* key;  // also the description
    const char* group;
    const char* username;
    const char* password;
    const char* url;
    const char* email;
    const char* expiration;
    const char* interval;
    const char* comments;
};
// The key is both the Description and the lookup key for identifiers, so "Bank" and "bank" are two
// separate records; they get identifiers 504 to 509 in this order.
constexpr SamplePassword kPasswords[] = {
    {"Mail", "Home", "alice", "Sunflower", "www.mail.example", "alice@mail.example", "", "",
     "Webmail for the family\r\nhelp: www.mail.example/help"},
    {"Bank", "Home", "alice.b", "vault-42", "https://bank.example/", "", "2025-03-07", "30",
     "PIN is in the SAFE"},
    {"Visa", "Cards", "4111", "1234", "", "", "", "", "Backup card, kept in safe"},
    {"bank", "Cards", "old", "old-pin", "", "", "2025-02-01", "", "closed account"},
    {"VPN", "Work", "a.smith", "Tunnel#9", "vpn.work.example", "it@work.example", "2025-03-01",
     "90", ""},
    {"Wiki", "Work", "asmith", "Notes&Safe", "https://wiki.work.example", "", "2025-03-08", "7",
     "Team wiki"},
};

// Exact, case-sensitive match; an unknown key throws std::out_of_range.
const SamplePassword& Sample(const std::string& key) {
    for (const SamplePassword& sample : kPasswords) {
        if (key == sample.key) return sample;
    }
    throw std::out_of_range(key);
}

std::vector<std::string> LinesOnDisk(const QString& path) {
    LineStore lines;
    lines.LoadDataFile(path);
    return lines.Lines();
}

}  // namespace

// The cipher and key must be set before the first E call, because E encrypts with session.cipher.
EditingTest::EditingTest() : path(dir.path() + "/robin.tv") {
    session.random.Seed(4242);
    session.cipher.SetSessionCipherName(kCipher);
    session.cipher.SetSessionKey(kCipher, kMaster);
    int number = 500;
    for (const SampleGroup& group : kGroups) {
        // Pre-increment from 500 gives Home the plain identifier "501 - " followed by the old
        // stamp, and Wiki gets 509; each is stored encrypted.
        ids_[group.key] = E(std::to_string(++number) + " - " + kOldStamp);
    }
    for (const SamplePassword& password : kPasswords) {
        ids_[password.key] = E(std::to_string(++number) + " - " + kOldStamp);
    }
    // Comes last because SampleLines looks up every identifier through Id, and ids_.at throws on a
    // key that has none.
    WriteSample();
}

std::vector<std::string> EditingTest::SampleLines() {
    // TotalGroups and TotalPasswords are written as literals, so they must change along with the
    // tables.
    std::vector<std::string> lines = {"[General]",
                                      "FileFormatVersion=4.01",
                                      "Encryption=" + std::string(kCipher),
                                      "MasterPassword=" + MasterPasswordDigest(kMaster),
                                      "TotalGroups=3",
                                      "TotalPasswords=6",
                                      "LastGroup=0",
                                      "",
                                      "[Groups]"};
    for (const SampleGroup& group : kGroups) {
        // A parent whose first character is the terminator is top-level and gets an empty
        // ParentGroupID.
        const std::string parent = *group.parent ? Id(group.parent) : std::string();
        lines.insert(lines.end(), {"--- Beg Group Info ---", "GroupID=" + Id(group.key),
                                   "ParentGroupID=" + parent, "GroupName=" + E(group.key),
                                   "CreateDate=" + E(kOldStamp), "LastUpdated=" + E(kOldStamp),
                                   "--- End Group Info ---"});
    }
    lines.insert(lines.end(), {"[EndGroups]", "", "[Passwords]"});
    for (const SamplePassword& p : kPasswords) {
        // Every value is passed through E, the empty ones included, so no stored field is plain
        // text.
        lines.insert(
            lines.end(),
            {"--- Beg Password Info ---", "PasswordID=" + Id(p.key), "GroupID=" + Id(p.group),
             "Description=" + E(p.key), "Username=" + E(p.username), "Password=" + E(p.password),
             "URL=" + E(p.url), "Email=" + E(p.email), "ExpirationDate=" + E(p.expiration),
             "ExpirationInterval=" + E(p.interval), "Comments=" + E(p.comments),
             "CreateDate=" + E(kOldStamp), "LastUpdated=" + E(kOldStamp),
             "--- End Password Info ---"});
    }
    lines.push_back("[EndPasswords]");
    return lines;
}

void EditingTest::WriteSample() {
    QFile file(path);
    // Truncate lets a second call after SetId replace the whole file; a failed ASSERT here returns
    // from this function at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string bytes = JoinLines(SampleLines());
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    const LogonResult logon = LogonToFile(session, path, kUser, kMaster);
    ASSERT_TRUE(logon.success) << logon.message.toStdString();
    // Called only after a successful logon.
    session.KeyFromHeader();
}

std::vector<GroupTreeNode> EditingTest::Nodes() const {
    // The depths 0, 1, 0 put Cards under Home, matching the depth-first positions 0, 1 and 2.
    return {{Id("Home"), 0}, {Id("Cards"), 1}, {Id("Work"), 0}};
}

std::string EditingTest::DiskBytes() const {
    QFile file(path);
    // Returns a marker text instead of failing, so a comparison with earlier bytes fails visibly.
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::vector<PasswordBuffer> EditingTest::DiskPasswords() const {
    LineStore lines;
    lines.LoadDataFile(path);
    return ReadAllPasswords(lines);
}

std::string EditingTest::GroupName(const std::string& storedGroupID) const {
    for (const SampleGroup& group : kGroups) {
        // Compares against the stored, encrypted identifiers; an identifier not in the table gives
        // "?".
        if (Id(group.key) == storedGroupID) return group.key;
    }
    return "?";
}

std::vector<std::string> EditingTest::DiskView() {
    std::vector<std::string> view;
    for (const PasswordBuffer& p : DiskPasswords()) {
        std::string line = GroupName(p.GroupID);
        // The field order matches SampleViewLine, so a disk line and a sample line can be compared
        // directly.
        for (const std::string* field : {&p.Description, &p.Username, &p.Password, &p.URL, &p.Email,
                                         &p.ExpirationDate, &p.ExpirationInterval, &p.Comments}) {
            line += "|" + D(*field);
        }
        view.push_back(line);
    }
    return view;
}

std::string EditingTest::SampleViewLine(const std::string& key, const std::string& group) {
    const SamplePassword& p = Sample(key);
    // An explicit group lets a test expect a record that was moved to another group.
    std::string line = group.empty() ? p.group : group;
    for (const char* value :
         {p.key, p.username, p.password, p.url, p.email, p.expiration, p.interval, p.comments}) {
        line += std::string("|") + value;
    }
    return line;
}

std::string EditingTest::DiskTotalPasswords() const {
    for (const std::string& line : LinesOnDisk(path)) {
        // The first line whose name matches wins; a file without that line gives "<missing>".
        if (NameOfLine(line) == kTotalPasswordsKey) return std::string(ValueOfLine(line));
    }
    return "<missing>";
}

}  // namespace tolvane::test
