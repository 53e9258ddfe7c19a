#pragma once
// The printout of passwords in readable form, composed as paragraphs: a title
// with the user's name and the moment of printing, an empty line, then group
// headings and one entry per password with its decrypted values.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class Session;
struct GroupTreeEntry;

struct PrintText {
    // Windows-1252 texts, one per paragraph; a comment of several lines gives
    // one paragraph per line.
    std::vector<std::string> paragraphs;
    // The leading part of the first paragraph that prints 14-point bold:
    // "Passwords for account: " and the user name.
    std::size_t boldLength = 0;

    PrintText() = default;
    PrintText(PrintText&&) = default;
    PrintText& operator=(PrintText&&) = default;
    ~PrintText();  // wipes the decrypted values
};

// Every node of the group tree, top to bottom, under the heading
// "*** Password Group: " + its path + " ***", with its passwords in data-file
// order and an empty line after each group. Captions are as the tree shows them.
PrintText ComposeAllPasswords(Session& session, const std::vector<GroupTreeEntry>& tree);

// The heading "*** Password Group: " + the selected node's caption, then the
// given passwords (stored PasswordIDs) in the list's order: every row of the
// list, or only the selected rows. An empty caption (no node selected) prints
// an empty heading rather than failing.
PrintText ComposeGroupPasswords(Session& session, std::string_view groupCaption,
                                const std::vector<std::string>& passwordIDs);

}  // namespace tolvane
