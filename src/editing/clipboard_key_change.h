#pragma once
// The internal clipboard holds cut and copied passwords encrypted under the
// session key. A change of that key (a new master password or cipher) would
// leave them unreadable, and a paste would then write values the file's key
// cannot decrypt. This carries them across the change: their plain values are
// taken under the old key and encrypted again under the key the session holds
// once the change is over, whether it succeeded or was undone.

#include <string>
#include <vector>

namespace tolvane {

class FieldCipher;
class InternalClipboard;

class ClipboardKeyChange {
public:
    // Decrypts every held line under the session key now in force.
    ClipboardKeyChange(InternalClipboard& clipboard, FieldCipher& cipher);
    ~ClipboardKeyChange();
    ClipboardKeyChange(const ClipboardKeyChange&) = delete;
    ClipboardKeyChange& operator=(const ClipboardKeyChange&) = delete;

    // Encrypts the plain values under the session key now in force and puts
    // them in the clipboard. A line the old key could not read is kept as it
    // was. Should encryption fail, the clipboard is emptied rather than left
    // holding values under a key that no longer matches the file.
    void Reencrypt();

private:
    InternalClipboard& clipboard_;
    FieldCipher& cipher_;
    std::vector<std::string> plain_;
    std::vector<bool> unreadable_;
};

}  // namespace tolvane
