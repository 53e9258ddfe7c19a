#pragma once
// TBlowfish: the Blowfish block cipher behind a string layer with its own
// padding (1..8 bytes) and its own Base64 alphabet. TBlowCore holds the key
// schedule and does the block work; TBlowfish adds modes, padding and text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "crypto/blowfish_constants.h"
#include "crypto/locked_memory.h"

namespace tolvane {

// The engines' error texts, shown to the user as they stand.
inline constexpr const char* kBlowfishKeyLengthError =
    "Blowfish: Key must be between 1 and 56 bytes";
inline constexpr const char* kBlowfishKeyNotSetError = "Blowfish: Key not set";
inline constexpr const char* kBlowfishIvNotSetError = "Blowfish: IV not set";
inline constexpr const char* kBlowfishBase64Error =
    "Blowfish: Error converting from Base64 - invalid character";
inline constexpr const char* kBlowfishTooShortError = "Blowfish: Input not valid - too short";

// The key schedule lives in locked memory when the core is made with new.
class TBlowCore : public InLockedMemory {
public:
    static constexpr std::size_t kBlockSize = 8;
    static constexpr std::size_t kMinKey = 1;
    static constexpr std::size_t kMaxKey = 56;

    TBlowCore();   // loads the initial constants (an unkeyed schedule)
    ~TBlowCore();  // wipes the schedule
    TBlowCore(const TBlowCore&) = delete;
    TBlowCore& operator=(const TBlowCore&) = delete;

    // Standard key schedule. Throws KeyError for keys outside 1..56 bytes and
    // then keeps the previous schedule.
    void SetKey(std::string_view key);

    void EncryptHalves(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptHalves(std::uint32_t& left, std::uint32_t& right) const;
    // Blocks load b0..b3 and b4..b7 as big-endian halves. in and out may alias.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

private:
    void LoadInitialState();

    std::uint32_t p_[kBlowfishPWords];
    std::uint32_t s_[4][256];
};

enum class TCipherMode { ECB, CBC, CFB, OFB };
// smEncode: the cipher side of the string operations is Base64 text;
// smNormal: raw cipher bytes.
enum class TStringMode { smEncode, smNormal };

class TBlowfish {
public:
    using IV = std::array<std::uint8_t, TBlowCore::kBlockSize>;

    TBlowfish();
    ~TBlowfish();  // wipes key schedule and chaining register
    TBlowfish(const TBlowfish&) = delete;
    TBlowfish& operator=(const TBlowfish&) = delete;

    void SetKey(std::string_view key);  // KeyError outside 1..56 bytes, state kept
    bool KeySet() const { return keySet_; }
    // Loads the chaining register of CBC, CFB and OFB; ECB ignores it.
    void SetIV(const IV& iv);

    TCipherMode CipherMode() const { return cipherMode_; }
    void SetCipherMode(TCipherMode mode) { cipherMode_ = mode; }
    TStringMode StringMode() const { return stringMode_; }
    void SetStringMode(TStringMode mode) { stringMode_ = mode; }

    // Pads with 1..8 bytes of the pad count; empty stays empty. KeyError
    // without a key, or without an IV outside ECB.
    std::string EncryptString(std::string_view plain);
    // As encrypt, plus ConvertError for a character outside the Base64
    // alphabet and InputError when the bytes are not whole blocks.
    std::string DecryptString(std::string_view input);

    // Engine's Base64: its own alphabet, most significant bits first, no
    // padding character. FromBase64 throws ConvertError on a foreign character.
    static std::string ToBase64(std::string_view bytes);
    static std::string FromBase64(std::string_view text);

private:
    void CheckReady() const;
    void EncryptInPlace(std::uint8_t* block);
    void DecryptInPlace(std::uint8_t* block);

    std::unique_ptr<TBlowCore> core_;
    bool keySet_ = false;
    bool ivSet_ = false;
    IV register_{};
    TCipherMode cipherMode_ = TCipherMode::ECB;
    TStringMode stringMode_ = TStringMode::smEncode;
};

}  // namespace tolvane
