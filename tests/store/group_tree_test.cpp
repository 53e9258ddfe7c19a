// The group tree model when identifiers repeat, as they do in a damaged or
// hand-edited data file.
#include <set>

#include "store/group_tree.h"
#include "store_session.h"

namespace tolvane::test {
namespace {

// Levels of groups where every group of a level carries the same identifier
// and names the previous level's identifier as its parent. Listing each block
// under every namesake parent would multiply the tree level by level (width to
// the power of depth) until the sign-on ran out of time or memory.
std::vector<std::string> LayeredGroups(Session& s, int levels, int width) {
    std::vector<std::string> out = {"[General]",
                                    "FileFormatVersion=4.01",
                                    "Encryption=Blowfish",
                                    "MasterPassword=" + MasterPasswordDigest(kMasterPassword),
                                    "TotalGroups=" + std::to_string(levels * width),
                                    "TotalPasswords=0",
                                    "[Groups]"};
    for (int level = 0; level < levels; ++level) {
        for (int i = 0; i < width; ++i) {
            out.insert(out.end(),
                       {"--- Beg Group Info ---", "GroupID=" + s.E("id" + std::to_string(level)),
                        "ParentGroupID=" + (level ? s.E("id" + std::to_string(level - 1)) : ""),
                        "GroupName=" + s.E("L" + std::to_string(level) + "-" + std::to_string(i)),
                        "CreateDate=", "LastUpdated=", "--- End Group Info ---"});
        }
    }
    out.insert(out.end(), {"[EndGroups]", "[Passwords]", "[EndPasswords]"});
    return out;
}

TEST(GroupTreeTest, EveryGroupBlockIsListedOnceWhenIdentifiersRepeat) {
    Session s(kBlowfish);
    const GroupTree tree = BuildGroupTree(LayeredGroups(s, 8, 5), s.cipher, true);

    ASSERT_FALSE(tree.error);
    ASSERT_EQ(tree.entries.size(), 40u);
    std::set<int> blocks;
    for (const GroupTreeEntry& entry : tree.entries) blocks.insert(entry.fileIndex);
    EXPECT_EQ(blocks.size(), 40u);
    // Each level hangs below the first group of the level above it: "L0-0"
    // holds the five "L1-…" groups, the first of which holds the five "L2-…".
    EXPECT_EQ(tree.entries[0].caption, "L0-0");
    EXPECT_EQ(tree.entries[1].caption, "L1-0");
    EXPECT_EQ(tree.entries[1].parent, 0);
    EXPECT_EQ(tree.entries[2].level, 2);
    EXPECT_EQ(tree.entries.back().caption, "L0-4");
    EXPECT_EQ(tree.entries.back().level, 0);
}

}  // namespace
}  // namespace tolvane::test
