#pragma once
// The current date and time in the data file's date-time form, encrypted for
// storing as a record's CreateDate or LastUpdated.

#include <string>

namespace tolvane {

class Session;

std::string StoredNow(Session& session);

}  // namespace tolvane
