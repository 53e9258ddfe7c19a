#pragma once
// The process-wide state of one signed-on session: who is signed on, the data
// file in memory, the field cipher's keys and the record store working on them.
// The desktop program owns one Session; the command-line tool makes its own.

#include <QString>
#include <string>

#include "crypto/field_cipher.h"
#include "platform/clock.h"
#include "store/line_store.h"
#include "store/random_source.h"
#include "store/record_store.h"

namespace tolvane {

class Session {
public:
    explicit Session(const Clock& clock);
    ~Session();  // wipes every secret it still holds
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // As typed in the logon window (not trimmed), in Windows-1252.
    std::string userName;
    // Trimmed password box text in Windows-1252; the only copy of the master password.
    std::string masterPassword;
    QString dataFilePath;
    bool dataChanged = false;
    bool locked = false;
    // The executable's folder and "<documents>/Tolvane Data/", each ending in a
    // separator; the second is empty when there is no documents folder.
    QString programFolder;
    QString documentsDataFolder;

    const Clock& clock;
    RandomSource random;
    FieldCipher cipher;
    LineStore lines;
    RecordStore records;

    // Takes the cipher name from the data file's "Encryption" line and sets the
    // session key from the master password, as the main window does after logon.
    void KeyFromHeader();

    // Overwrites and empties the master password and clears the session key.
    void DiscardMasterPassword();
    // Ends the session: clears the keys, wipes the lines, the record buffers, the
    // master password and the user name.
    void WipeAll();
};

}  // namespace tolvane
