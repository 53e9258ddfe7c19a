/*
 * Builds sample data files from FixtureFile descriptions with a real FieldCipher, so tests read
 * files that were not written by the code under test. FixtureLines keys the cipher with the file's
 * cipher and master password, then emits the header, the group blocks and the password blocks,
 * encrypting each field. WriteFixture joins those lines with CR LF and writes them out. ReadLines
 * reads any data file back as lines without their line endings.
 */
#include "data_file_fixture.h"

#include <QFile>

#include <stdexcept>

#include "crypto/field_cipher.h"

namespace tolvane::test {

namespace {

// One stamp serves as every create and update date and as the suffix of every identifier, so the
// same description always gives the same plain values.
constexpr char kStamp[] = "2005-03-07 9:05:02 PM";

}  // namespace

std::vector<std::string> FixtureLines(const FixtureFile& file) {
    FieldCipher cipher;
    cipher.SetSessionCipherName(file.cipher);
    cipher.SetSessionKey(file.cipher, file.masterPassword);
    const auto e = [&cipher](std::string_view plain) { return cipher.EncryptField(plain); };

    std::vector<std::string> groupIds;
    for (std::size_t i = 0; i < file.groups.size(); ++i) {
        // Identifiers are the 1-based index plus the stamp, encrypted once and reused wherever the
        // group is referred to; for example, the third group is "3 - 2005-03-07 9:05:02 PM".
        groupIds.push_back(e(std::to_string(i + 1) + " - " + kStamp));
    }
    std::vector<std::string> lines = {
        "[General]",
        "FileFormatVersion=4.01",
        "Encryption=" + file.cipher,
        "MasterPassword=" + MasterPasswordDigest(file.masterPassword),
        "TotalGroups=" + std::to_string(file.groups.size()),
        "TotalPasswords=" + std::to_string(file.passwords.size()),
    };
    // LastGroup is written only when withLastGroupLine is set, so tests can also load files that
    // lack it.
    if (file.withLastGroupLine) lines.push_back("LastGroup=" + file.lastGroup);
    lines.insert(lines.end(), {"", "[Groups]"});
    for (std::size_t i = 0; i < file.groups.size(); ++i) {
        const FixtureGroup& group = file.groups[i];
        // parent is an index into file.groups; a negative value leaves ParentGroupID empty and
        // makes the group top-level.
        lines.insert(lines.end(), {"--- Beg Group Info ---", "GroupID=" + groupIds[i],
                                   "ParentGroupID=" +
                                       (group.parent < 0 ? std::string() : groupIds[group.parent]),
                                   "GroupName=" + e(group.name), "CreateDate=" + e(kStamp),
                                   "LastUpdated=" + e(kStamp), "--- End Group Info ---"});
    }
    lines.insert(lines.end(), {"[EndGroups]", "", "[Passwords]"});
    for (std::size_t i = 0; i < file.passwords.size(); ++i) {
        const FixturePassword& password = file.passwords[i];
        // Only a password with an expiration date gets the interval "30"; otherwise the interval
        // is empty.
        const bool expires = !password.expirationDate.empty();
        // PasswordIDs count up from 100000. at() throws std::out_of_range if password.group is no
        // group index.
        lines.insert(
            lines.end(),
            {"--- Beg Password Info ---",
             "PasswordID=" + e(std::to_string(100000 + i) + " - " + kStamp),
             "GroupID=" + groupIds.at(password.group), "Description=" + e(password.description),
             "Username=" + e(password.username), "Password=" + e(password.password),
             "URL=" + e(password.url), "Email=" + e(password.email),
             "ExpirationDate=" + e(password.expirationDate),
             "ExpirationInterval=" + e(expires ? "30" : ""), "Comments=" + e(password.comments),
             "CreateDate=" + e(kStamp), "LastUpdated=" + e(kStamp), "--- End Password Info ---"});
    }
    lines.push_back("[EndPasswords]");
    // The key is cleared only after every field has been encrypted.
    cipher.ClearSessionKey();
    return lines;
}

void WriteFixture(const QString& path, const FixtureFile& file) {
    QByteArray bytes;
    for (const std::string& line : FixtureLines(file)) {
        bytes += QByteArray::fromStdString(line);
        bytes += "\r\n";
    }
    QFile out(path);
    // A failed open or a short write throws instead of returning normally.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write fixture " + path.toStdString());
    }
}

std::vector<std::string> ReadLines(const QString& path) {
    QFile in(path);
    // An unreadable file gives no lines.
    if (!in.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> lines;
    // Chopping a trailing CR reads CR LF and LF files alike. Splitting after the final line ending
    // leaves an empty last piece, which is dropped further down.
    for (QByteArray line : in.readAll().split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(line.toStdString());
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace tolvane::test
