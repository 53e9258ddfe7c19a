/*
 * Turns the number of records done into a bar percentage, recomputing it from the count on each
 * step.
 */
#include "store/operation_seam.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

ProgressSteps::ProgressSteps(ProgressSeam& progress, long long count, Rounding rounding)
    : progress_(progress), count_(count), rounding_(rounding) {}

void ProgressSteps::Advance() {
    ++done_;
    const double total =
        count_ > 0 ? static_cast<double>(done_) * 100.0 / static_cast<double>(count_) : 0.0;
    // With a count of 3, the second record gives 66.67, which shows as 66 when truncated and 67
    // when rounded to nearest.
    const double shown = rounding_ == Rounding::Nearest ? std::round(total) : std::trunc(total);
    // The clamp holds the bar at 100 when more records arrive than were counted.
    progress_.Set(static_cast<int>(std::clamp(shown, 0.0, 100.0)));
}

}  // namespace tolvane
