#pragma once
// Reading every group or password block in data-file order, values as stored.
// Listings and exports walk the records this way instead of looking each one
// up by identifier.

#include <vector>

#include "store/record_buffers.h"

namespace tolvane {

class LineStore;

// Every group block from "[Groups]" on, up to "[EndGroups]". Block markers are
// compared exactly; keys are found by name, a later line winning. Throws
// TolvaneError("Data File Error") when the section end is missing or a block
// has no end line.
std::vector<GroupBuffer> ReadAllGroups(const LineStore& lines);

// The same for the password blocks up to "[EndPasswords]".
std::vector<PasswordBuffer> ReadAllPasswords(const LineStore& lines);

}  // namespace tolvane
