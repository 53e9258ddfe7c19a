#pragma once
// A signed-on user whose data file holds a small, known set of records, for the
// account, export, import, migration and print tests. The file is written here line by
// line from literal texts, not by the code under test:
//
//   Home      Mail (P1), Bank (P2)
//     Cards   Visa (P3)
//   Work      (no passwords)
//
// P3's URL and Email are stored empty (not encrypted empty texts), as imports
// of old data store them.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "operation_recorders.h"
#include "platform/clock.h"
#include "store/group_tree.h"
#include "store/line_rules.h"
#include "store/record_walk.h"

namespace tolvane::test {

inline constexpr DateTimeParts kNow{2025, 3, 7, 14, 5, 9, 0};
inline constexpr char kStamp[] = "2025-03-07 2:05:09 PM";

inline std::string BytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline void WriteBytesTo(const QString& path, std::string_view bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string CrLf(const std::vector<std::string>& lines) {
    return JoinLines(lines);
}

class SampleUser {
public:
    // A user named name in folder whose data file holds the sample records
    // (or, with empty set, no group and no password at all). Identifiers are
    // numbered from idBase, so two users made with different bases share none.
    SampleUser(const QString& folder, const std::string& name, std::string_view cipher,
               const std::string& password, bool empty = false, int idBase = 1000)
        : path(folder + "/" + QString::fromStdString(name) + ".tv"),
          name_(name),
          password_(password),
          cipher_(cipher) {
        session.random.Seed(4242);
        session.cipher.SetSessionCipherName(cipher);
        session.cipher.SetSessionKey(cipher, password);
        int number = idBase;
        for (const char* key : {"Home", "Cards", "Work", "P1", "P2", "P3"}) {
            ids_[key] = E(std::to_string(++number) + " - " + kStamp);
        }
        Write(empty ? EmptyLines() : SampleLines());
    }

    std::string E(std::string_view plain) { return session.cipher.EncryptField(plain); }
    std::string D(std::string_view stored) { return session.cipher.DecryptField(stored); }
    const std::string& Id(const std::string& key) const { return ids_.at(key); }
    const std::string& Password() const { return password_; }

    std::vector<std::string> Header(int groups, int passwords) const {
        return {"[General]",
                "FileFormatVersion=4.01",
                "Encryption=" + cipher_,
                "MasterPassword=" + MasterPasswordDigest(password_),
                "TotalGroups=" + std::to_string(groups),
                "TotalPasswords=" + std::to_string(passwords),
                "LastGroup=0",
                ""};
    }

    std::vector<std::string> GroupBlock(const std::string& key, const std::string& parent,
                                        const char* name) {
        return {"--- Beg Group Info ---", "GroupID=" + Id(key),      "ParentGroupID=" + parent,
                "GroupName=" + E(name),   "CreateDate=" + E(kStamp), "LastUpdated=" + E(kStamp),
                "--- End Group Info ---"};
    }

    std::vector<std::string> PasswordBlock(const std::string& key) {
        struct Values {
            const char* group;
            const char* description;
            const char* username;
            const char* password;
            const char* url;
            const char* email;
            const char* expiration;
            const char* interval;
            const char* comments;
        };
        static const std::map<std::string, Values> values = {
            {"P1",
             {"Home", "Mail", "alice", "pw-1", "https://mail.example/", "alice@example.com", "", "",
              "say \"hi\"\r\nsecond line"}},
            {"P2", {"Home", "Bank", "", "pw-2", "", "bank@example.com", "2025-04-06", "30", ""}},
            {"P3", {"Cards", "Visa", "alice", "1234", nullptr, nullptr, "", "", "pin"}},
        };
        const Values& v = values.at(key);
        const auto stored = [&](const char* plain) { return plain ? E(plain) : std::string(); };
        return {"--- Beg Password Info ---",
                "PasswordID=" + Id(key),
                "GroupID=" + Id(v.group),
                "Description=" + E(v.description),
                "Username=" + E(v.username),
                "Password=" + E(v.password),
                "URL=" + stored(v.url),
                "Email=" + stored(v.email),
                "ExpirationDate=" + E(v.expiration),
                "ExpirationInterval=" + E(v.interval),
                "Comments=" + E(v.comments),
                "CreateDate=" + E(kStamp),
                "LastUpdated=" + E(kStamp),
                "--- End Password Info ---"};
    }

    // The group section, "[Groups]" to "[EndGroups]".
    std::vector<std::string> GroupSection() {
        std::vector<std::string> lines = {"[Groups]"};
        Append(lines, GroupBlock("Home", "", "Home"));
        Append(lines, GroupBlock("Cards", Id("Home"), "Cards"));
        Append(lines, GroupBlock("Work", "", "Work"));
        lines.push_back("[EndGroups]");
        return lines;
    }

    // The password section, "[Passwords]" to "[EndPasswords]".
    std::vector<std::string> PasswordSection() {
        std::vector<std::string> lines = {"[Passwords]"};
        for (const char* key : {"P1", "P2", "P3"}) Append(lines, PasswordBlock(key));
        lines.push_back("[EndPasswords]");
        return lines;
    }

    std::vector<std::string> SampleLines() {
        std::vector<std::string> lines = Header(3, 3);
        Append(lines, GroupSection());
        lines.push_back("");
        Append(lines, PasswordSection());
        return lines;
    }

    std::vector<std::string> EmptyLines() {
        std::vector<std::string> lines = Header(0, 0);
        Append(lines, {"[Groups]", "[EndGroups]", "", "[Passwords]", "[EndPasswords]"});
        return lines;
    }

    // Writes lines as the data file and signs on to it as the logon does.
    void Write(const std::vector<std::string>& lines) {
        WriteBytesTo(path, CrLf(lines));
        const LogonResult logon = LogonToFile(session, path, name_, password_);
        ASSERT_TRUE(logon.success) << logon.message.toStdString();
        session.KeyFromHeader();
    }

    std::string Bytes() const { return BytesOf(path); }

    // Signs on again to the data file as it is on disk (after another program changed it).
    void Reload() {
        const LogonResult logon = LogonToFile(session, path, name_, password_);
        ASSERT_TRUE(logon.success) << logon.message.toStdString();
        session.KeyFromHeader();
    }

    GroupTree Tree() { return BuildGroupTree(session.lines.Lines(), session.cipher, true); }
    std::vector<GroupTreeNode> Nodes() {
        std::vector<GroupTreeNode> nodes;
        for (const GroupTreeEntry& entry : Tree().entries) {
            nodes.push_back({entry.storedGroupID, entry.level});
        }
        return nodes;
    }
    int NodeIndex(const std::string& caption) {
        const GroupTree tree = Tree();
        for (std::size_t i = 0; i < tree.entries.size(); ++i) {
            if (tree.entries[i].caption == caption) return static_cast<int>(i);
        }
        return -1;
    }

    // The store as the user sees it, decrypted: each group's path in tree
    // order, followed by its passwords' values in file order. An empty stored
    // value and an encrypted empty text read the same here.
    std::vector<std::string> View() {
        const GroupTree tree = Tree();
        const std::vector<PasswordBuffer> passwords = ReadAllPasswords(session.lines);
        std::vector<std::string> view;
        for (std::size_t i = 0; i < tree.entries.size(); ++i) {
            std::string groupPath = tree.entries[i].caption;
            for (int p = tree.entries[i].parent; p >= 0; p = tree.entries[p].parent) {
                groupPath = tree.entries[p].caption + " > " + groupPath;
            }
            view.push_back(groupPath);
            const std::string groupID = D(tree.entries[i].storedGroupID);
            for (const PasswordBuffer& record : passwords) {
                if (D(record.GroupID) != groupID) continue;
                std::string line = "  ";
                for (const std::string* field :
                     {&record.Description, &record.Username, &record.Password, &record.URL,
                      &record.Email, &record.ExpirationDate, &record.ExpirationInterval,
                      &record.Comments}) {
                    line += D(*field) + "|";
                }
                view.push_back(line);
            }
        }
        return view;
    }

    // Checks that the data file on disk is exactly the LineStore.
    void ExpectSaved() const { EXPECT_EQ(Bytes(), CrLf(session.lines.Lines())); }

    OperationSeams Seams() { return recorders.Seams(); }

    FixedClock clock{kNow};
    Session session{clock};
    QString path;
    Recorders recorders;

private:
    static void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
        to.insert(to.end(), lines.begin(), lines.end());
    }

    std::string name_;
    std::string password_;
    std::string cipher_;
    std::map<std::string, std::string> ids_;
};

// The decrypted view of the sample records.
inline std::vector<std::string> SampleView() {
    return {
        "Home",
        "  Mail|alice|pw-1|https://mail.example/|alice@example.com|||say \"hi\"\r\nsecond line|",
        "  Bank||pw-2||bank@example.com|2025-04-06|30||",
        "Home > Cards",
        "  Visa|alice|1234|||||pin|",
        "Work"};
}

inline std::string CipherName(const ::testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

}  // namespace tolvane::test
