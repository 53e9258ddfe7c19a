#pragma once
// Find: searches the passwords group by group through the whole tree, from the
// selected group on, for a text in the fields that the main window shows in
// plain text. The Find window keeps the options and the position of the last
// hit, calls FindNextPassword for each "Find Next", selects the hit's group
// and row, and marks the search text in the comments pane (see
// OccurrencesIgnoringCase). Nothing is written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/password_order.h"
#include "store/group_tree_seam.h"

namespace tolvane {

class Session;

inline constexpr std::string_view kNoPasswordsFound =
    "No passwords matching your search criteria could be found.";

// The Find window's boxes.
struct FindOptions {
    std::string text;  // as typed, blanks included, in Windows-1252
    bool matchCase = false;
    bool description = true;
    bool username = true;
    bool password = true;
    bool url = true;
    bool email = true;
    bool comments = true;
};

// The display flags that decide which fields are shown in plain text.
struct FindDisplay {
    bool showPasswords = true;
    bool showDescriptions = true;
    bool showComments = true;
};

struct FindRequest {
    FindOptions options;
    FindDisplay display;
    PasswordListOrder order;  // the list's current sort
    // The tree's nodes in depth-first order and the selected node's index.
    std::vector<GroupTreeNode> groups;
    int selectedGroup = 0;
    // The list position of the last hit in the selected group; -1 to search
    // it from its first row.
    int lastHit = -1;
};

enum class FoundField { Description, Username, Password, Url, Email, Comments };

struct FindHit {
    int group = 0;  // depth-first index of the group to select
    int row = 0;    // the row's position in that group's list; the next lastHit
    std::string storedPasswordID;
    FoundField field = FoundField::Description;
};

// "Find Next" is enabled when the text, blanks removed from both ends, is not empty.
bool CanFindText(std::string_view typed);

// The next hit after the last one: the rest of the selected group, then the
// following groups from their first rows, wrapping round after the last
// group, and at the end the selected group again from its first row. Fields
// are tested in the order Description, Username, Password, URL, E-Mail,
// Comments, each only when its box is checked and the window shows it in
// plain text. No hit (the Find window then shows kNoPasswordsFound, keeps the
// selected group and searches from its first row next time): nullopt. A text
// that CanFindText refuses finds nothing.
//
// Throws TolvaneError when a group's passwords cannot be read.
std::optional<FindHit> FindNextPassword(Session& session, const FindRequest& request);

}  // namespace tolvane
