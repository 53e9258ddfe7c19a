/*
 * Converts between Clock readings and QDateTime: SystemClock reads the current local or UTC time
 * as parts, and MomentOf builds a QDateTime back from parts in a given zone. UtcNow joins the two,
 * so any Clock, a fixed one included, yields a UTC moment.
 */
#include "platform/clock.h"

#include <QDateTime>

#include "platform/clock_moment.h"

namespace tolvane {

DateTimeParts PartsOf(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Milliseconds are kept, so parts taken from a moment and rebuilt by MomentOf in the same zone
    // give back the same time.
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

QDateTime MomentOf(const DateTimeParts& parts, Qt::TimeSpec zone) {
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second, parts.millisecond), zone);
}

QDateTime UtcNow(const Clock& clock) {
    return MomentOf(clock.NowUtc(), Qt::UTC);
}

DateTimeParts SystemClock::NowLocal() const {
    return PartsOf(QDateTime::currentDateTime());
}

DateTimeParts SystemClock::NowUtc() const {
    return PartsOf(QDateTime::currentDateTimeUtc());
}

}  // namespace tolvane
