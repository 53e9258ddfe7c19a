#pragma once
// The header's counters ("TotalGroups", "TotalPasswords") and every other count
// read from a file: decimal whole numbers in the 32-bit signed range.

#include <cstdint>
#include <string_view>

namespace tolvane {

// Reads a decimal whole number, optionally signed and surrounded by blanks.
// Throws TolvaneError("'<text>' is not a valid integer value") for anything else.
std::int32_t ParseCounter(std::string_view text);

}  // namespace tolvane
