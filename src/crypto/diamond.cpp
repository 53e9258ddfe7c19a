#include "crypto/diamond.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "crypto/secure_wipe.h"

namespace tolvane {

namespace {

constexpr std::size_t kBlock = TDiamond::kBlockSize;
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320;

// Stands in for an empty key; no stored data depends on its value, since an
// empty master password is never accepted.
constexpr char kEmptyKeySubstitute[] = {'\x5A'};

// Reflected CRC-32 table, built once at compile time and shared by all engines.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        std::uint32_t c = v;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ kCrcPolynomial : c >> 1;
        table[v] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

inline std::uint32_t CrcUpdate(std::uint32_t crc, std::uint8_t byte) {
    return (crc >> 8) ^ kCrcTable[(crc ^ byte) & 0xFF];
}

constexpr char kAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz~#%&*+-";
static_assert(sizeof kAlphabet == 65);
constexpr char kTextEnd = '.';
constexpr std::uint8_t kUnknownDigit = 128;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kUnknownDigit;
    for (std::uint8_t v = 0; v < 64; ++v) table[static_cast<unsigned char>(kAlphabet[v])] = v;
    return table;
}
constexpr auto kDecodeTable = MakeDecodeTable();

// A block as one 128-bit number in two 64-bit halves, byte i at bits
// 8i..8i+7, so that a round works on registers instead of byte arrays.
struct Block128 {
    std::uint64_t low;
    std::uint64_t high;
};

inline Block128 Load128(const std::uint8_t* bytes) {
    Block128 value{0, 0};
#pragma GCC unroll 8
    for (int i = 7; i >= 0; --i) {
        value.low = (value.low << 8) | bytes[i];
        value.high = (value.high << 8) | bytes[8 + i];
    }
    return value;
}

inline void Store128(Block128 value, std::uint8_t* bytes) {
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        bytes[i] = std::uint8_t(value.low >> (8 * i));
        bytes[8 + i] = std::uint8_t(value.high >> (8 * i));
    }
}

// Byte i of the block through box i of one round (the 16 boxes of a round lie
// one after another, 256 entries each).
inline Block128 Substitute(const std::uint8_t* roundBoxes, Block128 value) {
    Block128 result{0, 0};
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        const int shift = 8 * i;
        result.low |= std::uint64_t(roundBoxes[i * 256 + ((value.low >> shift) & 0xFF)]) << shift;
        result.high |= std::uint64_t(roundBoxes[(8 + i) * 256 + ((value.high >> shift) & 0xFF)])
                       << shift;
    }
    return result;
}

// The permutation moves bit k of every byte k byte positions along the block:
// keep bit k of each byte, rotate the block by k bytes, combine the eight.
// Forward: output byte i takes bit k from input byte (i + k) mod 16; inverse:
// from (i - k) mod 16.
template <bool kInverse>
inline Block128 Permute(Block128 y) {
    constexpr std::uint64_t kBitZeroOfEveryByte = 0x0101010101010101ull;
    Block128 z{y.low & kBitZeroOfEveryByte, y.high & kBitZeroOfEveryByte};
#pragma GCC unroll 7
    for (int k = 1; k < 8; ++k) {
        const std::uint64_t mask = kBitZeroOfEveryByte << k;
        const std::uint64_t low = y.low & mask;
        const std::uint64_t high = y.high & mask;
        const int shift = 8 * k;
        if (kInverse) {
            z.low |= (low << shift) | (high >> (64 - shift));
            z.high |= (high << shift) | (low >> (64 - shift));
        } else {
            z.low |= (low >> shift) | (high << (64 - shift));
            z.high |= (high >> shift) | (low << (64 - shift));
        }
    }
    return z;
}

inline void XorBlock(std::uint8_t* target, const std::uint8_t* other) {
    for (std::size_t i = 0; i < kBlock; ++i) target[i] ^= other[i];
}

}  // namespace

// Draws the box entries from a CRC-32 register fed with the key bytes, each
// passed through the box generated just before; after every pass over the key
// the two low bytes of its length are fed as well.
class TDiamond::BoxGenerator {
public:
    explicit BoxGenerator(std::string_view key)
        : key_(reinterpret_cast<const std::uint8_t*>(key.data())), length_(key.size()) {}
    ~BoxGenerator() { SecureZero(&register_, sizeof register_); }

    // Fills box with a permutation of 0..255: value n goes to the rand(n)-th
    // still unfilled position. unfilled holds the unfilled positions in order, so
    // taking one is a short memmove rather than a walk over the filled ones.
    void MakeBox(std::uint8_t* box) {
        std::uint8_t unfilled[256];
        for (int v = 0; v < 256; ++v) unfilled[v] = std::uint8_t(v);
        for (unsigned n = 256; n-- > 0;) {
            const unsigned pos = Rand(n);
            box[unfilled[pos]] = std::uint8_t(n);
            std::memmove(unfilled + pos, unfilled + pos + 1, n - pos);
        }
        previous_ = box;
    }

private:
    // A number in 0..max by rejection sampling; after 97 tries an overshoot
    // is folded back so the loop ends quickly.
    unsigned Rand(unsigned max) {
        if (max == 0) return 0;
        unsigned mask = 0;
        for (unsigned v = max; v > 0; v >>= 1) mask = mask * 2 + 1;
        unsigned count = 0;
        unsigned value;
        do {
            std::uint8_t b = key_[position_];
            if (previous_) b = previous_[b];
            register_ = CrcUpdate(register_, b);
            if (++position_ == length_) {
                position_ = 0;
                register_ = CrcUpdate(register_, std::uint8_t(length_ & 0xFF));
                register_ = CrcUpdate(register_, std::uint8_t((length_ >> 8) & 0xFF));
            }
            value = register_ & mask;
            if (++count > 97 && value > max) value -= max;
        } while (value > max);
        return value;
    }

    const std::uint8_t* key_;
    std::size_t length_;
    std::size_t position_ = 0;
    std::uint32_t register_ = 0xFFFFFFFF;
    const std::uint8_t* previous_ = nullptr;
};

TDiamond::TDiamond(int rounds)
    : rounds_(rounds), boxes_(rounds > 0 ? Index(rounds, 0) : 0), inverse_(boxes_.size()) {
    if (rounds < 1) throw std::invalid_argument("TDiamond: at least one round is needed");
}

TDiamond::~TDiamond() {
    SecureZero(boxes_.data(), boxes_.size());
    SecureZero(inverse_.data(), inverse_.size());
    WipeAndClear(key_);
}

void TDiamond::SetKey(std::string_view key) {
    LockedString stored(key);
    WipeAndClear(key_);
    key_ = std::move(stored);

    const std::string_view schedule =
        key_.empty() ? std::string_view(kEmptyKeySubstitute, 1) : std::string_view(key_);
    BoxGenerator generator(schedule);
    for (int r = 0; r < rounds_; ++r) {
        for (int j = 0; j < int(kBlock); ++j) generator.MakeBox(Box(r, j));
    }
    for (int r = 0; r < rounds_; ++r) {
        for (int j = 0; j < int(kBlock); ++j) {
            const std::uint8_t* box = Box(r, j);
            std::uint8_t* inverse = &inverse_[Index(r, j)];
            for (int v = 0; v < 256; ++v) inverse[box[v]] = std::uint8_t(v);
        }
    }
}

void TDiamond::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    Block128 y = Substitute(RoundBoxes(false, 0), Load128(in));
    for (int step = 1; step < rounds_; ++step) {
        y = Substitute(RoundBoxes(false, step), Permute<false>(y));
    }
    Store128(y, out);
}

void TDiamond::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    Block128 y = Substitute(RoundBoxes(true, 0), Load128(in));
    for (int step = 1; step < rounds_; ++step) {
        y = Substitute(RoundBoxes(true, step), Permute<true>(y));
    }
    Store128(y, out);
}

template <bool kInverseA, bool kInverseB>
void TDiamond::RunTwoBlocks(const std::uint8_t* inA, std::uint8_t* outA, const std::uint8_t* inB,
                            std::uint8_t* outB) const {
    Block128 a = Substitute(RoundBoxes(kInverseA, 0), Load128(inA));
    Block128 b = Substitute(RoundBoxes(kInverseB, 0), Load128(inB));
    for (int step = 1; step < rounds_; ++step) {
        a = Substitute(RoundBoxes(kInverseA, step), Permute<kInverseA>(a));
        b = Substitute(RoundBoxes(kInverseB, step), Permute<kInverseB>(b));
    }
    Store128(a, outA);
    Store128(b, outB);
}

std::string TDiamond::EncryptString(std::string_view plain) const {
    const std::size_t pad = kBlock - plain.size() % kBlock;
    const std::size_t padded = plain.size() + pad;
    const auto paddedByte = [&](std::size_t i) -> std::uint8_t {
        return i < plain.size() ? std::uint8_t(plain[i]) : std::uint8_t(pad);
    };

    // Header: CRC-32 register (no final inversion) and byte sum of the padded value.
    std::uint32_t crc = 0xFFFFFFFF;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < padded; ++i) {
        crc = CrcUpdate(crc, paddedByte(i));
        sum += paddedByte(i);
    }
    std::uint8_t header[kBlock] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = std::uint8_t(crc >> (8 * i));
        header[4 + i] = std::uint8_t(sum >> (8 * i));
    }

    std::string out(padded + kBlock, '\0');
    auto* cipher = reinterpret_cast<std::uint8_t*>(out.data());
    EncryptBlock(header, cipher);
    std::uint8_t chain[kBlock];
    EncryptBlock(cipher, chain);

    std::uint8_t block[kBlock];
    for (std::size_t offset = 0; offset < padded; offset += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) block[i] = paddedByte(offset + i);
        XorBlock(block, chain);
        std::uint8_t* target = cipher + kBlock + offset;
        EncryptBlock(block, target);
        std::memcpy(chain, target, kBlock);
    }
    SecureZero(block, sizeof block);
    SecureZero(header, sizeof header);
    SecureZero(&crc, sizeof crc);
    SecureZero(&sum, sizeof sum);
    return out;
}

std::string TDiamond::DecryptString(std::string_view cipher) const {
    if (cipher.size() < 2 * kBlock || cipher.size() % kBlock != 0) return {};
    const auto* in = reinterpret_cast<const std::uint8_t*>(cipher.data());
    std::string plain(cipher.size() - kBlock, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(plain.data());
    const std::size_t blocks = plain.size() / kBlock;
    const std::uint8_t* body = in + kBlock;

    // Every block op here is independent of the others (the chaining is only
    // XOR afterwards), so they run two at a time: the header's encryption
    // with the first block, then the rest in pairs.
    std::uint8_t chain[kBlock];
    RunTwoBlocks<false, true>(in, chain, body, out);
    std::size_t next = 1;
    for (; next + 1 < blocks; next += 2) {
        RunTwoBlocks<true, true>(body + next * kBlock, out + next * kBlock,
                                 body + (next + 1) * kBlock, out + (next + 1) * kBlock);
    }
    if (next < blocks) DecryptBlock(body + next * kBlock, out + next * kBlock);

    // Plain block i is its decryption XOR the cipher block before it (the
    // encrypted header for the first).
    XorBlock(out, chain);
    for (std::size_t i = 1; i < blocks; ++i) XorBlock(out + i * kBlock, body + (i - 1) * kBlock);
    SecureZero(chain, sizeof chain);

    const std::size_t pad = std::uint8_t(plain.back());
    if (pad < 1 || pad > kBlock) {
        WipeAndClear(plain);
        return {};
    }
    SecureZero(plain.data() + plain.size() - pad, pad);
    plain.resize(plain.size() - pad);
    return plain;
}

std::string TDiamond::ToText(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4 + 1);
    const auto byteAt = [&](std::size_t i) { return std::uint8_t(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned high = 0;
        for (std::size_t k = 0; k < count; ++k) high |= (byteAt(i + k) & 0xC0u) >> (2 * (k + 1));
        text += kAlphabet[high];
        for (std::size_t k = 0; k < count; ++k) text += kAlphabet[byteAt(i + k) & 0x3F];
    }
    text += kTextEnd;
    return text;
}

std::string TDiamond::FromText(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    unsigned high = 0;
    std::size_t index = 0;
    for (char c : text) {
        if (c == kTextEnd) break;
        const unsigned value = kDecodeTable[static_cast<unsigned char>(c)];
        const std::size_t k = index++ % 4;
        if (k == 0) {
            high = value;
        } else {
            bytes += char(((high << (2 * k)) & 0xC0u) | value);
        }
    }
    return bytes;
}

}  // namespace tolvane
