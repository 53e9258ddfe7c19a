/*
 * Formats the session clock's local time as text, wipes that plain copy on return, and returns the
 * encrypted field.
 */
#include "editing/stored_now.h"

#include "app/session/session_state.h"
#include "store/date_time_text.h"
#include "store/scoped_wipe.h"

namespace tolvane {

std::string StoredNow(Session& session) {
    std::string now = DateTimeText(session.clock.NowLocal());
    ScopedWipe wipeNow(now);
    return session.cipher.EncryptField(now);
}

}  // namespace tolvane
