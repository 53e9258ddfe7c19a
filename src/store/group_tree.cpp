/*
 * Builds the displayed group tree in two passes. ScanGroupSection walks the lines up to
 * "[EndGroups]" and decrypts each block into a GroupRecordView, stopping with a position code at a
 * broken layout. BuildGroupTree then files blocks under their decrypted parent identifier, sorts
 * siblings with GroupCaptionLess and fills entries in depth-first order with an explicit stack.
 * Decrypted texts are wiped by destructors and after the walk. A scan failure, or a tree left
 * empty, becomes the tree's GroupTreeBuildError.
 */
#include "store/group_tree.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"

namespace tolvane {
namespace {

// One group block as read from the lines.
struct GroupRecordView {
    // Kept as stored, because the tree entries and IndexOfStoredID match it exactly; parent links
    // are matched on decryptedID.
    std::string storedID;
    std::string decryptedID;
    std::string decryptedParent;
    std::string caption;

    ~GroupRecordView() {
        WipeAndClear(decryptedID);
        WipeAndClear(decryptedParent);
        WipeAndClear(caption);
    }
};

struct ScanResult {
    std::vector<GroupRecordView> groups;
    // 4 when the lines end before "[EndGroups]", 6 when a block is not closed.
    std::optional<int> failedPosition;
    // Chooses the routine named in the error: set once a closed block without a parent has been
    // read.
    bool topLevelSeenBeforeFailure = false;
};

// Reads every group block up to "[EndGroups]". Block markers are compared
// exactly; the key lines of a block are found by name, a later line winning.
ScanResult ScanGroupSection(const std::vector<std::string>& lines, FieldCipher& cipher,
                            bool decryptNames) {
    ScanResult result;
    std::size_t i = 0;
    while (true) {
        if (i >= lines.size()) {
            result.failedPosition = 4;
            return result;
        }
        const std::string& line = lines[i];
        if (line == kEndGroups) return result;
        // Lines outside any block, such as the "[Groups]" marker itself, are passed over.
        if (line != kBeginGroup) {
            ++i;
            continue;
        }
        // The reference stays valid for this iteration only, because the next emplace_back may
        // reallocate; pop_back below discards the unfinished block.
        GroupRecordView& group = result.groups.emplace_back();
        ++i;
        bool closed = false;
        for (; i < lines.size(); ++i) {
            const std::string& inner = lines[i];
            if (inner == kEndGroup) {
                closed = true;
                ++i;
                break;
            }
            // A new begin marker or the section end before the block's end line leaves closed
            // false, which ends the scan with position 6.
            if (inner == kBeginGroup || inner == kEndGroups) break;
            const std::string_view name = NameOfLine(inner);
            if (name == "GroupID") {
                group.storedID = std::string(ValueOfLine(inner));
                // A repeated key line overwrites the earlier value, so the last one wins.
                group.decryptedID = cipher.DecryptField(group.storedID);
            } else if (name == "ParentGroupID") {
                group.decryptedParent = cipher.DecryptField(ValueOfLine(inner));
            } else if (name == "GroupName") {
                // With names hidden the stored text is kept, so siblings are then sorted by their
                // encrypted text.
                group.caption = decryptNames ? cipher.DecryptField(ValueOfLine(inner))
                                             : std::string(ValueOfLine(inner));
            }
        }
        if (!closed) {
            result.groups.pop_back();
            result.failedPosition = 6;
            return result;
        }
        if (group.decryptedParent.empty()) result.topLevelSeenBeforeFailure = true;
    }
}

}  // namespace

bool GroupCaptionLess(const std::string& a, const std::string& b) {
    // Only ASCII letters are lowered; other bytes compare as unsigned, so a byte of 0x80 or more
    // sorts after every letter. "apple" sorts before "Banana".
    const auto lower = [](unsigned char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

// "Work" and "work" compare equal as captions, so the one with the lower fileIndex comes first.
bool GroupSiblingLess(const std::string& captionA, int fileIndexA, const std::string& captionB,
                      int fileIndexB) {
    if (GroupCaptionLess(captionA, captionB)) return true;
    if (GroupCaptionLess(captionB, captionA)) return false;
    return fileIndexA < fileIndexB;
}

GroupTree::~GroupTree() {
    for (auto& entry : entries) {
        WipeAndClear(entry.caption);
        WipeAndClear(entry.storedGroupID);
    }
}

// A linear scan; identifiers may repeat, and the first match in depth-first order is returned.
int GroupTree::IndexOfStoredID(const std::string& storedGroupID) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].storedGroupID == storedGroupID) return static_cast<int>(i);
    }
    return -1;
}

GroupTree BuildGroupTree(const std::vector<std::string>& lines, FieldCipher& cipher,
                         bool decryptNames) {
    ScanResult scan = ScanGroupSection(lines, cipher, decryptNames);
    const auto& groups = scan.groups;

    // Children of each decrypted identifier, in data-file order, then sorted
    // stably so that equal names keep their file order at every start.
    std::map<std::string, std::vector<int>> children;
    std::vector<int> topLevel;
    // g is the block's index in file order and later becomes fileIndex. A block whose parent
    // identifier matches no block is never reached and stays out of the tree.
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        if (groups[g].decryptedParent.empty()) {
            topLevel.push_back(g);
        } else {
            children[groups[g].decryptedParent].push_back(g);
        }
    }
    const auto byCaption = [&](int x, int y) {
        return GroupCaptionLess(groups[x].caption, groups[y].caption);
    };
    // stable_sort keeps file order among equal captions, the same order GroupSiblingLess gives by
    // fileIndex.
    std::stable_sort(topLevel.begin(), topLevel.end(), byCaption);
    for (auto& [parent, list] : children) std::stable_sort(list.begin(), list.end(), byCaption);

    // Iterative pre-order walk. An identifier already on the current path is not
    // entered again, so groups sharing an identifier cannot make the walk endless,
    // and each group block is listed once, at its first place: otherwise levels
    // of groups sharing identifiers would multiply the tree beyond any memory.
    GroupTree tree;
    struct Frame {
        int group;
        int parentEntry;
        int level;
    };
    std::vector<Frame> stack;
    std::vector<std::string> path;  // decrypted identifiers from the root to the current entry
    std::vector<bool> listed(groups.size(), false);
    // Pushed in reverse so that the first sibling in sorted order is popped first.
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) stack.push_back({*it, -1, 0});
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        // Cuts the path back to this frame's ancestors: after a level-2 entry, a level-1 frame
        // keeps only its root on the path.
        path.resize(frame.level);
        const GroupRecordView& group = groups[frame.group];
        // A block already listed is skipped, and so is any block whose identifier is on the
        // current path: with A under B and B under A, A is entered only once.
        if (listed[frame.group] ||
            std::find(path.begin(), path.end(), group.decryptedID) != path.end()) {
            continue;
        }
        listed[frame.group] = true;
        const int entryIndex = static_cast<int>(tree.entries.size());
        tree.entries.push_back(
            {group.storedID, group.caption, frame.level, frame.parentEntry, frame.group});
        path.push_back(group.decryptedID);
        auto found = children.find(group.decryptedID);
        if (found == children.end() || group.decryptedID.empty()) continue;
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
            stack.push_back({*it, entryIndex, frame.level + 1});
        }
    }
    for (auto& id : path) WipeAndClear(id);

    // A scan failure takes precedence over an empty tree; entries then hold the groups read before
    // it.
    if (scan.failedPosition) {
        const bool inDetail = scan.topLevelSeenBeforeFailure;
        tree.error = GroupTreeBuildError{
            inDetail ? "Global.DisplayGroupsDetail" : "Global.DisplayGroupsMaster",
            *scan.failedPosition};
    } else if (tree.entries.empty()) {
        // Also raised when blocks exist but none is reachable from a top-level group.
        tree.error = GroupTreeBuildError{"Global.DisplayGroupsMaster", 8};
    }
    return tree;
}

}  // namespace tolvane
