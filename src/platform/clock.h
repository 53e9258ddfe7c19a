#pragma once
// The program's only source of "now". Everything that stamps a record, decides
// whether a password has expired or seeds the random source asks a Clock, so
// tests can fix the date and time.

namespace tolvane {

struct DateTimeParts {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTimeParts NowLocal() const = 0;
    virtual DateTimeParts NowUtc() const = 0;
};

// Reads the system clock.
class SystemClock final : public Clock {
public:
    DateTimeParts NowLocal() const override;
    DateTimeParts NowUtc() const override;
};

// A clock that stands still until it is set; for tests and tools.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTimeParts local, DateTimeParts utc) : local_(local), utc_(utc) {}
    explicit FixedClock(DateTimeParts local) : FixedClock(local, local) {}
    void Set(DateTimeParts local) { local_ = utc_ = local; }
    void Set(DateTimeParts local, DateTimeParts utc) {
        local_ = local;
        utc_ = utc;
    }
    DateTimeParts NowLocal() const override { return local_; }
    DateTimeParts NowUtc() const override { return utc_; }

private:
    DateTimeParts local_;
    DateTimeParts utc_;
};

}  // namespace tolvane
