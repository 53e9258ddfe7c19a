// Held saves: while a long run adds records, the data file stays as it was and
// is written once when the hold is released; a dropped hold writes nothing.

#include "store/line_rules.h"
#include "store_session.h"

namespace tolvane {
namespace {

class HeldSavesTest : public ::testing::Test {
protected:
    HeldSavesTest() { s.LoadSample(); }

    void AddSomePasswords(int count) {
        for (int i = 0; i < count; ++i) {
            PasswordBuffer& buffer = s.store.Password();
            buffer.GroupID = s.Id("Work");
            buffer.Description = s.E("held " + std::to_string(i));
            s.store.AddPassword("");
        }
    }

    test::Session s{kBlowfish};
};

TEST_F(HeldSavesTest, ReleasingWritesTheLinesOnceAndOnlyThen) {
    const std::string before = s.FileBytes();
    s.store.HoldSaves();
    AddSomePasswords(3);
    s.store.DeletePassword(s.Id("P1"));
    EXPECT_EQ(s.FileBytes(), before) << "nothing written while held";
    s.store.ReleaseSaves();
    EXPECT_EQ(s.FileBytes(), JoinLines(s.lines.Lines()));
    EXPECT_NE(s.FileBytes(), before);

    // After the hold every change saves again at once.
    AddSomePasswords(1);
    EXPECT_EQ(s.FileBytes(), JoinLines(s.lines.Lines()));
}

TEST_F(HeldSavesTest, DroppingTheHoldWritesNothingAndReleasingWithoutChangesNeither) {
    const std::string before = s.FileBytes();
    s.store.HoldSaves();
    AddSomePasswords(2);
    s.store.DropHeldSaves();
    s.store.ReleaseSaves();
    EXPECT_EQ(s.FileBytes(), before);

    test::WriteBytes(s.path, "marker");
    s.store.HoldSaves();
    s.store.ReleaseSaves();
    EXPECT_EQ(s.FileBytes(), "marker") << "no save was held back, so none is made";
}

}  // namespace
}  // namespace tolvane
