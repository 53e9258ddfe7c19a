#pragma once
// When a password counts as expired, and the wording the password list shows
// for its expiration date. Every place that counts or marks expired passwords
// goes through these, so they all agree.

#include <QDate>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace tolvane {

// Whole calendar days from today (the clock's local date) to date; negative
// when date lies in the past.
int DaysUntil(QDate date, const Clock& clock);

// DaysUntil as decimal text: "0" for today, "1" for tomorrow, "-1" for yesterday.
std::string DaysToExpiry(QDate date, const Clock& clock);

// "Expires in N Days", "Expires in 1 Day", "Expired Today", "Expired 1 Day Ago"
// or "Expired N Days Ago" for a decrypted ExpirationDate; empty for an empty
// text. Throws TolvaneError when the text is not a valid date.
std::string ExpiryText(std::string_view expirationDate, const Clock& clock);

// True when the text is not empty and its day is today or already past.
// Throws TolvaneError when the text is not a valid date.
bool IsExpired(std::string_view expirationDate, const Clock& clock);

}  // namespace tolvane
