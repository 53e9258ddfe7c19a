/*
 * Parses a header counter, or any other count read from the file, as a 32-bit signed number. It
 * trims spaces, takes one optional sign and requires one to ten digits. Anything else, or a value
 * outside the int32 range, throws TolvaneError.
 */
#include "store/header_counter.h"

#include <string>

#include "platform/error_message.h"

namespace tolvane {

std::int32_t ParseCounter(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    // Ten digits at most keeps the value well inside int64, so the range check below is exact:
    // "-2147483648" passes and "2147483648" throws.
    bool valid = !digits.empty() && digits.size() <= 10;
    for (char c : digits) {
        // Once a non-digit is seen, valid stays false. Only spaces are trimmed, so "1 2" or a tab
        // fails.
        valid = valid && c >= '0' && c <= '9';
        if (valid) value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (!valid || value < INT32_MIN || value > INT32_MAX) {
        throw TolvaneError("'" + std::string(text) + "' is not a valid integer value");
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace tolvane
