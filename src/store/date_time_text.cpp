/*
 * Writes dates and date-times in the data file's fixed forms, and parses a date with DateReader.
 * The reader walks the text once and latches any mismatch in ok_, so ParseDateText checks for
 * failure only once, at the end. Whether the numbers form a real calendar day is left to QDate.
 */
#include "store/date_time_text.h"

#include <cstdio>

#include "platform/error_message.h"

namespace tolvane {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads a date text from left to right; any step that does not match leaves
// the reader failed.
class DateReader {
public:
    // Leading blanks are skipped here; trailing ones are accepted by EndsCleanly.
    explicit DateReader(std::string_view text) : text_(text) {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    }

    // minDigits to maxDigits decimal digits.
    int Number(std::size_t minDigits, std::size_t maxDigits) {
        int value = 0;
        std::size_t digits = 0;
        // Stops at maxDigits even if more digits follow: in "2005-031-07" the month reads "03",
        // and then Expect('-') meets '1' and fails.
        while (pos_ < text_.size() && digits < maxDigits && text_[pos_] >= '0' &&
               text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        // Too few digits only marks the reader failed; the partial value is still returned and is
        // ignored later.
        if (digits < minDigits) ok_ = false;
        return value;
    }

    void Expect(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
        } else {
            ok_ = false;
        }
    }

    // The day must be followed by the end or a blank (a time part, or
    // trailing blanks).
    bool EndsCleanly() const { return ok_ && (pos_ == text_.size() || IsBlank(text_[pos_])); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string DateText(QDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return text;
}

std::string DateText(const DateTimeParts& moment) {
    return DateText(QDate(moment.year, moment.month, moment.day));
}

std::string DateTimeText(const DateTimeParts& moment) {
    std::string text = DateText(moment);
    // The test includes milliseconds, so 0:00:00.500 is written as "12:00:00 AM" after the date,
    // not as the date alone.
    if (moment.hour == 0 && moment.minute == 0 && moment.second == 0 && moment.millisecond == 0) {
        return text;
    }
    // Maps 0 to 12 AM, 12 to 12 PM and 21 to 9 PM.
    const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    char time[24];
    std::snprintf(time, sizeof time, " %d:%02d:%02d %s", hour12, moment.minute, moment.second,
                  moment.hour < 12 ? "AM" : "PM");
    return text + time;
}

QDate ParseDateText(std::string_view text) {
    DateReader reader(text);
    const int year = reader.Number(4, 4);
    reader.Expect('-');
    const int month = reader.Number(1, 2);
    reader.Expect('-');
    const int day = reader.Number(1, 2);
    // A shape mismatch and an impossible day such as "2005-02-30" both yield an invalid QDate, so
    // both throw the same message.
    const QDate date = reader.EndsCleanly() ? QDate(year, month, day) : QDate();
    if (!date.isValid()) throw TolvaneError("'" + std::string(text) + "' is not a valid date");
    return date;
}

}  // namespace tolvane
