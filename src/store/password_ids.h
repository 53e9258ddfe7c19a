#pragma once
// Collecting the PasswordIDs of the passwords that belong to a list of groups.

#include <string>
#include <vector>

namespace tolvane {

class LineStore;

// For each GroupID in order, the PasswordID of every password block that holds
// a line whose value equals it, in file order; a group listed twice gives its
// passwords twice. Throws TolvaneError("Data File Error") when the password
// section or a block around a match is broken.
std::vector<std::string> CollectPasswordIDs(const LineStore& lines,
                                            const std::vector<std::string>& groupIDs);

}  // namespace tolvane
