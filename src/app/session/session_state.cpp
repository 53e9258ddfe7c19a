/*
 * Builds a Session, keys its cipher from the loaded header, and wipes its secrets, with the record
 * store bound to the same Session's lines, cipher, clock and random source.
 */
#include "app/session/session_state.h"

#include "crypto/secure_wipe.h"
#include "store/data_file_layout.h"

namespace tolvane {

// records is declared after lines, cipher and random, so those already exist when it binds to
// them.
Session::Session(const Clock& sessionClock)
    : clock(sessionClock), records(lines, cipher, sessionClock, random) {}

Session::~Session() {
    WipeAll();
}

void Session::KeyFromHeader() {
    cipher.SetSessionCipherName(lines.Value(kEncryptionKey));
    cipher.SetSessionKey(cipher.SessionCipherName(), masterPassword);
}

void Session::DiscardMasterPassword() {
    cipher.ClearSessionKey();
    WipeAndClear(masterPassword);
}

void Session::WipeAll() {
    cipher.ClearSessionKey();
    cipher.ClearSessionCipherName();
    lines.Wipe();
    records.ClearRecordBuffers();
    WipeAndClear(masterPassword);
    WipeAndClear(userName);
}

}  // namespace tolvane
