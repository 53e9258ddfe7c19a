#include "platform/clock.h"

#include <QDateTime>

namespace tolvane {
namespace {

DateTimeParts PartsOf(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

}  // namespace

DateTimeParts SystemClock::NowLocal() const {
    return PartsOf(QDateTime::currentDateTime());
}

DateTimeParts SystemClock::NowUtc() const {
    return PartsOf(QDateTime::currentDateTimeUtc());
}

}  // namespace tolvane
