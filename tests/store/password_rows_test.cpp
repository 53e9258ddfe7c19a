// The password list's rows for one group: which blocks belong to it, what each
// cell shows with values shown or hidden, the expired mark, and where a
// damaged password section stops the walk.
#include <gtest/gtest.h>

#include <algorithm>

#include "crypto/field_cipher.h"
#include "store/password_rows.h"
#include "store_session.h"

namespace tolvane {
namespace {

using test::SessionTest;

class PasswordRowsTest : public SessionTest {};

std::vector<std::string> Descriptions(const PasswordRows& rows) {
    std::vector<std::string> out;
    for (const PasswordRowData& row : rows.rows) out.push_back(row.cells[kDescriptionCell]);
    return out;
}

TEST_P(PasswordRowsTest, RowsFollowTheDisplayRule) {
    s.LoadSample();
    // Cards holds "Visa PIN" (expires today) and "Debit card"; "Expired card"
    // lies in the child group and is not listed.
    const PasswordRows shown =
        ReadGroupPasswordRows(s.lines.Lines(), s.cipher, s.Id("Cards"), {true, true}, s.clock);
    ASSERT_FALSE(shown.failedPosition);
    ASSERT_EQ(shown.rows.size(), 2u);
    const PasswordRowData& visa = shown.rows[0];
    EXPECT_EQ(visa.storedPasswordID, s.Id("P3"));
    EXPECT_EQ(visa.cells, (std::array<std::string, kPasswordCellCount>{
                              "Visa PIN", "alice", "secret-P3", "https://example.com/",
                              "alice@example.com", "Expired Today"}));
    EXPECT_TRUE(visa.expired);
    EXPECT_EQ(shown.rows[1].cells[kExpiryCell], "");
    EXPECT_FALSE(shown.rows[1].expired);

    // Hidden values show their stored text; the expiry text is encrypted, the
    // mark stays. The description stays readable while ShowDescriptions is on.
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P3")));
    const PasswordBuffer stored = s.store.Password();
    for (const bool descriptions : {true, false}) {
        SCOPED_TRACE(descriptions);
        const PasswordRows hidden = ReadGroupPasswordRows(s.lines.Lines(), s.cipher, s.Id("Cards"),
                                                          {false, descriptions}, s.clock);
        ASSERT_EQ(hidden.rows.size(), 2u);
        const PasswordRowData& row = hidden.rows[0];
        EXPECT_EQ(row.cells[kDescriptionCell], descriptions ? "Visa PIN" : stored.Description);
        EXPECT_EQ(row.cells[kUsernameCell], stored.Username);
        EXPECT_EQ(row.cells[kPasswordCell], stored.Password);
        EXPECT_EQ(row.cells[kUrlCell], stored.URL);
        EXPECT_EQ(row.cells[kEmailCell], stored.Email);
        EXPECT_EQ(s.D(row.cells[kExpiryCell]), "Expired Today");
        EXPECT_TRUE(row.expired);
    }

    // The modify dialog's in-place update makes the same row from the buffer.
    const PasswordRowData again = PasswordRowFor(stored, s.cipher, {true, true}, s.clock);
    EXPECT_EQ(again.cells, visa.cells);
    EXPECT_EQ(again.storedPasswordID, visa.storedPasswordID);
    EXPECT_TRUE(again.expired);
}

TEST_P(PasswordRowsTest, AGroupWithoutPasswordsGivesNoRows) {
    s.LoadSample();
    const PasswordRows rows =
        ReadGroupPasswordRows(s.lines.Lines(), s.cipher, s.Id("Empty"), {true, true}, s.clock);
    EXPECT_FALSE(rows.failedPosition);
    EXPECT_TRUE(rows.rows.empty());
}

TEST_P(PasswordRowsTest, ADamagedSectionStopsTheWalkAndKeepsEarlierRows) {
    struct Case {
        const char* name;
        int position;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no [EndPasswords]", 4, {"Visa PIN", "Debit card"}},
        {"block without its end", 6, {"Visa PIN"}},
        {"expiration date that is no date", 7, {"Visa PIN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = s.SampleLines();
        s.WriteAndLoad(lines);
        const int begin = s.store.FindBlockBegin(s.Id("P4"), "Password");
        const int end = s.store.FindBlockEnd(s.Id("P4"), "Password");
        if (c.position == 4) {
            lines.pop_back();  // "[EndPasswords]"
        } else if (c.position == 6) {
            lines.erase(lines.begin() + end);
        } else {
            const auto date = std::find_if(
                lines.begin() + begin, lines.begin() + end,
                [](const std::string& line) { return line.rfind("ExpirationDate=", 0) == 0; });
            *date = "ExpirationDate=" + s.E("next week");
        }
        const PasswordRows rows =
            ReadGroupPasswordRows(lines, s.cipher, s.Id("Cards"), {true, true}, s.clock);
        ASSERT_TRUE(rows.failedPosition);
        EXPECT_EQ(*rows.failedPosition, c.position);
        EXPECT_EQ(Descriptions(rows), c.rows);
        EXPECT_FALSE(rows.failure.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Ciphers, PasswordRowsTest, ::testing::Values(kDiamond2, kBlowfish),
                         test::CipherTestName);

}  // namespace
}  // namespace tolvane
