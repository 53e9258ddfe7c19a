#pragma once
// FieldCipher: the one place through which every field value of a data file is
// encrypted or decrypted, and through which a master password becomes the
// digest kept in the file header. It dispatches on the cipher name ("Diamond2"
// or "Blowfish", compared exactly) and holds two independent key slots: the
// session key and the second key used by import, migration and re-encryption.

#include <memory>
#include <string>
#include <string_view>

namespace tolvane {

class TDiamond;
class TBlowfish;

inline constexpr std::string_view kDiamond2 = "Diamond2";
inline constexpr std::string_view kBlowfish = "Blowfish";

// 32 upper-case hexadecimal digits of the MD5 digest of the password's bytes.
std::string MasterPasswordDigest(std::string_view password);

class FieldCipher {
public:
    FieldCipher();
    ~FieldCipher();  // clears both slots, wiping their key schedules
    FieldCipher(const FieldCipher&) = delete;
    FieldCipher& operator=(const FieldCipher&) = delete;

    // The "Encryption" value of the signed-on user's data file; the session
    // slot always works with this name.
    void SetSessionCipherName(std::string_view name);
    const std::string& SessionCipherName() const { return sessionCipherName_; }
    void ClearSessionCipherName();

    // Unknown names do nothing. Blowfish throws KeyError for keys outside 1..56
    // bytes and leaves the slot as it was.
    void SetSessionKey(std::string_view cipherName, std::string_view key);
    void ClearSessionKey();
    // True when the session slot holds an engine for the session cipher name.
    bool SessionKeyed() const;

    // Unknown session cipher name: empty result. Calling on an empty slot
    // throws KeyError.
    std::string EncryptField(std::string_view plain, bool textForm = true);
    std::string DecryptField(std::string_view stored, bool textForm = true);

    void SetSecondKey(std::string_view cipherName, std::string_view key);
    void ClearSecondKey(std::string_view cipherName);
    std::string EncryptFieldSecond(std::string_view plain, std::string_view cipherName,
                                   bool textForm = true);
    std::string DecryptFieldSecond(std::string_view stored, std::string_view cipherName,
                                   bool textForm = true);

private:
    struct Slot {
        std::unique_ptr<TDiamond> diamond;
        std::unique_ptr<TBlowfish> blowfish;
    };
    static void SetKey(Slot& slot, std::string_view cipherName, std::string_view key);
    static void Clear(Slot& slot, std::string_view cipherName);
    static std::string Encrypt(Slot& slot, std::string_view plain, std::string_view cipherName,
                               bool textForm);
    static std::string Decrypt(Slot& slot, std::string_view stored, std::string_view cipherName,
                               bool textForm);

    Slot session_;
    Slot second_;
    std::string sessionCipherName_;
};

}  // namespace tolvane
