#pragma once
// Locking the signed-on session and unlocking it with the master password,
// free of widgets. While locked the session keeps its lines and cipher name
// but holds neither the master password nor the session key.

#include <string_view>

namespace tolvane {

class Session;

// Marks the session locked, overwrites and empties the master password and
// clears the session key. Locking a locked session changes nothing.
void LockSession(Session& session);

// Checks the password box text, trimmed, against the data file's
// "MasterPassword" digest. On a match the trimmed text becomes the master
// password again, the session key is set and the session is unlocked; true.
// Otherwise the session stays as it is; false.
bool UnlockSession(Session& session, std::string_view passwordBoxText);

}  // namespace tolvane
