// The expired-passwords dialog's records: the list, the selected password's
// details, and renewing one, checked on the data file on disk.
#include <gtest/gtest.h>

#include "editing/expired_passwords.h"
#include "editing_fixture.h"
#include "platform/error_message.h"

namespace tolvane::test {
namespace {

// Runs against the fixed clock, which reads 2025-03-07 14:05:09.
class ExpiredTest : public EditingTest {
protected:
    // The list as "description" texts, checking each line's identifier.
    std::vector<std::string> Listed() {
        std::vector<std::string> lines;
        for (const ExpiredPassword& line : ListExpiredPasswords(session)) {
            // Matching Id(description) works only because each sample's description is also its
            // key.
            EXPECT_EQ(line.storedPasswordID, Id(line.description));
            lines.push_back(line.description);
        }
        return lines;
    }
};

// "bank" is expected before "VPN", so the sort is not plain byte order, where 'V' comes before
// 'b'.
TEST_F(ExpiredTest, ListsEveryExpiredPasswordSortedByDescription) {
    // Bank expires today, bank and VPN already did; Wiki expires tomorrow.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bank", "bank", "VPN"}));

    // One second past midnight, Wiki's date of 2025-03-08 is reached as well.
    clock.Set({2025, 3, 8, 0, 0, 1, 0});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bank", "bank", "VPN", "Wiki"}));
    // This is before every expiration date, so nothing is listed.
    clock.Set({2025, 1, 1, 12, 0, 0, 0});
    EXPECT_TRUE(Listed().empty());
}

TEST_F(ExpiredTest, TheSelectedPasswordShowsItsGroupAndItsPasswordInClear) {
    const ExpiredPasswordDetails details = ReadExpiredPasswordDetails(session, Id("VPN"));
    EXPECT_EQ(details.groupName, "Work");
    EXPECT_EQ(details.oldPassword, "Tunnel#9");
    // An encrypted identifier that no record has throws instead of returning empty details.
    EXPECT_THROW(ReadExpiredPasswordDetails(session, E("no such password")), TolvaneError);
}

TEST_F(ExpiredTest, RenewingWithInterval30SetsTodayPlus30DaysAndSaves) {
    // The blanks at the ends are trimmed and the inner blank is kept; 2025-03-07 plus 30 days is
    // 2025-04-06, because March has 31 days.
    RenewExpiredPassword(session, Id("Bank"), "  fresh-pass 7 ");

    EXPECT_TRUE(session.dataChanged);
    const std::vector<std::string> view = DiskView();
    EXPECT_EQ(view[1],
              "Home|Bank|alice.b|fresh-pass 7|https://bank.example/||2025-04-06|30|"
              "PIN is in the SAFE");
    // Only LastUpdated takes the current stamp; CreateDate keeps the old one.
    for (const PasswordBuffer& record : DiskPasswords()) {
        if (record.PasswordID != Id("Bank")) continue;
        EXPECT_EQ(D(record.LastUpdated), kNowStamp);
        EXPECT_EQ(D(record.CreateDate), kOldStamp);
    }
    // Every other record is as it was.
    for (int i : {0, 2, 3, 4, 5}) {
        EXPECT_EQ(view[i], SampleViewLine(std::vector<std::string>{"Mail", "Bank", "Visa", "bank",
                                                                   "VPN", "Wiki"}[i]));
    }
    EXPECT_EQ(Listed(), (std::vector<std::string>{"bank", "VPN"}));
}

TEST_F(ExpiredTest, AnEmptyNewPasswordIsAccepted) {
    // With interval 90, 2025-03-07 becomes 2025-06-05 (24 days left in March, then 30, 31 and 5).
    RenewExpiredPassword(session, Id("VPN"), "");
    EXPECT_EQ(DiskView()[4], "Work|VPN|a.smith||vpn.work.example|it@work.example|2025-06-05|90|");
}

TEST_F(ExpiredTest, AnIntervalThatIsNoUsableNumberFailsBeforeAnythingIsWritten) {
    struct Case {
        const char* key;
        std::string interval;  // written into the record first; empty: as sampled
        std::string error;
    };
    // The bank sample has an empty interval; 2147483647 is the largest int, so it parses but
    // overflows as a date.
    const std::vector<Case> cases = {
        {"bank", "", "'' is not a valid integer value"},
        {"VPN", "thirty", "'thirty' is not a valid integer value"},
        {"VPN", "2147483647", "Today plus 2147483647 days is not a valid date"},
    };
    for (const Case& c : cases) {
        // The bad interval is saved to disk before the snapshot, so the comparison afterwards
        // covers only the renewal.
        if (!c.interval.empty()) {
            ASSERT_FALSE(session.records.ReadPassword(Id(c.key)));
            session.records.Password().ExpirationInterval = E(c.interval);
            ASSERT_FALSE(session.records.UpdatePassword(Id(c.key)));
            session.records.SaveDataFile();
        }
        // Reset here so the check at the end reflects only the renewal attempt.
        session.dataChanged = false;
        const std::string before = DiskBytes();
        try {
            RenewExpiredPassword(session, Id(c.key), "new");
            ADD_FAILURE() << c.key << " renewed";
        } catch (const TolvaneError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
        EXPECT_EQ(DiskBytes(), before);
        EXPECT_FALSE(session.dataChanged);
    }
}

}  // namespace
}  // namespace tolvane::test
