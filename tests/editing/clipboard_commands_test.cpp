// Cut, copy, paste, duplicate and delete, checked on the data file on disk.
#include <gtest/gtest.h>

#include <algorithm>

#include "crypto/field_cipher.h"
#include "editing/clipboard_commands.h"
#include "editing/clipboard_key_change.h"
#include "editing/internal_clipboard.h"
#include "editing/password_commands.h"
#include "editing_fixture.h"
#include "platform/error_message.h"

namespace tolvane::test {
namespace {

using Texts = std::vector<std::string>;

class ClipboardTest : public EditingTest {
protected:
    // The stored record on disk with this PasswordID; fails the test when absent.
    PasswordBuffer OnDisk(const std::string& storedPasswordID) {
        for (PasswordBuffer& record : DiskPasswords()) {
            if (record.PasswordID == storedPasswordID) return record;
        }
        ADD_FAILURE() << "no record " << storedPasswordID;
        return {};
    }

    int CountOnDisk(const std::string& storedPasswordID) {
        const auto records = DiskPasswords();
        return static_cast<int>(std::count_if(
            records.begin(), records.end(),
            [&](const PasswordBuffer& record) { return record.PasswordID == storedPasswordID; }));
    }

    InternalClipboard clipboard;
};

TEST_F(ClipboardTest, CutTwoAndPasteElsewhereMovesThemWithTheirIdentifiers) {
    CutPasswords(session, clipboard, {Id("Mail"), Id("Bank")});

    // Cutting saves at once: both are gone from the file, kept in the clipboard.
    EXPECT_EQ(DiskTotalPasswords(), "4");
    EXPECT_EQ(CountOnDisk(Id("Mail")) + CountOnDisk(Id("Bank")), 0);
    ASSERT_EQ(clipboard.EntryCount(), 2);
    EXPECT_EQ(clipboard.Line(0, 0), Id("Mail"));
    EXPECT_EQ(clipboard.Line(0, 1), Id("Home"));
    EXPECT_EQ(D(clipboard.Line(0, 9)), "Webmail for the family\r\nhelp: www.mail.example/help");
    EXPECT_EQ(clipboard.Line(1, 0), Id("Bank"));
    EXPECT_TRUE(session.dataChanged);

    const std::vector<std::string> pasted = PastePasswords(session, clipboard, Id("Work"));

    EXPECT_EQ(pasted, (Texts{Id("Mail"), Id("Bank")}));
    EXPECT_FALSE(clipboard.HasEntries());
    EXPECT_TRUE(clipboard.Lines().empty());
    EXPECT_EQ(DiskTotalPasswords(), "6");
    EXPECT_EQ(DiskView(), (Texts{SampleViewLine("Visa"), SampleViewLine("bank"),
                                 SampleViewLine("VPN"), SampleViewLine("Wiki"),
                                 SampleViewLine("Mail", "Work"), SampleViewLine("Bank", "Work")}));
    for (const char* key : {"Mail", "Bank"}) {
        const PasswordBuffer record = OnDisk(Id(key));
        EXPECT_EQ(D(record.CreateDate), kNowStamp) << key;
        EXPECT_EQ(D(record.LastUpdated), kNowStamp) << key;
    }

    // The entries are used up: a second paste adds nothing.
    const std::string before = DiskBytes();
    EXPECT_TRUE(PastePasswords(session, clipboard, Id("Home")).empty());
    EXPECT_EQ(DiskBytes(), before);
}

TEST_F(ClipboardTest, CopyAndPasteIntoTheSameGroupAddsASecondPasswordWithANewIdentifier) {
    const std::string before = DiskBytes();
    CopyPasswords(session, clipboard, {Id("Visa")});

    EXPECT_EQ(DiskBytes(), before);  // copying writes nothing
    EXPECT_FALSE(session.dataChanged);
    ASSERT_EQ(clipboard.EntryCount(), 1);
    const std::string newID = clipboard.Line(0, 0);
    EXPECT_NE(newID, Id("Visa"));
    // A new identifier has the form "<number> - <now>".
    EXPECT_TRUE(D(newID).ends_with(std::string(" - ") + kNowStamp)) << D(newID);

    EXPECT_EQ(PastePasswords(session, clipboard, Id("Cards")), Texts{newID});

    EXPECT_EQ(DiskTotalPasswords(), "7");
    const std::vector<std::string> view = DiskView();
    EXPECT_EQ(std::count(view.begin(), view.end(), SampleViewLine("Visa")), 2);
    EXPECT_EQ(D(OnDisk(Id("Visa")).CreateDate), kOldStamp);
    EXPECT_EQ(D(OnDisk(newID).CreateDate), kNowStamp);
    EXPECT_TRUE(session.dataChanged);
}

TEST_F(ClipboardTest, CopyNeverHandsOutAnIdentifierThatARecordAlreadyHas) {
    // Give Wiki exactly the identifier that the next draw of the random
    // source would make for a copy.
    RandomSource probe = session.random;
    SetId("Wiki", E(std::to_string(probe.Random(10000000) + 1) + " - " + kNowStamp));
    WriteSample();

    CopyPasswords(session, clipboard, {Id("Visa")});
    ASSERT_EQ(clipboard.EntryCount(), 1);
    EXPECT_NE(clipboard.Line(0, 0), Id("Wiki"));
    PastePasswords(session, clipboard, Id("Cards"));

    EXPECT_EQ(CountOnDisk(Id("Wiki")), 1);
    EXPECT_EQ(DiskTotalPasswords(), "7");
}

TEST_F(ClipboardTest, CutStopsAtAPasswordThatCannotBeReadKeepingWhatWasDone) {
    try {
        CutPasswords(session, clipboard, {Id("Mail"), E("no such password"), Id("Bank")});
        FAIL() << "expected Data File Error";
    } catch (const TolvaneError& error) {
        EXPECT_STREQ(error.what(), "Data File Error");
    }
    EXPECT_EQ(clipboard.EntryCount(), 1);
    EXPECT_EQ(CountOnDisk(Id("Mail")), 0);
    EXPECT_EQ(CountOnDisk(Id("Bank")), 1);
    EXPECT_EQ(DiskTotalPasswords(), "5");
}

TEST_F(ClipboardTest, APasteThatFailsHalfwayCanBeRepeatedWithoutDuplicates) {
    CutPasswords(session, clipboard, {Id("Mail"), Id("Bank")});
    // Saving fails: the first block is in memory, its file not written.
    session.records.SetDataFilePath(dir.path() + "/missing folder/robin.tv");
    EXPECT_ANY_THROW(PastePasswords(session, clipboard, Id("Work")));
    EXPECT_EQ(clipboard.EntryCount(), 1);
    EXPECT_EQ(clipboard.Line(0, 0), Id("Bank"));

    session.records.SetDataFilePath(path);
    EXPECT_EQ(PastePasswords(session, clipboard, Id("Work")), Texts{Id("Bank")});
    EXPECT_EQ(CountOnDisk(Id("Mail")), 1);
    EXPECT_EQ(CountOnDisk(Id("Bank")), 1);
    EXPECT_EQ(DiskTotalPasswords(), "6");
}

TEST_F(ClipboardTest, PasteIntoAGroupThatIsNotThereAddsNothingAndKeepsTheEntries) {
    CutPasswords(session, clipboard, {Id("Visa")});
    const std::string before = DiskBytes();
    for (const std::string& group : {std::string(), E("no such group"), Id("Visa")}) {
        EXPECT_THROW(PastePasswords(session, clipboard, group), TolvaneError);
        EXPECT_EQ(clipboard.EntryCount(), 1);
        EXPECT_EQ(DiskBytes(), before);
    }
}

TEST_F(ClipboardTest, AnEntryWhoseIdentifierIsTakenAgainIsPastedUnderANewOne) {
    CutPasswords(session, clipboard, {Id("Visa")});
    // Meanwhile the password came back under its old identifier (say, by an
    // import of an earlier export).
    WriteSample();

    const std::vector<std::string> pasted = PastePasswords(session, clipboard, Id("Work"));

    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(pasted[0], Id("Visa"));
    EXPECT_EQ(CountOnDisk(Id("Visa")), 1);
    EXPECT_EQ(CountOnDisk(pasted[0]), 1);
    EXPECT_EQ(D(OnDisk(pasted[0]).Description), "Visa");
}

TEST_F(ClipboardTest, PasteWithAnEmptyClipboardAddsNothingButCountsAsAChange) {
    const std::string before = DiskBytes();
    EXPECT_TRUE(PastePasswords(session, clipboard, Id("Home")).empty());
    EXPECT_EQ(DiskBytes(), before);
    EXPECT_TRUE(session.dataChanged);
}

TEST_F(ClipboardTest, ACopyReplacesTheEntriesOfAnEarlierCut) {
    CutPasswords(session, clipboard, {Id("Mail"), Id("Bank")});
    CopyPasswords(session, clipboard, {Id("Visa")});

    ASSERT_EQ(clipboard.EntryCount(), 1);
    EXPECT_EQ(D(clipboard.Line(0, 2)), "Visa");
    PastePasswords(session, clipboard, Id("Home"));
    EXPECT_EQ(DiskView(),
              (Texts{SampleViewLine("Visa"), SampleViewLine("bank"), SampleViewLine("VPN"),
                     SampleViewLine("Wiki"), SampleViewLine("Visa", "Home")}));
}

TEST_F(ClipboardTest, ACutOrCopyWithoutRowsKeepsTheCutPasswords) {
    CutPasswords(session, clipboard, {Id("Mail")});
    CutPasswords(session, clipboard, {});
    CopyPasswords(session, clipboard, {});

    ASSERT_EQ(clipboard.EntryCount(), 1);
    PastePasswords(session, clipboard, Id("Work"));
    EXPECT_EQ(DiskView().back(), SampleViewLine("Mail", "Work"));
}

TEST_F(ClipboardTest, DuplicateAddsACopyToTheSameGroupStampedNow) {
    const std::string copyID = DuplicatePassword(session, Id("Wiki"));

    EXPECT_NE(copyID, Id("Wiki"));
    EXPECT_EQ(DiskTotalPasswords(), "7");
    const std::vector<std::string> view = DiskView();
    EXPECT_EQ(view.back(), SampleViewLine("Wiki"));
    EXPECT_EQ(std::count(view.begin(), view.end(), SampleViewLine("Wiki")), 2);
    const PasswordBuffer copy = OnDisk(copyID);
    EXPECT_EQ(D(copy.CreateDate), kNowStamp);
    EXPECT_EQ(D(copy.LastUpdated), kNowStamp);
    EXPECT_EQ(D(OnDisk(Id("Wiki")).CreateDate), kOldStamp);
    EXPECT_TRUE(session.dataChanged);

    EXPECT_THROW(DuplicatePassword(session, E("no such password")), TolvaneError);
}

TEST_F(ClipboardTest, DeleteRemovesEachPasswordAndSkipsOnesAlreadyGone) {
    int steps = 0;
    DeletePasswords(session, {Id("Mail"), E("gone already"), Id("VPN")}, [&] { ++steps; });

    EXPECT_EQ(steps, 3);
    EXPECT_EQ(DiskTotalPasswords(), "4");
    EXPECT_EQ(DiskView(), (Texts{SampleViewLine("Bank"), SampleViewLine("Visa"),
                                 SampleViewLine("bank"), SampleViewLine("Wiki")}));
    EXPECT_TRUE(session.dataChanged);
}

TEST(RowToSelectAfterDelete, SelectsTheRowBeforeTheFirstDeletedOrTheFirstRow) {
    struct Case {
        int firstSelected;
        int rowsLeft;
        int expected;
    };
    for (const Case& c : {
             Case{3, 3, 2},   // the last of four rows deleted: the one before it
             Case{0, 4, 0},   // the first row deleted: the new first row
             Case{1, 2, 0},   // the middle of three rows deleted: the row before
             Case{0, 0, -1},  // every row deleted: nothing
             Case{5, 2, 1},   // never past the rows that are left
         }) {
        EXPECT_EQ(RowToSelectAfterDelete(c.firstSelected, c.rowsLeft), c.expected)
            << c.firstSelected << " " << c.rowsLeft;
    }
}

// After a change of the session key the held entries read under the new key;
// a line the old key could not read stays as it was; and when the new key
// cannot encrypt, the entries go rather than stay under the old key.
TEST(ClipboardKeyChangeTest, HeldEntriesFollowTheSessionKey) {
    FieldCipher cipher;
    const auto key = [&cipher](std::string_view name, std::string_view password) {
        cipher.ClearSessionKey();
        cipher.SetSessionCipherName(name);
        cipher.SetSessionKey(name, password);
    };
    key(kBlowfish, "old key");
    PasswordBuffer record;
    record.GroupID = cipher.EncryptField("3 - group");
    record.Description = cipher.EncryptField("Mail");
    record.Username = cipher.EncryptField("alice");
    record.Password = "not!base64";
    record.Comments = cipher.EncryptField("a\r\nb");
    InternalClipboard clipboard;
    clipboard.Append(record, cipher.EncryptField("7 - pasted"));

    {
        ClipboardKeyChange change(clipboard, cipher);
        key(kDiamond2, "new key");
        change.Reencrypt();
    }
    const Texts& after = clipboard.Lines();
    ASSERT_EQ(after.size(), 12u);
    // Line 4 (the password) was unreadable; every other line is now in the
    // Diamond2 text form, empty values included.
    const Texts plain = {"7 - pasted", "3 - group", "Mail", "alice",  "", "",
                         "",           "",          "",     "a\r\nb", "", ""};
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 4) {
            EXPECT_EQ(after[i], "not!base64");
            continue;
        }
        EXPECT_TRUE(after[i].size() >= 44 && after[i].ends_with('.')) << after[i];
        EXPECT_EQ(cipher.DecryptField(after[i]), plain[i]);
    }

    ClipboardKeyChange change(clipboard, cipher);
    cipher.ClearSessionKey();
    change.Reencrypt();
    EXPECT_FALSE(clipboard.HasEntries());
}

}  // namespace
}  // namespace tolvane::test
