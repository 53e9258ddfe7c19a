// Changes on a broken layout stop with "Data File Error" instead of reaching
// into a neighbouring record.
#include <gtest/gtest.h>

#include "store/line_rules.h"
#include "store_session.h"

namespace tolvane {
namespace {

using Lines = std::vector<std::string>;

// Each test loads the Diamond2 sample, damages the block layout in memory only, and checks that
// the change refuses instead of acting on a wrong block.
class LayoutFaultTest : public testing::Test {
protected:
    void SetUp() override { s.LoadSample(); }

    // Removes the line at offset within the block of the identifier.
    void RemoveBlockLine(const std::string& key, std::string_view kind, int offset) {
        // FindBlockBegin gives the index of the block's begin line, so offset 0 is that line and
        // 13 is the end line of a fourteen-line password block.
        const int at = s.store.FindBlockBegin(s.Id(key), kind) + offset;
        s.lines.Remove(at, at);
    }

    // Runs op and requires it to throw TolvaneError with exactly "Data File Error". It then checks
    // that neither the lines in memory nor the file bytes changed, so a refusal must come before
    // any edit or save.
    template <typename Op>
    void ExpectDataFileErrorAndNoChange(Op op) {
        const Lines before = s.lines.Lines();
        const std::string fileBefore = s.FileBytes();
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const TolvaneError& error) {
            EXPECT_STREQ(error.what(), "Data File Error");
        }
        EXPECT_EQ(s.lines.Lines(), before);
        EXPECT_EQ(s.FileBytes(), fileBefore);
    }

    test::Session s{kDiamond2};
};

TEST_F(LayoutFaultTest, DeletingAPasswordWhoseEndLineIsMissingRemovesNothing) {
    // Without P3's end line, the next end line belongs to P4. ReadPassword returning false
    // afterwards shows P4 is still found.
    RemoveBlockLine("P3", "Password", 13);  // the next block is P4's
    ExpectDataFileErrorAndNoChange([&] { s.store.DeletePassword(s.Id("P3")); });
    EXPECT_FALSE(s.store.ReadPassword(s.Id("P4")));
}

TEST_F(LayoutFaultTest, DeletingAPasswordWhoseBeginLineIsMissingRemovesNothing) {
    RemoveBlockLine("P3", "Password", 0);  // above it ends P2's block
    ExpectDataFileErrorAndNoChange([&] { s.store.DeletePassword(s.Id("P3")); });
}

TEST_F(LayoutFaultTest, UpdatingAGroupWithoutAnExactBeginLineLeavesItsNeighbourAlone) {
    const int begin = s.store.FindBlockBegin(s.Id("Cards"), "Group");
    // The lowercase begin line no longer matches exactly, so the group's own block has no begin
    // line the update may use.
    s.lines.Replace(begin, "--- beg group info ---");
    ASSERT_FALSE(s.store.ReadGroup(s.Id("Banking")));  // the block just above
    s.store.Group().GroupID = s.Id("Cards");
    ExpectDataFileErrorAndNoChange([&] { s.store.UpdateGroup(s.Id("Cards")); });
}

TEST_F(LayoutFaultTest, AGroupIdentifierFoundOnlyInPasswordsIsNoGroup) {
    // Removing the GroupID line leaves the identifier only in a password block. ReadGroup returns
    // true, meaning not found; FindBlockBegin returns -1; and UpdateGroup returns true without
    // throwing.
    RemoveBlockLine("Old cards", "Group", 1);  // P5 still names the group
    EXPECT_TRUE(s.store.ReadGroup(s.Id("Old cards")));
    EXPECT_EQ(s.store.FindBlockBegin(s.Id("Old cards"), "Group"), -1);
    EXPECT_TRUE(s.store.UpdateGroup(s.Id("Old cards")));
}

TEST_F(LayoutFaultTest, DeleteGroupWithABrokenPasswordSectionRemovesNothing) {
    RemoveBlockLine("P4", "Password", 13);
    ExpectDataFileErrorAndNoChange(
        [&] { s.store.DeleteGroup(s.Id("Banking"), s.SampleTree(), 1); });
    EXPECT_EQ(s.store.TotalGroups(), 7);
    EXPECT_EQ(s.store.TotalPasswords(), 8);
}

TEST_F(LayoutFaultTest, DeleteGroupWithATreeGroupTheFileLacksRemovesNothing) {
    std::vector<GroupTreeNode> tree = s.SampleTree();
    // A node the file lacks has no block to remove. The whole delete must then leave the lines and
    // file alone, so the count stays 7.
    tree.insert(tree.begin() + 2, {s.E("ghost"), 2});  // a child of Banking
    ExpectDataFileErrorAndNoChange([&] { s.store.DeleteGroup(s.Id("Banking"), tree, 1); });
    EXPECT_EQ(s.store.TotalGroups(), 7);
}

TEST_F(LayoutFaultTest, DeleteGroupRefusesASelectionOutsideTheTree) {
    // An index past the tree's end, or any index into an empty tree, throws std::out_of_range and
    // leaves the group count as it was.
    EXPECT_THROW(s.store.DeleteGroup(s.Id("Work"), s.SampleTree(), 7), std::out_of_range);
    EXPECT_THROW(s.store.DeleteGroup(s.Id("Work"), {}, 0), std::out_of_range);
    EXPECT_EQ(s.store.TotalGroups(), 7);
}

}  // namespace
}  // namespace tolvane
