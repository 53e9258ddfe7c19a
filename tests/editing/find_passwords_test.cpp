// Find across the group tree, on the sample records. Find writes nothing, so
// every test also checks that the data file is untouched.
#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "editing/find_passwords.h"
#include "editing/text_search.h"
#include "editing_fixture.h"

namespace tolvane::test {
namespace {

constexpr int kHome = 0;
constexpr int kCards = 1;
constexpr int kWork = 2;

struct Where {
    int group;
    int row;
    FoundField field;
    std::string description;  // of the password found
};

class FindTest : public EditingTest {
protected:
    FindTest() : before_(DiskBytes()) {
        request.groups = Nodes();
        request.selectedGroup = kHome;
    }
    ~FindTest() override { EXPECT_EQ(DiskBytes(), before_); }

    // Presses "Find Next" as the Find window does: after a hit the tree
    // selects the hit's group and the last hit is its row; without one the
    // selected group stays and the search starts over in it.
    std::optional<Where> FindNext(const std::string& text) {
        request.options.text = text;
        const std::optional<FindHit> hit = FindNextPassword(session, request);
        if (!hit) {
            request.lastHit = -1;
            return std::nullopt;
        }
        request.selectedGroup = hit->group;
        request.lastHit = hit->row;
        std::string description = "?";
        for (const char* key : {"Mail", "Bank", "Visa", "bank", "VPN", "Wiki"}) {
            if (Id(key) == hit->storedPasswordID) description = key;
        }
        return Where{hit->group, hit->row, hit->field, description};
    }

    FindRequest request;

private:
    std::string before_;
};

void ExpectHit(const std::optional<Where>& hit, int group, int row, FoundField field,
               const std::string& description) {
    ASSERT_TRUE(hit.has_value()) << "no hit, expected " << description;
    EXPECT_EQ(hit->description, description);
    EXPECT_EQ(hit->group, group);
    EXPECT_EQ(hit->row, row);
    EXPECT_EQ(hit->field, field);
}

TEST_F(FindTest, FindNextWalksTheGroupsInTreeOrderAndWrapsRound) {
    // "safe" is in Bank's comments (as SAFE), Visa's comments and Wiki's password.
    ExpectHit(FindNext("safe"), kHome, 0, FoundField::Comments, "Bank");
    ExpectHit(FindNext("safe"), kCards, 1, FoundField::Comments, "Visa");
    ExpectHit(FindNext("safe"), kWork, 1, FoundField::Password, "Wiki");
    ExpectHit(FindNext("safe"), kHome, 0, FoundField::Comments, "Bank");
}

TEST_F(FindTest, MatchCaseFindsOnlyTheSameLettersAndComesBackToTheOnlyHit) {
    request.options.matchCase = true;
    ExpectHit(FindNext("SAFE"), kHome, 0, FoundField::Comments, "Bank");
    ExpectHit(FindNext("SAFE"), kHome, 0, FoundField::Comments, "Bank");
    EXPECT_FALSE(FindNext("Safe kept").has_value());

    request.options.matchCase = false;
    ExpectHit(FindNext("SUNFLOWER"), kHome, 1, FoundField::Password, "Mail");
}

TEST_F(FindTest, SearchStartsInTheSelectedGroupAfterTheLastHit) {
    request.selectedGroup = kWork;
    ExpectHit(FindNext("safe"), kWork, 1, FoundField::Password, "Wiki");

    // Another group selected between searches: its rows after that position.
    request.selectedGroup = kHome;
    request.lastHit = 0;
    ExpectHit(FindNext("a"), kHome, 1, FoundField::Description, "Mail");
}

TEST_F(FindTest, TheFirstMatchingFieldIsReportedAndUncheckedFieldsAreSkipped) {
    struct Case {
        std::vector<bool FindOptions::*> unchecked;
        std::optional<FoundField> expected;
    };
    const std::vector<Case> cases = {
        {{}, FoundField::Description},
        {{&FindOptions::description}, FoundField::Url},
        {{&FindOptions::description, &FindOptions::url}, FoundField::Email},
        {{&FindOptions::description, &FindOptions::url, &FindOptions::email}, FoundField::Comments},
        {{&FindOptions::description, &FindOptions::url, &FindOptions::email,
          &FindOptions::comments},
         std::nullopt},
    };
    for (const Case& c : cases) {
        request.options = {};
        for (bool FindOptions::*box : c.unchecked) request.options.*box = false;
        request.selectedGroup = kHome;
        request.lastHit = -1;
        const std::optional<Where> hit = FindNext("mail");  // only Mail holds it
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ExpectHit(hit, kHome, 1, *c.expected, "Mail");
    }
}

TEST_F(FindTest, OnlyFieldsShownInPlainTextAreSearched) {
    request.display = {false, true, false};  // passwords hidden, descriptions shown
    EXPECT_FALSE(FindNext("safe").has_value());
    EXPECT_FALSE(FindNext("Tunnel").has_value());
    ExpectHit(FindNext("WIKI"), kWork, 1, FoundField::Description, "Wiki");

    request.display = {false, true, true};  // comments shown as well
    ExpectHit(FindNext("safe"), kHome, 0, FoundField::Comments, "Bank");
    ExpectHit(FindNext("safe"), kCards, 1, FoundField::Comments, "Visa");
    ExpectHit(FindNext("safe"), kHome, 0, FoundField::Comments, "Bank");

    request.display = {false, false, false};  // nothing in plain text
    EXPECT_FALSE(FindNext("Wiki").has_value());
}

TEST_F(FindTest, RowsAreSearchedInTheListsSortOrder) {
    request.order = {0, false};  // descriptions, descending: Mail before Bank
    ExpectHit(FindNext("safe"), kHome, 1, FoundField::Comments, "Bank");

    request.order = {2, true};  // passwords, ascending: Wiki (notes&safe) before VPN
    request.selectedGroup = kWork;
    request.lastHit = -1;
    ExpectHit(FindNext("a.smith"), kWork, 1, FoundField::Username, "VPN");
}

TEST_F(FindTest, NoHitAnywhereGivesNothingAndABlankTextFindsNothing) {
    EXPECT_FALSE(FindNext("no such words").has_value());
    EXPECT_FALSE(FindNext("   ").has_value());
    EXPECT_FALSE(FindNext("").has_value());
    EXPECT_FALSE(CanFindText(" \t "));
    EXPECT_TRUE(CanFindText(" a "));

    request.groups.clear();
    EXPECT_FALSE(FindNext("safe").has_value());
}

TEST(OccurrencesIgnoringCase, MarksEveryOccurrenceWithoutOverlap) {
    struct Case {
        QString text;
        QString needle;
        std::vector<TextRange> expected;
    };
    const std::vector<Case> cases = {
        {"PIN is in the SAFE; safe.", "Safe", {{14, 4}, {20, 4}}},
        {"aaaa", "aa", {{0, 2}, {2, 2}}},
        {"Caf\u00e9 CAF\u00c9", "caf\u00e9", {{0, 4}}},  // only ASCII letters fold
        {"nothing here", "safe", {}},
        {"any", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OccurrencesIgnoringCase(c.text, c.needle), c.expected) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace tolvane::test
