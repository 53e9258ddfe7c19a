/*
 * Routes each field encryption and decryption to a Diamond2 or Blowfish engine held in one of two
 * slots, and turns a master password into an MD5 hex digest. A slot holds at most one engine per
 * cipher: SetKey creates and keys it, Encrypt and Decrypt use it once Keyed has checked that it
 * exists, and Clear or the destructor hand it to Release, which overwrites its key schedule first.
 * The session slot takes its cipher name from sessionCipherName_, which is set apart from the key,
 * while the second slot is given the name on every call. A name that matches neither cipher makes
 * setting and clearing do nothing and encrypting or decrypting return empty.
 */
#include "crypto/field_cipher.h"

#include <utility>

#include "crypto/blowfish.h"
#include "crypto/crypto_error.h"
#include "crypto/diamond.h"
#include "crypto/md5.h"

namespace tolvane {

namespace {

// Dummy keys that overwrite a key schedule before its engine is released.
constexpr std::size_t kDiamondWipeKeyLength = 200;
// Blowfish refuses keys outside 1..56 bytes, so its dummy key stays at that limit and the wipe
// cannot throw; Diamond accepts any length.
constexpr std::size_t kBlowfishWipeKeyLength = 56;
constexpr char kWipeKeyFiller = 'X';

// Overwrites the engine's key schedule with a dummy key, then releases it.
template <typename Engine>
void Release(std::unique_ptr<Engine>& engine, std::size_t dummyKeyLength) {
    // An empty slot has no schedule to wipe, so clearing twice, or clearing a cipher that was
    // never keyed, does nothing.
    if (!engine) return;
    engine->SetKey(std::string(dummyKeyLength, kWipeKeyFiller));
    engine.reset();
}

// The engine the name selects must have been keyed first.
template <typename Engine>
Engine& Keyed(const std::unique_ptr<Engine>& engine, std::string_view cipherName) {
    // The message is built from the cipher name, e.g. "Blowfish: key not set", and error texts
    // reach the user as they stand.
    if (!engine) throw KeyError(std::string(cipherName) + ": key not set");
    return *engine;
}

}  // namespace

std::string MasterPasswordDigest(std::string_view password) {
    // Init must come before UpdateText, and Final before DigestText, because Final is what writes
    // the digest bytes that DigestText reads.
    TMD5 md5;
    md5.Init();
    md5.UpdateText(password);
    md5.Final();
    std::string text = md5.DigestText();
    md5.Reset();
    return text;
}

FieldCipher::FieldCipher() = default;

FieldCipher::~FieldCipher() {
    // Both engines of both slots are released whatever the session cipher name is, unlike
    // ClearSessionKey, which releases only the engine for the current name.
    for (Slot* slot : {&session_, &second_}) {
        Release(slot->diamond, kDiamondWipeKeyLength);
        Release(slot->blowfish, kBlowfishWipeKeyLength);
    }
}

void FieldCipher::SetSessionCipherName(std::string_view name) {
    sessionCipherName_ = name;
}

void FieldCipher::ClearSessionCipherName() {
    sessionCipherName_.clear();
}

void FieldCipher::SetSessionKey(std::string_view cipherName, std::string_view key) {
    SetKey(session_, cipherName, key);
}

void FieldCipher::ClearSessionKey() {
    // This goes by the current session cipher name. If the name was changed after keying, the
    // engine of the earlier cipher stays in the slot until that cipher is keyed again or the
    // FieldCipher is destroyed.
    Clear(session_, sessionCipherName_);
}

bool FieldCipher::SessionKeyed() const {
    // Only the engine that matches the current name counts, so an engine left for the other cipher
    // gives false, and an empty or unknown name gives false.
    if (sessionCipherName_ == kDiamond2) return session_.diamond != nullptr;
    if (sessionCipherName_ == kBlowfish) return session_.blowfish != nullptr;
    return false;
}

std::string FieldCipher::EncryptField(std::string_view plain, bool textForm) {
    return Encrypt(session_, plain, sessionCipherName_, textForm);
}

std::string FieldCipher::DecryptField(std::string_view stored, bool textForm) {
    return Decrypt(session_, stored, sessionCipherName_, textForm);
}

void FieldCipher::SetSecondKey(std::string_view cipherName, std::string_view key) {
    SetKey(second_, cipherName, key);
}

void FieldCipher::ClearSecondKey(std::string_view cipherName) {
    Clear(second_, cipherName);
}

std::string FieldCipher::EncryptFieldSecond(std::string_view plain, std::string_view cipherName,
                                            bool textForm) {
    return Encrypt(second_, plain, cipherName, textForm);
}

std::string FieldCipher::DecryptFieldSecond(std::string_view stored, std::string_view cipherName,
                                            bool textForm) {
    return Decrypt(second_, stored, cipherName, textForm);
}

// The new engine is keyed before the old one goes, so a refused key leaves
// the slot as it was; a keyed slot's earlier engine is wiped, not leaked.
void FieldCipher::SetKey(Slot& slot, std::string_view cipherName, std::string_view key) {
    if (cipherName == kDiamond2) {
        auto engine = std::make_unique<TDiamond>();
        engine->SetKey(key);
        Release(slot.diamond, kDiamondWipeKeyLength);
        slot.diamond = std::move(engine);
    } else if (cipherName == kBlowfish) {
        auto engine = std::make_unique<TBlowfish>();
        engine->SetKey(key);
        Release(slot.blowfish, kBlowfishWipeKeyLength);
        slot.blowfish = std::move(engine);
    }
}

void FieldCipher::Clear(Slot& slot, std::string_view cipherName) {
    if (cipherName == kDiamond2) {
        Release(slot.diamond, kDiamondWipeKeyLength);
    } else if (cipherName == kBlowfish) {
        Release(slot.blowfish, kBlowfishWipeKeyLength);
    }
}

std::string FieldCipher::Encrypt(Slot& slot, std::string_view plain, std::string_view cipherName,
                                 bool textForm) {
    if (cipherName == kDiamond2) {
        std::string cipher = Keyed(slot.diamond, cipherName).EncryptString(plain);
        // The text form covers the whole cipher output, the header block included.
        return textForm ? TDiamond::ToText(cipher) : cipher;
    }
    if (cipherName == kBlowfish) {
        TBlowfish& engine = Keyed(slot.blowfish, cipherName);
        // The mode is set before every call, so whatever mode an earlier call left on the shared
        // engine has no effect here.
        engine.SetStringMode(textForm ? TStringMode::smEncode : TStringMode::smNormal);
        return engine.EncryptString(plain);
    }
    // An unknown name returns empty without looking at any slot, so it raises no KeyError.
    return {};
}

std::string FieldCipher::Decrypt(Slot& slot, std::string_view stored, std::string_view cipherName,
                                 bool textForm) {
    if (cipherName == kDiamond2) {
        const TDiamond& engine = Keyed(slot.diamond, cipherName);
        // FromText maps unknown characters instead of rejecting them, so bad text shows up only as
        // DecryptString's empty result.
        return textForm ? engine.DecryptString(TDiamond::FromText(stored))
                        : engine.DecryptString(stored);
    }
    if (cipherName == kBlowfish) {
        TBlowfish& engine = Keyed(slot.blowfish, cipherName);
        engine.SetStringMode(textForm ? TStringMode::smEncode : TStringMode::smNormal);
        return engine.DecryptString(stored);
    }
    return {};
}

}  // namespace tolvane
