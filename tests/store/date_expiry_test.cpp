/*
 * Checks the text forms of dates and the expiry wording built on them. DateTimeText writes the day
 * with a twelve-hour clock and drops the time only when every part, milliseconds included, is
 * zero. ParseDateText reads a year-month-day at the start of the text and throws TolvaneError with
 * a fixed message for anything else. The expiry tests pin a FixedClock to the last second of
 * 2005-03-07 and build each stored date as an offset from that day, so DaysToExpiry, ExpiryText
 * and IsExpired are checked against whole calendar days whatever the hour.
 */
#include <gtest/gtest.h>

#include "platform/error_message.h"
#include "store/date_time_text.h"
#include "store/expiry.h"

namespace tolvane {
namespace {

// Hour 0 shows as 12 AM and hour 12 as 12 PM, and the hour has no leading zero while minutes and
// seconds do. Milliseconds are never printed, and the year is padded to four digits, so 987 gives
// 0987.
TEST(DateTimeText, TwelveHourClockAndMidnightAsDateOnly) {
    const struct {
        DateTimeParts moment;
        const char* text;
    } cases[] = {
        {{2005, 3, 7, 21, 5, 2, 0}, "2005-03-07 9:05:02 PM"},
        {{2005, 3, 7, 9, 5, 2, 0}, "2005-03-07 9:05:02 AM"},
        {{2005, 3, 7, 12, 30, 0, 0}, "2005-03-07 12:30:00 PM"},
        {{2005, 3, 7, 0, 15, 9, 0}, "2005-03-07 12:15:09 AM"},
        {{2005, 3, 7, 23, 59, 59, 999}, "2005-03-07 11:59:59 PM"},
        {{2005, 3, 7, 0, 0, 0, 0}, "2005-03-07"},
        {{2005, 3, 7, 0, 0, 0, 500}, "2005-03-07 12:00:00 AM"},  // not exactly midnight
        {{987, 11, 30, 13, 0, 0, 0}, "0987-11-30 1:00:00 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeText(c.moment), c.text);
    // DateText keeps only the day even when a time is set.
    EXPECT_EQ(DateText(DateTimeParts{2005, 3, 7, 21, 5, 2, 0}), "2005-03-07");
}

// Single-digit months and days are accepted and surrounding spaces are trimmed. Anything after the
// date and a space is ignored, so a stored date-time still yields its day.
TEST(ParseDateText, ReadsTheDayAndIgnoresATimePart) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"2005-03-07", QDate(2005, 3, 7)},
        {"2005-3-7", QDate(2005, 3, 7)},
        {"2005-03-07 9:05:02 PM", QDate(2005, 3, 7)},
        {" 2004-02-29 ", QDate(2004, 2, 29)},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text), c.date) << c.text;
}

// Each refusal throws TolvaneError whose text quotes the input. The list covers empty text and
// impossible days such as 29 February in a non-leap year, months 0 and 13. It also covers other
// orders and separators, a two-digit year, trailing characters without a space, an incomplete date
// and a word.
TEST(ParseDateText, RefusesWhatIsNotADate) {
    for (const char* text : {"", "2005-02-29", "2005-13-01", "2005-00-10", "07-03-2005",
                             "2005/03/07", "2005-03-07x", "05-03-07", "2005-03-", "Expired"}) {
        try {
            ParseDateText(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const TolvaneError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

class ExpiryTest : public testing::Test {
protected:
    // Late in the evening, so that only the date of "now" may count.
    FixedClock clock{DateTimeParts{2005, 3, 7, 23, 59, 59, 0}};

    // Gives the stored text of the day that lies days away from the clock's date; for example,
    // In(-1) is "2005-03-06".
    std::string In(int days) { return DateText(QDate(2005, 3, 7).addDays(days)); }
};

// Zero days left already counts as expired and reads "Expired Today". A single day is singular on
// both sides, and DaysToExpiry returns the signed count as text.
TEST_F(ExpiryTest, WordingByDaysLeft) {
    const struct {
        int days;
        const char* count;
        const char* text;
        bool expired;
    } cases[] = {
        {30, "30", "Expires in 30 Days", false},   {2, "2", "Expires in 2 Days", false},
        {1, "1", "Expires in 1 Day", false},       {0, "0", "Expired Today", true},
        {-1, "-1", "Expired 1 Day Ago", true},     {-2, "-2", "Expired 2 Days Ago", true},
        {-10, "-10", "Expired 10 Days Ago", true},
    };
    for (const auto& c : cases) {
        const std::string date = In(c.days);
        EXPECT_EQ(DaysToExpiry(ParseDateText(date), clock), c.count) << date;
        EXPECT_EQ(ExpiryText(date, clock), c.text) << date;
        EXPECT_EQ(IsExpired(date, clock), c.expired) << date;
    }
}

TEST_F(ExpiryTest, EmptyDateNeverExpires) {
    EXPECT_EQ(ExpiryText("", clock), "");
    EXPECT_FALSE(IsExpired("", clock));
}

// Set moves the clock. At 2004-12-31 the count to 2005-03-01 is 1 + 31 + 28 = 60 days. From
// 2004-02-28 the leap day puts 2004-03-01 two days away, while 2003-02-28 lies 365 days back.
TEST_F(ExpiryTest, CountsCalendarDaysAcrossMonthsYearsAndLeapDays) {
    clock.Set(DateTimeParts{2004, 12, 31, 0, 0, 1, 0});
    EXPECT_EQ(DaysToExpiry(QDate(2005, 3, 1), clock), "60");
    clock.Set(DateTimeParts{2004, 2, 28, 12, 0, 0, 0});
    EXPECT_EQ(ExpiryText("2004-03-01", clock), "Expires in 2 Days");
    EXPECT_EQ(ExpiryText("2003-02-28", clock), "Expired 365 Days Ago");
    // A date-time text left by an old import counts by its day.
    EXPECT_EQ(ExpiryText("2004-02-29 9:05:02 PM", clock), "Expires in 1 Day");
}

TEST_F(ExpiryTest, InvalidDateFails) {
    EXPECT_THROW(ExpiryText("2005-02-30", clock), TolvaneError);
    EXPECT_THROW(IsExpired("soon", clock), TolvaneError);
}

}  // namespace
}  // namespace tolvane
