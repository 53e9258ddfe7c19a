/*
 * Duplicates and deletes passwords through the session's RecordStore, setting dataChanged for each
 * change, and works out the row to select once a delete is done.
 */
#include "editing/password_commands.h"

#include <algorithm>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "editing/stored_now.h"
#include "store/block_search.h"

namespace tolvane {

std::string DuplicatePassword(Session& session, std::string_view storedPasswordID) {
    RecordStore& records = session.records;
    // A non-zero result from ReadPassword counts as failure; on success the record sits in the
    // store's PasswordBuffer, which the following lines edit in place.
    if (records.ReadPassword(storedPasswordID)) RaiseDataFileError();
    PasswordBuffer& buffer = records.Password();
    // The copy keeps every buffer field except PasswordID, which is cleared, and the two dates,
    // which are wiped and replaced before AddPassword writes it.
    WipeAndClear(buffer.PasswordID);
    WipeText(buffer.CreateDate);
    WipeText(buffer.LastUpdated);
    buffer.CreateDate = StoredNow(session);
    buffer.LastUpdated = buffer.CreateDate;
    std::string copyID = records.AddPassword({});
    session.dataChanged = true;
    return copyID;
}

void DeletePasswords(Session& session, const std::vector<std::string>& storedPasswordIDs,
                     const std::function<void()>& beforeEach) {
    const bool several = storedPasswordIDs.size() > 1;
    for (const std::string& id : storedPasswordIDs) {
        if (several && beforeEach) beforeEach();
        session.dataChanged = true;
        session.records.DeletePassword(id);
    }
}

int RowToSelectAfterDelete(int firstSelectedRow, int rowsLeft) {
    if (rowsLeft <= 0) return -1;
    // Example: first selected row 3 with 5 rows left gives 2; row 0 gives 0; row 7 with only 2
    // rows left is clamped to 1.
    return std::clamp(firstSelectedRow - 1, 0, rowsLeft - 1);
}

}  // namespace tolvane
