/*
 * Computes MD5 as a stream. Init sets the four state words and zeroes the bit count; Update and
 * UpdateText pass bytes through a 64-byte buffer into Transform; Final pads the message, appends
 * its length, writes the 16 digest bytes and wipes the working state. DigestText then renders
 * those bytes as upper-case hex. The calls must come in that order: after Final the state is zero,
 * so further Update calls without a new Init do not continue the same hash.
 */
#include "crypto/md5.h"

#include <algorithm>
#include <cstring>

#include "crypto/secure_wipe.h"

namespace tolvane {

namespace {

// UpdateText feeds long texts in pieces of this size, and the digest is the same as a single
// Update over the whole text.
constexpr std::size_t kTextPiece = 2048;

// In Transform, n stays within 4..23, so neither shift reaches 32.
constexpr std::uint32_t Rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & y) | (~x & z);
}
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & z) | (y & ~z);
}
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x ^ y ^ z;
}
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return y ^ (x | ~z);
}

// One MD5 operation: a becomes b plus a rotated sum of a, the round function of b, c and d, the
// message word and the constant, and all of this arithmetic wraps modulo 2^32.
template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                 std::uint32_t x, int s, std::uint32_t t) {
    a = b + Rotl(a + Fn(b, c, d) + x + t, s);
}

// Message words are little-endian; e.g. the bytes 01 02 03 04 load as 0x04030201.
inline std::uint32_t LoadLe(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

TMD5::~TMD5() {
    SecureZero(state_, sizeof state_);
    SecureZero(count_, sizeof count_);
    SecureZero(buffer_, sizeof buffer_);
    SecureZero(digest_.data(), digest_.size());
}

void TMD5::Init() {
    count_[0] = count_[1] = 0;
    state_[0] = 0x67452301;
    state_[1] = 0xEFCDAB89;
    state_[2] = 0x98BADCFE;
    state_[3] = 0x10325476;
}

void TMD5::Update(const void* bytes, std::size_t length) {
    const auto* input = static_cast<const std::uint8_t*>(bytes);
    // The number of bytes already waiting in buffer_ is the low bit count divided by 8, modulo 64;
    // e.g. after 100 bytes it is 36.
    std::size_t used = (count_[0] >> 3) & 0x3F;
    // The bit count is kept as two 32-bit halves and is added as one 64-bit value, so a carry out
    // of the low half reaches the high half.
    const std::uint64_t bits =
        (std::uint64_t(count_[1]) << 32 | count_[0]) + (std::uint64_t(length) << 3);
    count_[0] = std::uint32_t(bits);
    count_[1] = std::uint32_t(bits >> 32);

    // A partly filled buffer is topped up first and hashed once it is full; if the input cannot
    // fill it, the bytes stay there for the next call.
    if (used > 0) {
        const std::size_t take = std::min(length, 64 - used);
        std::memcpy(buffer_ + used, input, take);
        input += take;
        length -= take;
        used += take;
        if (used < 64) return;
        Transform(buffer_);
    }
    // Whole 64-byte blocks are hashed straight from the input without copying, and a tail of under
    // 64 bytes starts a fresh buffer.
    for (; length >= 64; input += 64, length -= 64) Transform(input);
    if (length > 0) std::memcpy(buffer_, input, length);
}

void TMD5::UpdateText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t piece = std::min(text.size(), kTextPiece);
        Update(text.data(), piece);
        text.remove_prefix(piece);
    }
}

void TMD5::Final() {
    std::uint8_t lengthBytes[8];
    // The length bytes are taken before padding because the padding's own Update call raises
    // count_; they are little-endian, low word first.
    for (int i = 0; i < 8; ++i) lengthBytes[i] = std::uint8_t(count_[i / 4] >> (8 * (i % 4)));
    const std::size_t used = (count_[0] >> 3) & 0x3F;
    // Padding brings the buffered bytes to 56 modulo 64 and always adds at least one byte, e.g.
    // used 55 gives 1, used 56 gives 64 and used 60 gives 60, so the eight length bytes end
    // exactly on a block boundary.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    // This is the 0x80 marker followed by zeros, and only the first padLength bytes of it are fed.
    static constexpr std::uint8_t kPadding[64] = {0x80};
    Update(kPadding, padLength);
    Update(lengthBytes, 8);
    // State words are written low byte first, starting with word 0.
    for (int i = 0; i < 16; ++i) digest_[i] = std::uint8_t(state_[i / 4] >> (8 * (i % 4)));
    SecureZero(state_, sizeof state_);
    SecureZero(count_, sizeof count_);
    SecureZero(buffer_, sizeof buffer_);
}

std::string TMD5::DigestText() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(2 * kDigestSize, '0');
    for (std::size_t i = 0; i < kDigestSize; ++i) {
        // The high nibble comes first, e.g. the byte 0x3A gives "3A".
        text[2 * i] = kHex[digest_[i] >> 4];
        text[2 * i + 1] = kHex[digest_[i] & 0x0F];
    }
    return text;
}

void TMD5::Transform(const std::uint8_t* block) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadLe(block + 4 * i);
    // There are four rounds of 16 steps. The argument order rotates after every step so that a, b,
    // c and d are updated in turn, and each round indexes x in its own order.
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

    Step<F>(a, b, c, d, x[0], 7, 0xD76AA478);
    Step<F>(d, a, b, c, x[1], 12, 0xE8C7B756);
    Step<F>(c, d, a, b, x[2], 17, 0x242070DB);
    Step<F>(b, c, d, a, x[3], 22, 0xC1BDCEEE);
    Step<F>(a, b, c, d, x[4], 7, 0xF57C0FAF);
    Step<F>(d, a, b, c, x[5], 12, 0x4787C62A);
    Step<F>(c, d, a, b, x[6], 17, 0xA8304613);
    Step<F>(b, c, d, a, x[7], 22, 0xFD469501);
    Step<F>(a, b, c, d, x[8], 7, 0x698098D8);
    Step<F>(d, a, b, c, x[9], 12, 0x8B44F7AF);
    Step<F>(c, d, a, b, x[10], 17, 0xFFFF5BB1);
    Step<F>(b, c, d, a, x[11], 22, 0x895CD7BE);
    Step<F>(a, b, c, d, x[12], 7, 0x6B901122);
    Step<F>(d, a, b, c, x[13], 12, 0xFD987193);
    Step<F>(c, d, a, b, x[14], 17, 0xA679438E);
    Step<F>(b, c, d, a, x[15], 22, 0x49B40821);

    Step<G>(a, b, c, d, x[1], 5, 0xF61E2562);
    Step<G>(d, a, b, c, x[6], 9, 0xC040B340);
    Step<G>(c, d, a, b, x[11], 14, 0x265E5A51);
    Step<G>(b, c, d, a, x[0], 20, 0xE9B6C7AA);
    Step<G>(a, b, c, d, x[5], 5, 0xD62F105D);
    Step<G>(d, a, b, c, x[10], 9, 0x02441453);
    Step<G>(c, d, a, b, x[15], 14, 0xD8A1E681);
    Step<G>(b, c, d, a, x[4], 20, 0xE7D3FBC8);
    Step<G>(a, b, c, d, x[9], 5, 0x21E1CDE6);
    Step<G>(d, a, b, c, x[14], 9, 0xC33707D6);
    Step<G>(c, d, a, b, x[3], 14, 0xF4D50D87);
    Step<G>(b, c, d, a, x[8], 20, 0x455A14ED);
    Step<G>(a, b, c, d, x[13], 5, 0xA9E3E905);
    Step<G>(d, a, b, c, x[2], 9, 0xFCEFA3F8);
    Step<G>(c, d, a, b, x[7], 14, 0x676F02D9);
    Step<G>(b, c, d, a, x[12], 20, 0x8D2A4C8A);

    Step<H>(a, b, c, d, x[5], 4, 0xFFFA3942);
    Step<H>(d, a, b, c, x[8], 11, 0x8771F681);
    Step<H>(c, d, a, b, x[11], 16, 0x6D9D6122);
    Step<H>(b, c, d, a, x[14], 23, 0xFDE5380C);
    Step<H>(a, b, c, d, x[1], 4, 0xA4BEEA44);
    Step<H>(d, a, b, c, x[4], 11, 0x4BDECFA9);
    Step<H>(c, d, a, b, x[7], 16, 0xF6BB4B60);
    Step<H>(b, c, d, a, x[10], 23, 0xBEBFBC70);
    Step<H>(a, b, c, d, x[13], 4, 0x289B7EC6);
    Step<H>(d, a, b, c, x[0], 11, 0xEAA127FA);
    Step<H>(c, d, a, b, x[3], 16, 0xD4EF3085);
    Step<H>(b, c, d, a, x[6], 23, 0x04881D05);
    Step<H>(a, b, c, d, x[9], 4, 0xD9D4D039);
    Step<H>(d, a, b, c, x[12], 11, 0xE6DB99E5);
    Step<H>(c, d, a, b, x[15], 16, 0x1FA27CF8);
    Step<H>(b, c, d, a, x[2], 23, 0xC4AC5665);

    Step<I>(a, b, c, d, x[0], 6, 0xF4292244);
    Step<I>(d, a, b, c, x[7], 10, 0x432AFF97);
    Step<I>(c, d, a, b, x[14], 15, 0xAB9423A7);
    Step<I>(b, c, d, a, x[5], 21, 0xFC93A039);
    Step<I>(a, b, c, d, x[12], 6, 0x655B59C3);
    Step<I>(d, a, b, c, x[3], 10, 0x8F0CCC92);
    Step<I>(c, d, a, b, x[10], 15, 0xFFEFF47D);
    Step<I>(b, c, d, a, x[1], 21, 0x85845DD1);
    Step<I>(a, b, c, d, x[8], 6, 0x6FA87E4F);
    Step<I>(d, a, b, c, x[15], 10, 0xFE2CE6E0);
    Step<I>(c, d, a, b, x[6], 15, 0xA3014314);
    Step<I>(b, c, d, a, x[13], 21, 0x4E0811A1);
    Step<I>(a, b, c, d, x[4], 6, 0xF7537E82);
    Step<I>(d, a, b, c, x[11], 10, 0xBD3AF235);
    Step<I>(c, d, a, b, x[2], 15, 0x2AD7D2BB);
    Step<I>(b, c, d, a, x[9], 21, 0xEB86D391);

    // The block's result is added to the previous state rather than replacing it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    SecureZero(x, sizeof x);
}

}  // namespace tolvane
