/*
 * Locks a session by marking it and discarding its master password, and unlocks it after checking
 * a typed password against the header digest. Unlocking keys the cipher before anything else
 * changes, so a refused password or key leaves the session exactly as locked.
 */
#include "app/session/lock.h"

#include <string>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "store/data_file_layout.h"

namespace tolvane {

void LockSession(Session& session) {
    session.locked = true;
    session.DiscardMasterPassword();
}

bool UnlockSession(Session& session, std::string_view passwordBoxText) {
    std::string password = TrimBlanks(passwordBoxText);
    // On a mismatch the trimmed copy is wiped and nothing on the session changes.
    if (MasterPasswordDigest(password) != session.lines.Value(kMasterPasswordKey)) {
        WipeAndClear(password);
        return false;
    }
    try {
        // Keyed first: a key the cipher refuses leaves the session locked.
        session.cipher.SetSessionKey(session.cipher.SessionCipherName(), password);
    } catch (...) {
        WipeAndClear(password);
        // Rethrown after the wipe; the session is still locked and keeps no copy.
        throw;
    }
    // The old value is overwritten before the new password takes its place.
    WipeAndClear(session.masterPassword);
    session.masterPassword = std::move(password);
    session.locked = false;
    return true;
}

}  // namespace tolvane
