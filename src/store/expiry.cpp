/*
 * Counts whole calendar days from the clock's local date to a date, and turns a stored expiration
 * text into the list wording or an expired flag. ExpiryText and IsExpired both parse the text
 * through ParseDateText, so an invalid date throws from either one.
 */
#include "store/expiry.h"

#include "store/date_time_text.h"

namespace tolvane {

int DaysUntil(QDate date, const Clock& clock) {
    const DateTimeParts now = clock.NowLocal();
    // daysTo is positive when date lies after today: tomorrow gives 1 and yesterday gives -1.
    return static_cast<int>(QDate(now.year, now.month, now.day).daysTo(date));
}

std::string DaysToExpiry(QDate date, const Clock& clock) {
    return std::to_string(DaysUntil(date, clock));
}

std::string ExpiryText(std::string_view expirationDate, const Clock& clock) {
    if (expirationDate.empty()) return {};
    const int days = DaysUntil(ParseDateText(expirationDate), clock);
    if (days >= 2) return "Expires in " + std::to_string(days) + " Days";
    if (days == 1) return "Expires in 1 Day";
    if (days == 0) return "Expired Today";
    if (days == -1) return "Expired 1 Day Ago";
    return "Expired " + std::to_string(-static_cast<long long>(days)) + " Days Ago";
}

bool IsExpired(std::string_view expirationDate, const Clock& clock) {
    // The cut-off is below 1, so today (0) counts as expired and tomorrow (1) does not; an empty
    // text returns false before any parsing.
    return !expirationDate.empty() && DaysUntil(ParseDateText(expirationDate), clock) < 1;
}

}  // namespace tolvane
