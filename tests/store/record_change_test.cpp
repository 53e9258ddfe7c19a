// Adding, updating and deleting records, and listing a group's passwords.
#include <gtest/gtest.h>

#include <QFile>

#include "store/line_rules.h"
#include "store_session.h"

namespace tolvane {
namespace {

using test::Session;
using Lines = std::vector<std::string>;

// Records what the record store asks of the group tree.
class TreeRecorder : public GroupTreeSeam {
public:
    // Takes the group tree's place, logging each call in order so tests can check whether nodes
    // are added and selected, and when.
    explicit TreeRecorder(const Session& session) : session_(session) {}
    // Notes whether the file on disk already holds the new identifier when the node is added. It
    // throws when failOnAdd is set so the caller's error report can be checked.
    void AddGroupNode(std::string storedGroupID, bool topLevel) override {
        calls.push_back("add " + std::string(topLevel ? "top" : "child"));
        addedID = storedGroupID;
        fileHadGroupWhenAdded = session_.FileBytes().find(storedGroupID) != std::string::npos;
        if (failOnAdd) throw std::runtime_error("tree refused");
    }
    void SelectNewGroupNode() override { calls.push_back("select"); }

    Lines calls;
    std::string addedID;
    bool fileHadGroupWhenAdded = false;
    bool failOnAdd = false;

private:
    const Session& session_;
};

// True only for a non-empty text made of nothing but '0' characters, the state an update leaves
// buffer fields in.
bool AllZeros(const std::string& text) {
    return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

// Draws Random(10000000) plus one from a source seeded with seed and appends a date-time text, so
// the result can be compared with the decrypted identifier the store drew.
std::string NewPlainIdentifier(std::uint32_t seed) {
    RandomSource random;
    random.Seed(seed);
    return std::to_string(random.Random(10000000) + 1) + " - 2005-03-07 9:05:02 PM";
}

class RecordChangeTest : public test::SessionTest {
protected:
    // Every test starts from the sample file, loaded once under each cipher of the parameter list.
    void SetUp() override { s.LoadSample(); }

    // Saved means the file holds exactly the lines in memory, each followed by CR LF.
    void ExpectSaved() { EXPECT_EQ(s.FileBytes(), JoinLines(s.lines.Lines())); }

    // The lines directly before the first line equal to marker.
    Lines LinesBefore(std::string_view marker, int count) {
        // Takes the count lines ending just above marker; the marker must exist and have at least
        // count lines before it.
        const int end = s.lines.IndexOfLine(marker);
        return Lines(s.lines.Lines().begin() + end - count, s.lines.Lines().begin() + end);
    }

    void FillGroupBuffer(const std::string& parent, std::string_view name) {
        GroupBuffer& group = s.store.Group();
        group.ParentGroupID = parent;
        group.GroupName = s.E(name);
        group.CreateDate = s.E("2005-03-07 9:05:02 PM");
        group.LastUpdated = s.E("2005-03-07 9:05:02 PM");
    }
};

// With an empty identifier, the store draws one from the random source seeded 12345 and inserts
// the seven-line block right above [EndGroups]. It raises TotalGroups from 7 to 8 in memory and in
// the header, saves, and only then asks the tree to add a child node and select it.
TEST_P(RecordChangeTest, AddGroupInsertsBeforeEndGroupsUnderANewIdentifierAndSaves) {
    FillGroupBuffer(s.Id("Work"), "Travel");
    const GroupBuffer filled = s.store.Group();
    TreeRecorder tree(s);

    const std::string id = s.store.AddGroup("", s.sink, &tree);

    EXPECT_EQ(s.D(id), NewPlainIdentifier(12345));
    EXPECT_EQ(
        LinesBefore("[EndGroups]", 7),
        (Lines{"--- Beg Group Info ---", "GroupID=" + id, "ParentGroupID=" + filled.ParentGroupID,
               "GroupName=" + filled.GroupName, "CreateDate=" + filled.CreateDate,
               "LastUpdated=" + filled.LastUpdated, "--- End Group Info ---"}));
    EXPECT_EQ(s.store.TotalGroups(), 8);
    EXPECT_EQ(s.lines.Value("TotalGroups"), "8");
    ExpectSaved();
    EXPECT_EQ(tree.calls, (Lines{"add child", "select"}));
    EXPECT_EQ(tree.addedID, id);
    EXPECT_TRUE(tree.fileHadGroupWhenAdded);
    EXPECT_TRUE(s.sink.messages.empty());
}

// A non-empty identifier is used as given, so the seed stays at 12345. An empty ParentGroupID
// makes the node top level.
TEST_P(RecordChangeTest, AddGroupKeepsAnExistingIdentifierAndAddsAtTopLevel) {
    FillGroupBuffer("", "Imported");
    TreeRecorder tree(s);
    const std::string existing = s.E("4242 - 2004-01-01 1:00:00 AM");
    EXPECT_EQ(s.store.AddGroup(existing, s.sink, &tree), existing);
    EXPECT_EQ(LinesBefore("[EndGroups]", 6)[0], "GroupID=" + existing);
    EXPECT_EQ(tree.calls, (Lines{"add top", "select"}));
    EXPECT_EQ(s.random.CurrentSeed(), 12345u);  // no identifier was drawn
    EXPECT_FALSE(s.store.ReadGroup(existing));
}

// The failure goes to the sink instead of being thrown, AddGroup returns empty, and position 1
// marks the missing marker. Nothing in memory, in the file or in the count changes, and the tree
// is never called.
TEST_P(RecordChangeTest, AddGroupWithoutEndGroupsReportsPositionOne) {
    s.lines.Remove(s.lines.IndexOfLine("[EndGroups]"), s.lines.IndexOfLine("[EndGroups]"));
    const Lines before = s.lines.Lines();
    const std::string fileBefore = s.FileBytes();
    FillGroupBuffer("", "Travel");
    TreeRecorder tree(s);

    EXPECT_EQ(s.store.AddGroup("", s.sink, &tree), "");

    ASSERT_EQ(s.sink.messages.size(), 1u);
    EXPECT_EQ(s.sink.messages[0].title, "Tolvane Error");
    EXPECT_EQ(s.sink.messages[0].text,
              "An error has occurred: Data File Error\r\n\r\n"
              "There was a problem locating the [EndGroups] marker in the data file. Possible "
              "Causes:\r\n\r\n- The data file is corrupt or invalid\r\n\r\n"
              "[Error occurred in: Global.AddGroup - Error Position: 1]");
    EXPECT_EQ(s.lines.Lines(), before);
    EXPECT_EQ(s.FileBytes(), fileBefore);
    EXPECT_EQ(s.store.TotalGroups(), 7);
    EXPECT_TRUE(tree.calls.empty());
}

// Saving into a directory that does not exist fails at position 4. The inserted block and the
// raised count stay in memory, and the tree step is skipped.
TEST_P(RecordChangeTest, AddGroupThatCannotSaveReportsPositionFourAndKeepsTheLines) {
    const QString unwritable = s.dir.filePath("gone/alice.tv");
    s.store.SetDataFilePath(unwritable);
    FillGroupBuffer("", "Travel");
    TreeRecorder tree(s);

    EXPECT_EQ(s.store.AddGroup("", s.sink, &tree), "");

    ASSERT_EQ(s.sink.messages.size(), 1u);
    const std::string& text = s.sink.messages[0].text;
    const std::string opening =
        "An error has occurred: Cannot write the file \"" + unwritable.toStdString() + "\": ";
    const std::string closing =
        "\r\n\r\nThere was a problem saving the new group to the data file. Possible Causes:"
        "\r\n\r\n- The data file is read-only or locked by another application\r\n"
        "- There is a problem with the disk or the disk is full\r\n\r\n"
        "[Error occurred in: Global.AddGroup - Error Position: 4]";
    // The middle of the message holds the system's reason, so only its opening and closing are
    // compared.
    EXPECT_EQ(text.substr(0, opening.size()), opening) << text;
    ASSERT_GT(text.size(), opening.size() + closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing) << text;
    // The new block stays in memory and the counter stays up; no node is added.
    EXPECT_EQ(LinesBefore("[EndGroups]", 7)[0], "--- Beg Group Info ---");
    EXPECT_EQ(s.store.TotalGroups(), 8);
    EXPECT_EQ(s.lines.Value("TotalGroups"), "8");
    EXPECT_TRUE(tree.calls.empty());
}

// A tree failure comes after the save, is reported at position 6 with a general contact text, and
// leaves the saved group in the file.
TEST_P(RecordChangeTest, AddGroupReportsATreeFailureWithTheContactText) {
    FillGroupBuffer("", "Travel");
    TreeRecorder tree(s);
    tree.failOnAdd = true;
    EXPECT_EQ(s.store.AddGroup("", s.sink, &tree), "");
    ASSERT_EQ(s.sink.messages.size(), 1u);
    EXPECT_EQ(s.sink.messages[0].text,
              "An error has occurred: tree refused\r\n\r\n"
              "Contact Halvern about this error if necessary.\r\n\r\n"
              "[Error occurred in: Global.AddGroup - Error Position: 6]");
    ExpectSaved();  // the group was saved before the tree step failed
}

// Adding a copy of P2's buffer writes a fourteen-line block before [EndPasswords] in the field
// order below, and TotalPasswords goes from 8 to 9.
TEST_P(RecordChangeTest, AddPasswordWritesTheFourteenLinesInFileOrderAndSaves) {
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P2")));
    const PasswordBuffer p = s.store.Password();

    const std::string id = s.store.AddPassword("");

    EXPECT_EQ(s.D(id), NewPlainIdentifier(12345));
    EXPECT_EQ(
        LinesBefore("[EndPasswords]", 14),
        (Lines{"--- Beg Password Info ---", "PasswordID=" + id, "GroupID=" + p.GroupID,
               "Description=" + p.Description, "Username=" + p.Username, "Password=" + p.Password,
               "URL=" + p.URL, "Email=" + p.Email, "ExpirationDate=" + p.ExpirationDate,
               "ExpirationInterval=" + p.ExpirationInterval, "Comments=" + p.Comments,
               "CreateDate=" + p.CreateDate, "LastUpdated=" + p.LastUpdated,
               "--- End Password Info ---"}));
    EXPECT_EQ(s.store.TotalPasswords(), 9);
    EXPECT_EQ(s.lines.Value("TotalPasswords"), "9");
    ExpectSaved();
    EXPECT_EQ(s.store.AddPassword(s.Id("P2")), s.Id("P2"));  // an existing identifier is kept
}

// AddPassword throws on a missing end marker, unlike AddGroup, which reports to the sink, and it
// does so before inserting, counting or saving.
TEST_P(RecordChangeTest, AddPasswordWithoutEndPasswordsChangesNothing) {
    s.lines.Remove(s.lines.Count() - 1, s.lines.Count() - 1);
    const Lines before = s.lines.Lines();
    const std::string fileBefore = s.FileBytes();
    try {
        s.store.AddPassword("");
        ADD_FAILURE() << "no error";
    } catch (const TolvaneError& error) {
        EXPECT_STREQ(error.what(), "Data File Error");
    }
    EXPECT_EQ(s.lines.Lines(), before);
    EXPECT_EQ(s.FileBytes(), fileBefore);
    EXPECT_EQ(s.store.TotalPasswords(), 8);
}

// UpdateGroup returns false on success and rewrites the block's lines in place. It overwrites each
// buffer field with as many '0' characters as it had, and it does not save the file.
TEST_P(RecordChangeTest, UpdateGroupRewritesInPlaceLeavesZerosAndDoesNotSave) {
    const std::string fileBefore = s.FileBytes();
    const int begin = s.store.FindBlockBegin(s.Id("Banking"), "Group");
    ASSERT_FALSE(s.store.ReadGroup(s.Id("Banking")));
    GroupBuffer& group = s.store.Group();
    group.GroupName = s.E("Money");
    group.ParentGroupID = "";
    const GroupBuffer written = group;

    EXPECT_FALSE(s.store.UpdateGroup(s.Id("Banking")));

    EXPECT_EQ(s.lines.Line(begin + 2), "ParentGroupID=");
    EXPECT_EQ(s.lines.Line(begin + 3), "GroupName=" + written.GroupName);
    EXPECT_EQ(s.lines.Line(begin + 6), "--- End Group Info ---");
    // GroupID, filled by ReadGroup, is zeroed too, although the identifier to update is passed
    // separately.
    EXPECT_TRUE(AllZeros(group.GroupID));
    EXPECT_EQ(group.GroupName, std::string(written.GroupName.size(), '0'));
    EXPECT_EQ(group.CreateDate.size(), written.CreateDate.size());
    EXPECT_TRUE(AllZeros(group.CreateDate));
    EXPECT_TRUE(AllZeros(group.LastUpdated));
    EXPECT_EQ(s.FileBytes(), fileBefore);

    // For an identifier with no block, it returns true and leaves the buffer untouched.
    group.GroupName = "kept";
    EXPECT_TRUE(s.store.UpdateGroup(s.E("no such group")));
    EXPECT_EQ(group.GroupName, "kept");  // not found: the buffer is left alone
}

// Offsets from the begin line follow the fourteen-line order: 2 is GroupID, 5 is Password and 11
// is CreateDate. The buffer's new CreateDate is not written, but it is zeroed like every other
// field.
TEST_P(RecordChangeTest, UpdatePasswordNeverRewritesCreateDate) {
    const int begin = s.store.FindBlockBegin(s.Id("P3"), "Password");
    const std::string createLine = s.lines.Line(begin + 11);
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P3")));
    PasswordBuffer& p = s.store.Password();
    p.CreateDate = s.E("1999-01-01");
    p.Password = s.E("new secret");
    p.GroupID = s.Id("Work");

    EXPECT_FALSE(s.store.UpdatePassword(s.Id("P3")));

    EXPECT_EQ(s.lines.Line(begin + 11), createLine);
    EXPECT_EQ(s.lines.Line(begin + 5), "Password=" + s.E("new secret"));
    EXPECT_EQ(s.lines.Line(begin + 2), "GroupID=" + s.Id("Work"));
    // kPasswordFields pairs each field name with its buffer member; after the update each field is
    // either empty or all zeros.
    for (const auto& field : kPasswordFields) {
        const std::string& value = s.store.Password().*field.field;
        EXPECT_TRUE(value.empty() || AllZeros(value)) << field.name;
    }
    EXPECT_TRUE(AllZeros(p.CreateDate));
    EXPECT_TRUE(s.store.UpdatePassword(s.E("no such password")));
}

// Removing LastUpdated moves the end line to offset 5. The update writes only the key lines it
// finds and inserts none.
TEST_P(RecordChangeTest, UpdateDoesNotAddMissingKeyLines) {
    const int begin = s.store.FindBlockBegin(s.Id("Work"), "Group");
    s.lines.Remove(begin + 5, begin + 5);  // LastUpdated
    ASSERT_FALSE(s.store.ReadGroup(s.Id("Work")));
    s.store.Group().LastUpdated = s.E("2006-01-01");
    ASSERT_FALSE(s.store.UpdateGroup(s.Id("Work")));
    EXPECT_EQ(s.lines.Line(begin + 5), "--- End Group Info ---");
}

// A password block is fourteen lines, so the count drops by 14, and TotalPasswords falls from 8 to
// 7 before the save.
TEST_P(RecordChangeTest, DeletePasswordRemovesTheBlockAndSaves) {
    const int countBefore = s.lines.Count();
    s.store.DeletePassword(s.Id("P4"));
    EXPECT_EQ(s.lines.Count(), countBefore - 14);
    EXPECT_TRUE(s.store.ReadPassword(s.Id("P4")));
    EXPECT_FALSE(s.store.ReadPassword(s.Id("P3")));
    EXPECT_EQ(s.store.TotalPasswords(), 7);
    EXPECT_EQ(s.lines.Value("TotalPasswords"), "7");
    ExpectSaved();
}

// The file is removed first so that any save would create it again; its absence afterwards shows
// nothing was saved.
TEST_P(RecordChangeTest, DeletingAMissingPasswordDoesNothing) {
    ASSERT_TRUE(QFile::remove(s.path));
    const Lines before = s.lines.Lines();
    s.store.DeletePassword(s.E("no such password"));
    EXPECT_EQ(s.lines.Lines(), before);
    EXPECT_EQ(s.store.TotalPasswords(), 8);
    EXPECT_FALSE(QFile::exists(s.path));  // nothing was saved
}

// Index 0 selects Personal in the sample tree. Every following node deeper than it goes too,
// removing five groups and seven passwords, and the callback runs once per removed record.
TEST_P(RecordChangeTest, DeleteGroupRemovesThreeLevelsOfSubgroupsAndTheirPasswords) {
    int steps = 0;
    s.store.DeleteGroup(s.Id("Personal"), s.SampleTree(), 0, [&] { ++steps; });

    for (const char* gone : {"Personal", "Banking", "Cards", "Old cards", "Shopping"}) {
        EXPECT_TRUE(s.store.ReadGroup(s.Id(gone))) << gone;
    }
    for (const char* gone : {"P1", "P2", "P3", "P4", "P5", "P7", "P8"}) {
        EXPECT_TRUE(s.store.ReadPassword(s.Id(gone))) << gone;
    }
    EXPECT_FALSE(s.store.ReadGroup(s.Id("Empty")));
    EXPECT_FALSE(s.store.ReadGroup(s.Id("Work")));
    EXPECT_FALSE(s.store.ReadPassword(s.Id("P6")));
    EXPECT_EQ(s.store.TotalGroups(), 2);
    EXPECT_EQ(s.store.TotalPasswords(), 1);
    EXPECT_EQ(s.lines.Value("TotalGroups"), "2");
    EXPECT_EQ(s.lines.Value("TotalPasswords"), "1");
    EXPECT_EQ(steps, 5 + 7);
    ExpectSaved();
}

// From index 1, which is Banking, deletion takes its deeper nodes Cards and Old cards and stops at
// the first node that is not deeper, so Personal's other children stay.
TEST_P(RecordChangeTest, DeleteGroupStopsAtTheFirstNodeThatIsNotDeeper) {
    s.store.DeleteGroup(s.Id("Banking"), s.SampleTree(), 1);
    for (const char* gone : {"Banking", "Cards", "Old cards"}) {
        EXPECT_TRUE(s.store.ReadGroup(s.Id(gone))) << gone;
    }
    for (const char* kept : {"Personal", "Shopping", "Empty", "Work"}) {
        EXPECT_FALSE(s.store.ReadGroup(s.Id(kept))) << kept;
    }
    EXPECT_EQ(s.store.TotalGroups(), 4);
    EXPECT_EQ(s.store.TotalPasswords(), 4);  // P1, P6, P7, P8 remain
    ExpectSaved();
}

// Identifiers come group by group in the order asked for and, within a group, in file order. A
// repeated group lists its passwords again, and an unknown group or an empty list gives nothing.
TEST_P(RecordChangeTest, GetPasswordIDsInGroupListsGroupByGroupInFileOrder) {
    auto ids = [&](std::initializer_list<const char*> keys) {
        Lines out;
        for (const char* key : keys) out.push_back(s.Id(key));
        return out;
    };
    const struct {
        Lines groups;
        Lines passwords;
    } cases[] = {
        {ids({"Cards"}), ids({"P3", "P4"})},
        {ids({"Empty"}), {}},
        {ids({"Cards", "Cards"}), ids({"P3", "P4", "P3", "P4"})},
        {ids({"Personal", "Cards"}), ids({"P1", "P8", "P3", "P4"})},
        {{s.E("no such group")}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.store.GetPasswordIDsInGroup(c.groups, s.sink), c.passwords);
    }
    EXPECT_TRUE(s.sink.messages.empty());
}

// With the [Passwords] marker removed, the section cannot be walked. The result is empty and the
// failure goes to the sink with position 0.
TEST_P(RecordChangeTest, GetPasswordIDsInGroupReportsABrokenSectionAndGivesNothing) {
    s.lines.Remove(s.lines.IndexOfLine("[Passwords]"), s.lines.IndexOfLine("[Passwords]"));
    EXPECT_TRUE(s.store.GetPasswordIDsInGroup({s.Id("Cards")}, s.sink).empty());
    ASSERT_EQ(s.sink.messages.size(), 1u);
    EXPECT_EQ(s.sink.messages[0].title, "Tolvane Error");
    EXPECT_EQ(s.sink.messages[0].text,
              "An error has occurred: Data File Error\r\n\r\n"
              "Contact Halvern about this error if necessary.\r\n\r\n"
              "[Error occurred in: Global.GetPasswordIDsInGroup - Error Position: 0]");
}

// Each test runs once per cipher, so expected lines are built with s.E or s.Id from the session's
// cipher instead of fixed text.
INSTANTIATE_TEST_SUITE_P(Ciphers, RecordChangeTest, testing::Values(kDiamond2, kBlowfish),
                         test::CipherTestName);

}  // namespace
}  // namespace tolvane
