#pragma once
// Writes data files for the widget tests and the logon benchmark, line by line
// in the documented layout, so that the code under test reads a file it did
// not write itself.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::test {

struct FixtureGroup {
    std::string name;
    int parent = -1;  // index into the group list; -1 for a top-level group
};

struct FixturePassword {
    int group = 0;  // index into the group list
    std::string description;
    std::string expirationDate;  // "yyyy-mm-dd" or empty
    std::string username = "user";
    std::string password = "secret";
    std::string url = "https://example.org/";
    std::string email = "user@example.org";
    std::string comments = "A comment";
};

struct FixtureFile {
    std::string cipher = "Blowfish";
    std::string masterPassword = "correct horse";
    std::vector<FixtureGroup> groups;
    std::vector<FixturePassword> passwords;
    std::string lastGroup = "0";  // the header's value
    bool withLastGroupLine = true;
};

// The file's lines; throws when the cipher cannot be keyed.
std::vector<std::string> FixtureLines(const FixtureFile& file);

// Writes the lines with CR LF after each.
void WriteFixture(const QString& path, const FixtureFile& file);

// Reads a file back as its lines (CR LF removed).
std::vector<std::string> ReadLines(const QString& path);

}  // namespace tolvane::test
