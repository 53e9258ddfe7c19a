#pragma once
// The date and date-time texts of the data file. Dates are "yyyy-mm-dd"; a
// date-time adds a blank and "h:mm:ss AM" or "h:mm:ss PM" (hours 1 to 12, no
// leading zero), and exactly midnight is written as the date alone.

#include <QDate>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace tolvane {

std::string DateText(QDate date);
std::string DateText(const DateTimeParts& moment);

// "2005-03-07 9:05:02 PM"; "2005-03-07" at 0:00:00.000.
std::string DateTimeText(const DateTimeParts& moment);

// Reads the day of a date text ("2005-03-07", also "2005-3-7"). A time part
// after a blank is ignored, since records written by old imports hold a
// date-time text where a date is expected. Surrounding blanks are allowed.
// Throws TolvaneError("'<text>' is not a valid date") for anything else.
QDate ParseDateText(std::string_view text);

}  // namespace tolvane
