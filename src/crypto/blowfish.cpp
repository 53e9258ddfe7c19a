/*
 * Implements Blowfish in two layers. TBlowCore copies the initial P-array and S-boxes, mixes the
 * key in, and runs sixteen rounds on 64-bit blocks. TBlowfish wraps one core with a chaining
 * register for ECB, CBC, CFB or OFB, pads strings to whole blocks and can turn the cipher bytes
 * into Base64 text. SetKey, and SetIV outside ECB, must come before the string calls, as
 * CheckReady enforces. The register carries over from one string call to the next, so a new chain
 * needs a fresh SetIV.
 */
#include "crypto/blowfish.h"

#include <cstring>

#include "crypto/crypto_error.h"
#include "crypto/secure_wipe.h"

namespace tolvane {

namespace {

constexpr std::size_t kBlock = TBlowCore::kBlockSize;

// Value 0 is '+', 1 is '-', 2..11 are the digits, 12 is 'A' and 38 is 'a'.
constexpr char kBase64Alphabet[] =
    "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Sixty-four characters plus the terminating null.
static_assert(sizeof kBase64Alphabet == 65);
constexpr std::uint8_t kNotBase64 = 0xFF;

// Every byte outside the alphabet maps to kNotBase64, which FromBase64 checks before decoding
// anything.
constexpr std::array<std::uint8_t, 256> MakeBase64Decode() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kNotBase64;
    for (std::uint8_t v = 0; v < 64; ++v) {
        table[static_cast<unsigned char>(kBase64Alphabet[v])] = v;
    }
    return table;
}
constexpr auto kBase64Decode = MakeBase64Decode();

// Bytes 01 02 03 04 give 0x01020304.
inline std::uint32_t LoadBe(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

inline void StoreBe(std::uint32_t v, std::uint8_t* p) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

inline void XorBlock(std::uint8_t* target, const std::uint8_t* other) {
    for (std::size_t i = 0; i < kBlock; ++i) target[i] ^= other[i];
}

}  // namespace

// ---- TBlowCore ----

TBlowCore::TBlowCore() {
    LoadInitialState();
}

TBlowCore::~TBlowCore() {
    SecureZero(p_, sizeof p_);
    SecureZero(s_, sizeof s_);
}

void TBlowCore::LoadInitialState() {
    std::memcpy(p_, kBlowfishInitP, sizeof p_);
    std::memcpy(s_, kBlowfishInitS, sizeof s_);
}

// The length is checked before LoadInitialState, so a rejected key leaves the previous schedule in
// place.
void TBlowCore::SetKey(std::string_view key) {
    if (key.size() < kMinKey || key.size() > kMaxKey) throw KeyError(kBlowfishKeyLengthError);
    LoadInitialState();

    std::size_t position = 0;
    // The key repeats cyclically across the words: a three-byte key "abc" gives "abca", then
    // "bcab", and so on.
    for (std::uint32_t& word : p_) {
        std::uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            keyWord = keyWord << 8 | std::uint8_t(key[position]);
            if (++position == key.size()) position = 0;
        }
        word ^= keyWord;
        SecureZero(&keyWord, sizeof keyWord);
    }

    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // A zero block is encrypted repeatedly, and each output replaces the next two P words and then
    // S-box entries; each encryption uses the schedule as updated so far, so the order matters.
    for (std::size_t i = 0; i < kBlowfishPWords; i += 2) {
        EncryptHalves(left, right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto& box : s_) {
        for (std::size_t i = 0; i < 256; i += 2) {
            EncryptHalves(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
    SecureZero(&left, sizeof left);
    SecureZero(&right, sizeof right);
}

// The round function and the sixteen rounds are written out: this is the
// inner loop of every block and the compiler does not unroll it on its own.
#define TOLVANE_BF_F(x) \
    (((s_[0][(x) >> 24] + s_[1][((x) >> 16) & 0xFF]) ^ s_[2][((x) >> 8) & 0xFF]) + s_[3][(x)&0xFF])
#define TOLVANE_BF_ROUND(a, b, n) (a) ^= TOLVANE_BF_F(b) ^ p_[n]

// Whitening with p_[0], rounds 1 to 16, then p_[17] and the final swap of the halves.
void TBlowCore::EncryptHalves(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left ^ p_[0];
    std::uint32_t r = right;
    TOLVANE_BF_ROUND(r, l, 1);
    TOLVANE_BF_ROUND(l, r, 2);
    TOLVANE_BF_ROUND(r, l, 3);
    TOLVANE_BF_ROUND(l, r, 4);
    TOLVANE_BF_ROUND(r, l, 5);
    TOLVANE_BF_ROUND(l, r, 6);
    TOLVANE_BF_ROUND(r, l, 7);
    TOLVANE_BF_ROUND(l, r, 8);
    TOLVANE_BF_ROUND(r, l, 9);
    TOLVANE_BF_ROUND(l, r, 10);
    TOLVANE_BF_ROUND(r, l, 11);
    TOLVANE_BF_ROUND(l, r, 12);
    TOLVANE_BF_ROUND(r, l, 13);
    TOLVANE_BF_ROUND(l, r, 14);
    TOLVANE_BF_ROUND(r, l, 15);
    TOLVANE_BF_ROUND(l, r, 16);
    left = r ^ p_[17];
    right = l;
}

// The same rounds with the P words in reverse order undo EncryptHalves.
void TBlowCore::DecryptHalves(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left ^ p_[17];
    std::uint32_t r = right;
    TOLVANE_BF_ROUND(r, l, 16);
    TOLVANE_BF_ROUND(l, r, 15);
    TOLVANE_BF_ROUND(r, l, 14);
    TOLVANE_BF_ROUND(l, r, 13);
    TOLVANE_BF_ROUND(r, l, 12);
    TOLVANE_BF_ROUND(l, r, 11);
    TOLVANE_BF_ROUND(r, l, 10);
    TOLVANE_BF_ROUND(l, r, 9);
    TOLVANE_BF_ROUND(r, l, 8);
    TOLVANE_BF_ROUND(l, r, 7);
    TOLVANE_BF_ROUND(r, l, 6);
    TOLVANE_BF_ROUND(l, r, 5);
    TOLVANE_BF_ROUND(r, l, 4);
    TOLVANE_BF_ROUND(l, r, 3);
    TOLVANE_BF_ROUND(r, l, 2);
    TOLVANE_BF_ROUND(l, r, 1);
    left = r ^ p_[0];
    right = l;
}

#undef TOLVANE_BF_ROUND
#undef TOLVANE_BF_F

void TBlowCore::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t left = LoadBe(in);
    std::uint32_t right = LoadBe(in + 4);
    EncryptHalves(left, right);
    StoreBe(left, out);
    StoreBe(right, out + 4);
}

void TBlowCore::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t left = LoadBe(in);
    std::uint32_t right = LoadBe(in + 4);
    DecryptHalves(left, right);
    StoreBe(left, out);
    StoreBe(right, out + 4);
}

// ---- TBlowfish ----

TBlowfish::TBlowfish() : core_(std::make_unique<TBlowCore>()) {}

TBlowfish::~TBlowfish() {
    SecureZero(register_.data(), register_.size());
}

void TBlowfish::SetKey(std::string_view key) {
    core_->SetKey(key);
    keySet_ = true;
}

void TBlowfish::SetIV(const IV& iv) {
    register_ = iv;
    ivSet_ = true;
}

void TBlowfish::CheckReady() const {
    if (!keySet_) throw KeyError(kBlowfishKeyNotSetError);
    if (cipherMode_ != TCipherMode::ECB && !ivSet_) throw KeyError(kBlowfishIvNotSetError);
}

// CBC xors the register in before encrypting; CFB and OFB encrypt the register as a keystream. CBC
// and CFB then keep the cipher block as the next register, while OFB's register never depends on
// the data.
void TBlowfish::EncryptInPlace(std::uint8_t* block) {
    switch (cipherMode_) {
        case TCipherMode::ECB:
            core_->EncryptBlock(block, block);
            break;
        case TCipherMode::CBC:
            XorBlock(block, register_.data());
            core_->EncryptBlock(block, block);
            std::memcpy(register_.data(), block, kBlock);
            break;
        case TCipherMode::CFB:
            core_->EncryptBlock(register_.data(), register_.data());
            XorBlock(block, register_.data());
            std::memcpy(register_.data(), block, kBlock);
            break;
        case TCipherMode::OFB:
            core_->EncryptBlock(register_.data(), register_.data());
            XorBlock(block, register_.data());
            break;
    }
}

void TBlowfish::DecryptInPlace(std::uint8_t* block) {
    // The cipher block is copied first because decryption overwrites it in place, and CBC and CFB
    // need it as the next register; CFB and OFB call EncryptBlock because they regenerate the
    // keystream.
    std::uint8_t cipher[kBlock];
    std::memcpy(cipher, block, kBlock);
    switch (cipherMode_) {
        case TCipherMode::ECB:
            core_->DecryptBlock(block, block);
            break;
        case TCipherMode::CBC:
            core_->DecryptBlock(block, block);
            XorBlock(block, register_.data());
            std::memcpy(register_.data(), cipher, kBlock);
            break;
        case TCipherMode::CFB:
            core_->EncryptBlock(register_.data(), register_.data());
            XorBlock(block, register_.data());
            std::memcpy(register_.data(), cipher, kBlock);
            break;
        case TCipherMode::OFB:
            core_->EncryptBlock(register_.data(), register_.data());
            XorBlock(block, register_.data());
            break;
    }
}

std::string TBlowfish::EncryptString(std::string_view plain) {
    CheckReady();
    if (plain.empty()) return {};
    // The padding is always 1 to 8 bytes: a 5-byte text gets 3, and an 8-byte text gets a full
    // extra block of 8.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    // Sized once: growing it would release a buffer that still holds the plain text.
    std::string bytes;
    bytes.reserve(plain.size() + pad);
    bytes.append(plain);
    bytes.append(pad, char(pad));
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlock) {
        EncryptInPlace(data + offset);
    }
    // smNormal returns raw cipher bytes, which may contain any byte value, including zero.
    if (stringMode_ == TStringMode::smNormal) return bytes;
    return ToBase64(bytes);
}

std::string TBlowfish::DecryptString(std::string_view input) {
    CheckReady();
    if (input.empty()) return {};
    std::string bytes =
        stringMode_ == TStringMode::smEncode ? FromBase64(input) : std::string(input);
    // A ragged tail cannot be a cipher block; refusing it keeps every block
    // access inside the buffer.
    if (bytes.size() < kBlock || bytes.size() % kBlock != 0) {
        throw InputError(kBlowfishTooShortError);
    }
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlock) {
        DecryptInPlace(data + offset);
    }
    // The last byte is read as the pad count: a value of 1 to 8 drops that many bytes, and any
    // other value drops one. The dropped bytes are zeroed before the erase so they do not linger
    // past the string's size.
    const std::size_t pad = std::uint8_t(bytes.back());
    const std::size_t drop = (pad >= 1 && pad <= kBlock) ? pad : 1;
    SecureZero(bytes.data() + bytes.size() - drop, drop);
    bytes.erase(bytes.size() - drop);
    return bytes;
}

// Bits are taken most significant first, six at a time; a leftover tail is filled with zeros. One
// byte 0xFF gives 63 ('z') and then 48 ('k'), so "zk"; eight bytes give eleven characters. Only
// the low count bits are read, so the bits that shift out of the top do no harm.
std::string TBlowfish::ToBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 8 + 5) / 6);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : bytes) {
        bits = (bits << 8) | std::uint8_t(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += kBase64Alphabet[(bits >> count) & 0x3F];
        }
    }
    if (count > 0) text += kBase64Alphabet[(bits << (6 - count)) & 0x3F];
    return text;
}

// The whole text is validated first, so nothing is decoded from bad input. Eleven characters carry
// 66 bits, which give eight bytes with two bits dropped.
std::string TBlowfish::FromBase64(std::string_view text) {
    for (char c : text) {
        if (kBase64Decode[static_cast<unsigned char>(c)] == kNotBase64) {
            throw ConvertError(kBlowfishBase64Error);
        }
    }
    std::string bytes;
    bytes.reserve(text.size() * 6 / 8);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        bits = (bits << 6) | kBase64Decode[static_cast<unsigned char>(c)];
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += char((bits >> count) & 0xFF);
        }
    }
    return bytes;  // fewer than eight bits left over are dropped
}

}  // namespace tolvane
