/*
 * Carries the clipboard's lines across a key change. The constructor decrypts each line under the
 * current key into plain_, and any line that fails is kept as stored and flagged in unreadable_.
 * Reencrypt, called after the change, encrypts the lines again and swaps them in as one list. The
 * destructor wipes the plain values.
 */
#include "editing/clipboard_key_change.h"

#include <exception>

#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "editing/internal_clipboard.h"

namespace tolvane {

ClipboardKeyChange::ClipboardKeyChange(InternalClipboard& clipboard, FieldCipher& cipher)
    : clipboard_(clipboard), cipher_(cipher) {
    const std::vector<std::string>& stored = clipboard_.Lines();
    plain_.reserve(stored.size());
    for (const std::string& line : stored) {
        try {
            plain_.push_back(cipher_.DecryptField(line));
            unreadable_.push_back(false);
        } catch (const std::exception&) {
            plain_.push_back(line);
            unreadable_.push_back(true);
        }
    }
}

ClipboardKeyChange::~ClipboardKeyChange() {
    WipeAndClear(plain_);
}

void ClipboardKeyChange::Reencrypt() {
    if (plain_.empty()) return;
    std::vector<std::string> stored;
    try {
        stored.reserve(plain_.size());
        for (std::size_t i = 0; i < plain_.size(); ++i) {
            stored.push_back(unreadable_[i] ? plain_[i] : cipher_.EncryptField(plain_[i]));
        }
    } catch (const std::exception&) {
        // Only whole lists reach the clipboard, so a part-built one is wiped and dropped.
        WipeAndClear(stored);
        clipboard_.Clear();
        return;
    }
    clipboard_.ReplaceLines(std::move(stored));
}

}  // namespace tolvane
