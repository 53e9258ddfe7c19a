/*
 * Seeds the generator from the UTC time of day, counted in milliseconds.
 */
#include "store/random_source.h"

#include "platform/clock.h"

namespace tolvane {

void RandomSource::SeedFromTimeOfDay(const DateTimeParts& utc) {
    const std::uint32_t seconds = (static_cast<std::uint32_t>(utc.hour) * 60 + utc.minute) * 60 +
                                  static_cast<std::uint32_t>(utc.second);
    // For 01:02:03.004 the seed is 3723 * 1000 + 4 = 3723004.
    Seed(seconds * 1000 + static_cast<std::uint32_t>(utc.millisecond));
}

}  // namespace tolvane
