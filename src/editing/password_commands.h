#pragma once
// Duplicating and deleting passwords on the records. The widget layer asks the
// delete question and hides the Find window first, and refreshes the list
// afterwards; these functions work on stored PasswordIDs only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class Session;

// Adds a copy of the password to its own group under a new identifier, every
// value copied unchanged except CreateDate and LastUpdated, which become now;
// saves the data file and sets dataChanged. Returns the copy's stored
// PasswordID. Throws TolvaneError("Data File Error") when the password cannot
// be read.
std::string DuplicatePassword(Session& session, std::string_view storedPasswordID);

// Deletes the passwords in order, each deletion saving the data file; a
// password that is no longer there is skipped. Sets dataChanged. When more
// than one is deleted, beforeEach runs before each of them, so that the
// window can let pending messages run and stay painted.
void DeletePasswords(Session& session, const std::vector<std::string>& storedPasswordIDs,
                     const std::function<void()>& beforeEach = {});

// The list position to select after the selected rows were deleted, given the
// position of the first selected row and the number of rows left: the row
// before it, or the first row when it was first; -1 when no row is left.
int RowToSelectAfterDelete(int firstSelectedRow, int rowsLeft);

}  // namespace tolvane
