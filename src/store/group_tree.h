#pragma once
// The group tree as the program shows it, free of widgets: every group that can
// be reached from a top-level group through its parent links, siblings sorted by
// name, in depth-first order. The desktop tree view, the command-line listing
// and everything that counts depth-first positions (the last selected group,
// Find, the sub-group export) read this one model, so they always agree.

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

class FieldCipher;

struct GroupTreeEntry {
    std::string storedGroupID;  // exactly as in the data file (encrypted)
    std::string caption;        // decrypted name, or the stored text when names are hidden
    int level = 0;              // 0 for top-level groups
    int parent = -1;            // index of the parent entry, -1 at the top level
    // The block's place among the group blocks of the data file. Equal names
    // keep this order, so a view that re-sorts siblings after a rename or a
    // move still agrees with the order of the next start.
    int fileIndex = 0;
};

struct GroupTreeBuildError {
    std::string routine;  // "Global.DisplayGroupsMaster" or "Global.DisplayGroupsDetail"
    int position = 0;     // 4: no "[EndGroups]"; 6: a block without its end line; 8: empty tree
};

struct GroupTree {
    // Depth-first order: each entry before its children; the index is the
    // entry's depth-first position.
    std::vector<GroupTreeEntry> entries;
    // Set when the group section is broken; entries then hold the groups read
    // before the fault.
    std::optional<GroupTreeBuildError> error;

    ~GroupTree();  // wipes captions and identifiers

    // Index of the first entry with this stored identifier (exact), or -1.
    int IndexOfStoredID(const std::string& storedGroupID) const;
};

// Builds the tree from the data file's lines with the session key.
// decryptNames: show decrypted names (otherwise the stored texts, sorted as text).
GroupTree BuildGroupTree(const std::vector<std::string>& lines, FieldCipher& cipher,
                         bool decryptNames);

// Sibling order: captions compared byte by byte after lower-casing ASCII letters.
bool GroupCaptionLess(const std::string& a, const std::string& b);

// The full sibling order: by caption, equal captions by their place in the file.
bool GroupSiblingLess(const std::string& captionA, int fileIndexA, const std::string& captionB,
                      int fileIndexB);

}  // namespace tolvane
