#pragma once
// Moments of a Clock as QDateTime, for arithmetic on durations (adding minutes
// across hours, days and years) that the plain date-time parts cannot do.

#include <QDateTime>

#include "platform/clock.h"

namespace tolvane {

// The parts read as a moment in UTC or in local time (zone: Qt::UTC or Qt::LocalTime).
QDateTime MomentOf(const DateTimeParts& parts, Qt::TimeSpec zone);

// The date and time fields of a moment, as it reads in its own zone.
DateTimeParts PartsOf(const QDateTime& moment);

// The clock's UTC reading as a moment; free of daylight-saving jumps.
QDateTime UtcNow(const Clock& clock);

}  // namespace tolvane
