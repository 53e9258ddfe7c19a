// Finding and reading records, and the results for missing ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "store_session.h"

namespace tolvane {
namespace {

using test::Session;
using test::SessionTest;

// Goes through unsigned char because std::tolower on a negative char value is undefined; the
// result keeps the text's length and changes only letters.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A group block has seven lines from its begin marker to its end marker, so FindBlockEnd lands on
// begin + 6; a password block has fourteen, so it lands on begin + 13.
TEST_P(SessionTest, FindsTheBlockAroundAnIdentifier) {
    s.LoadSample();
    const int begin = s.store.FindBlockBegin(s.Id("Banking"), "Group");
    ASSERT_GE(begin, 0);
    EXPECT_EQ(s.lines.Line(begin), "--- Beg Group Info ---");
    EXPECT_EQ(s.lines.Line(begin + 1), "GroupID=" + s.Id("Banking"));
    EXPECT_EQ(s.store.FindBlockEnd(s.Id("Banking"), "Group"), begin + 6);

    const int password = s.store.FindBlockBegin(s.Id("P4"), "Password");
    EXPECT_EQ(s.lines.Line(password + 1), "PasswordID=" + s.Id("P4"));
    EXPECT_EQ(s.store.FindBlockEnd(s.Id("P4"), "Password"), password + 13);
    // Any block kind other than "Group" is searched as a password block, so a made-up kind still
    // finds P4.
    EXPECT_EQ(s.store.FindBlockBegin(s.Id("P4"), "anything but Group"), password);
}

TEST_P(SessionTest, IdentifiersDifferingInLetterCaseAreTheSame) {
    s.LoadSample();
    // Lowering the stored identifier gives a key that differs only in letter case; the assert
    // below keeps the test from passing when nothing was lowered.
    const std::string lowered = Lowered(s.Id("Cards"));
    ASSERT_NE(lowered, s.Id("Cards"));  // the stored text holds capitals
    EXPECT_EQ(s.store.FindBlockBegin(lowered, "Group"),
              s.store.FindBlockBegin(s.Id("Cards"), "Group"));
    // ReadGroup returns false when the record was found and true when it was not.
    ASSERT_FALSE(s.store.ReadGroup(lowered));
    EXPECT_EQ(s.D(s.store.Group().GroupName), "Cards");
}

// Dates compare against the one creation moment that every sample record shares.
TEST_P(SessionTest, ReadGroupFillsEveryFieldAsStored) {
    s.LoadSample();
    ASSERT_FALSE(s.store.ReadGroup(s.Id("Old cards")));
    const GroupBuffer& group = s.store.Group();
    EXPECT_EQ(group.GroupID, s.Id("Old cards"));
    EXPECT_EQ(group.ParentGroupID, s.Id("Cards"));
    EXPECT_EQ(s.D(group.GroupName), "Old cards");
    EXPECT_EQ(s.D(group.CreateDate), "2005-03-07 9:05:02 PM");
    EXPECT_EQ(s.D(group.LastUpdated), "2005-03-07 9:05:02 PM");
}

TEST_P(SessionTest, ReadPasswordFillsAllTwelveFields) {
    s.LoadSample();
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P2")));
    const PasswordBuffer& p = s.store.Password();
    EXPECT_EQ(p.PasswordID, s.Id("P2"));
    EXPECT_EQ(p.GroupID, s.Id("Banking"));
    EXPECT_EQ(s.D(p.Description), "Online bank");
    EXPECT_EQ(s.D(p.Username), "alice");
    EXPECT_EQ(s.D(p.Password), "secret-P2");
    EXPECT_EQ(s.D(p.URL), "https://example.com/");
    EXPECT_EQ(s.D(p.Email), "alice@example.com");
    EXPECT_EQ(s.D(p.ExpirationDate), "2005-04-06");
    EXPECT_EQ(s.D(p.ExpirationInterval), "30");
    // The stored comment keeps its CRLF pair between the two lines.
    EXPECT_EQ(s.D(p.Comments), "first line\r\nsecond line");
    EXPECT_EQ(s.D(p.CreateDate), "2005-03-07 9:05:02 PM");
    EXPECT_EQ(s.D(p.LastUpdated), "2005-03-07 9:05:02 PM");
}

// Both buffers are filled first, so the empty fields below show that a failed read clears them
// rather than leaving the last record.
TEST_P(SessionTest, MissingRecordsReadAsNotFoundWithEmptyBuffers) {
    s.LoadSample();
    ASSERT_FALSE(s.store.ReadGroup(s.Id("Work")));
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P1")));
    // The sample identifiers are numbered from 1001, so this one matches no block of either kind.
    const std::string unknown = s.E("99 - 2005-03-07");

    EXPECT_EQ(s.store.FindBlockBegin(unknown, "Group"), -1);
    EXPECT_TRUE(s.store.ReadGroup(unknown));
    EXPECT_EQ(s.store.Group().GroupName, "");
    EXPECT_EQ(s.store.Group().GroupID, "");
    EXPECT_TRUE(s.store.ReadPassword(unknown));
    EXPECT_EQ(s.store.Password().Password, "");
    // A password's identifier is no group, and a group's no password.
    EXPECT_TRUE(s.store.ReadGroup(s.Id("P1")));
    EXPECT_TRUE(s.store.ReadPassword(s.Id("Work")));
}

// The argument is the very buffer field that the read refills, so the read has to find the block
// before that field is overwritten.
TEST_P(SessionTest, ReadingWithTheBuffersOwnIdentifierWorks) {
    s.LoadSample();
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P3")));
    ASSERT_FALSE(s.store.ReadPassword(s.store.Password().PasswordID));
    EXPECT_EQ(s.D(s.store.Password().Description), "Visa PIN");
}

// Seventeen is the five group fields plus the twelve password fields; the tables hold pointers to
// members, applied with .* to each buffer.
TEST_P(SessionTest, ClearRecordBuffersEmptiesAllSeventeenFields) {
    s.LoadSample();
    ASSERT_FALSE(s.store.ReadGroup(s.Id("Banking")));
    ASSERT_FALSE(s.store.ReadPassword(s.Id("P2")));
    s.store.ClearRecordBuffers();
    for (const auto& field : kGroupFields) EXPECT_EQ(s.store.Group().*field.field, "");
    for (const auto& field : kPasswordFields) EXPECT_EQ(s.store.Password().*field.field, "");
}

TEST_P(SessionTest, CountersComeFromTheHeader) {
    s.LoadSample();
    // The sample header holds one count per entry of the session's seven groups and eight
    // passwords.
    EXPECT_EQ(s.store.TotalGroups(), 7);
    EXPECT_EQ(s.store.TotalPasswords(), 8);

    // A count with trailing non-digits is refused as a whole, with the offending text quoted in
    // the message.
    s.lines.SetValue("TotalPasswords", "12x");
    try {
        s.store.ReadTotalsFromHeader();
        ADD_FAILURE() << "no error";
    } catch (const TolvaneError& error) {
        EXPECT_STREQ(error.what(), "'12x' is not a valid integer value");
    }
}

// Every SessionTest runs once for each cipher, with the cipher's name as the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Ciphers, SessionTest, testing::Values(kDiamond2, kBlowfish),
                         test::CipherTestName);

// Keys inside a block are found by name, whatever their order; a key given
// twice takes its later value. Lines of other names are ignored.
TEST(ReadRecord, KeysAreFoundByNameInAnyOrder) {
    Session s(kBlowfish);
    s.WriteAndLoad({"[General]", "TotalGroups=1", "TotalPasswords=0", "[Groups]",
                    "--- Beg Group Info ---", "GroupName=first", "LastUpdated=L", "Note=x",
                    "GroupName=second", "GroupID=G1", "ParentGroupID=", "CreateDate=C",
                    "--- End Group Info ---", "[EndGroups]", "[Passwords]", "[EndPasswords]"});
    // Lines given to WriteAndLoad go to the file as written, so this block's identifier is plain
    // text.
    ASSERT_FALSE(s.store.ReadGroup("G1"));
    EXPECT_EQ(s.store.Group().GroupName, "second");
    EXPECT_EQ(s.store.Group().LastUpdated, "L");
    EXPECT_EQ(s.store.Group().CreateDate, "C");
}

}  // namespace
}  // namespace tolvane
