// Diamond2: published block vectors, the key schedule against a literal
// model, the chained string layer, and the engine's text form.

#include "crypto/diamond.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crypto_test_support.h"

namespace tolvane {
namespace {

using test::Bytes;
using test::FromHex;
using test::HexField;
using test::ToHex;

// Runs one 16-byte block through the engine's block primitive, with no header, padding or
// chaining.
std::string EncryptBlock(const TDiamond& engine, const std::string& block) {
    std::string out(16, '\0');
    engine.EncryptBlock(Bytes(block), reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

// The inverse block primitive, used to check that the published ciphertext comes back to the plain
// block.
std::string DecryptBlock(const TDiamond& engine, const std::string& block) {
    std::string out(16, '\0');
    engine.DecryptBlock(Bytes(block), reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

// XORs b into a copy of a byte by byte; b must be at least as long as a, and here both are 16-byte
// blocks.
std::string Xor(std::string a, const std::string& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] ^= b[i];
    return a;
}

TEST(DiamondBlock, PublishedVectorsForEveryRoundCount) {
    const QJsonArray vectors = test::LoadVectors("diamond2.json")["vectors"].toArray();
    // An unreadable vector file yields an empty array, so this stops the test from passing on
    // nothing.
    ASSERT_FALSE(vectors.isEmpty());
    for (const auto& entry : vectors) {
        const QJsonObject record = entry.toObject();
        const int rounds = record["rounds"].toInt();
        const std::string key = HexField(record["key"]);
        SCOPED_TRACE(testing::Message() << "rounds " << rounds << " key " << ToHex(key));
        // FromHex drops an odd trailing digit, so comparing with key_size catches a malformed key
        // field before it is used.
        ASSERT_EQ(key.size(), std::size_t(record["key_size"].toInt()));
        TDiamond engine(rounds);
        engine.SetKey(key);
        const std::string plain = HexField(record["plain"]);
        const std::string cipher = HexField(record["cipher"]);
        EXPECT_EQ(ToHex(EncryptBlock(engine, plain)), ToHex(cipher));
        EXPECT_EQ(ToHex(DecryptBlock(engine, cipher)), ToHex(plain));
    }
}

// The key schedule written as literally as it is described: a fresh CRC per
// bit, and a walk over the filled entries to find each free position.
class ReferenceSchedule {
public:
    // Builds rounds × 16 boxes, each a permutation of 0..255 drawn from the key stream.
    ReferenceSchedule(std::string key, int rounds) : key_(std::move(key)) {
        if (key_.empty()) ADD_FAILURE() << "the model needs a non-empty key";
        boxes_.resize(std::size_t(rounds) * 16);
        for (auto& box : boxes_) {
            std::array<bool, 256> filled{};
            // Values are placed from 255 down. At value n, n+1 slots are still free, and Rand(n)
            // picks one of them counted from the lowest, so 0 always takes the last free slot.
            for (int n = 255; n >= 0; --n) {
                const unsigned pos = Rand(unsigned(n));
                unsigned q = 0;
                while (filled[q]) ++q;
                // Skips pos further free slots; for the first box's value 255 nothing is filled
                // yet, so the value lands at index pos itself.
                for (unsigned m = 0; m < pos; ++m) {
                    ++q;
                    while (filled[q]) ++q;
                }
                box[q] = std::uint8_t(n);
                filled[q] = true;
            }
            // The next box's key bytes are passed through this finished box inside Rand; the first
            // box uses the raw key.
            previous_ = &box;
        }
    }

    // Substitutes each byte through its first-round box. Each later round first gathers bit k of
    // z[i] from y[(i+k)%16], so z[0] takes bit 0 of y[0] through bit 7 of y[7], and then
    // substitutes through that round's boxes.
    std::string Encrypt(const std::string& block) const {
        std::array<std::uint8_t, 16> y{};
        for (int i = 0; i < 16; ++i) y[i] = boxes_[i][std::uint8_t(block[i])];
        for (std::size_t r = 1; r < boxes_.size() / 16; ++r) {
            std::array<std::uint8_t, 16> z{};
            for (int i = 0; i < 16; ++i) {
                for (int k = 0; k < 8; ++k) z[i] |= y[(i + k) % 16] & (1 << k);
            }
            for (int i = 0; i < 16; ++i) y[i] = boxes_[r * 16 + i][z[i]];
        }
        return std::string(y.begin(), y.end());
    }

private:
    // One byte of a reflected CRC-32 with polynomial 0xEDB88320, with no final inversion, because
    // the register is kept running across calls.
    static std::uint32_t Crc(std::uint32_t crc, std::uint8_t byte) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
        return crc;
    }

    // Returns a value in 0..max. The mask is the smallest run of one-bits covering max, so max 5
    // gives 7 and max 200 gives 255, and draws above max are retried.
    unsigned Rand(unsigned max) {
        if (max == 0) return 0;
        unsigned mask = 0;
        for (unsigned v = max; v > 0; v >>= 1) mask = mask * 2 + 1;
        unsigned count = 0, value = 0;
        do {
            // Each draw feeds one key byte into the CRC. The key position and the register carry
            // over between calls and between boxes.
            std::uint8_t b = std::uint8_t(key_[p_]);
            if (previous_) b = (*previous_)[b];
            reg_ = Crc(reg_, b);
            // After each full pass over the key, its length is fed low byte first; a 256-byte key
            // feeds 0 and then 1.
            if (++p_ == key_.size()) {
                p_ = 0;
                reg_ = Crc(reg_, std::uint8_t(key_.size() & 0xFF));
                reg_ = Crc(reg_, std::uint8_t((key_.size() >> 8) & 0xFF));
            }
            value = reg_ & mask;
            // After 97 draws, a value above max has max taken off. Because the mask is below
            // 2·max, the result is under max and the loop ends: for max 200, a draw of 250 becomes
            // 50.
            if (++count > 97 && value > max) value -= max;
        } while (value > max);
        return value;
    }

    std::string key_;
    std::size_t p_ = 0;
    std::uint32_t reg_ = 0xFFFFFFFF;
    const std::array<std::uint8_t, 256>* previous_ = nullptr;
    std::vector<std::array<std::uint8_t, 256>> boxes_;
};

// Long keys are where the two length bytes matter (256 and up feed a non-zero
// high byte); the published vectors stop at 32 bytes.
TEST(DiamondKeySchedule, MatchesLiteralModelForShortAndLongKeys) {
    std::string pattern;
    // The bytes run i·31+7 modulo 256, so long keys do not repeat within 256 bytes.
    for (int i = 0; i < 700; ++i) pattern += char(i * 31 + 7);
    const std::string block = FromHex("00112233445566778899AABBCCDDEEFF");
    // 255, 256 and 257 straddle the point where the high length byte turns non-zero, and 511 and
    // 700 take it further.
    for (std::size_t length : {1u, 2u, 17u, 255u, 256u, 257u, 511u, 700u}) {
        SCOPED_TRACE(length);
        const std::string key = pattern.substr(0, length);
        TDiamond engine;
        engine.SetKey(key);
        EXPECT_EQ(ToHex(EncryptBlock(engine, block)),
                  ToHex(ReferenceSchedule(key, TDiamond::kDefaultRounds).Encrypt(block)));
    }
}

TEST(DiamondKeySchedule, KeyIsKeptAsGivenAndEmptyKeyIsUsable) {
    TDiamond engine;
    EXPECT_EQ(engine.Rounds(), 10);
    // The engine accepts an empty key, which the model refuses, so this is checked only by a round
    // trip.
    engine.SetKey("");
    EXPECT_EQ(engine.Key(), "");
    const std::string value = "value under an empty key";
    EXPECT_EQ(engine.DecryptString(engine.EncryptString(value)), value);

    // A key with an embedded NUL is kept whole, all three bytes.
    engine.SetKey(std::string("k\0y", 3));
    EXPECT_EQ(engine.Key(), std::string("k\0y", 3));
}

// A fixture keyed once: the string layer is checked against the block
// primitives, so the header and chaining rules are pinned down exactly.
class DiamondString : public testing::Test {
protected:
    // One engine runs the key schedule once for the whole suite. The tests share it, so its string
    // calls must leave no state behind, which LengthsAndRoundTrip checks by encrypting twice.
    static void SetUpTestSuite() {
        engine_ = new TDiamond();
        engine_->SetKey("correct horse battery staple");
    }
    static void TearDownTestSuite() { delete engine_; }

    // Encrypts raw plain blocks (no padding) in the engine's chained layout.
    static std::string Chain(const std::string& header, const std::string& blocks) {
        std::string out = header;
        std::string v = EncryptBlock(*engine_, header);
        for (std::size_t at = 0; at < blocks.size(); at += 16) {
            v = EncryptBlock(*engine_, Xor(blocks.substr(at, 16), v));
            out += v;
        }
        return out;
    }

    static TDiamond* engine_;
};
TDiamond* DiamondString::engine_ = nullptr;

TEST_F(DiamondString, LengthsAndRoundTrip) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        SCOPED_TRACE(n);
        std::string plain;
        for (std::size_t i = 0; i < n; ++i) plain += char(i * 13 + 1);
        const std::string cipher = engine_->EncryptString(plain);
        // One header block is added, and padding always adds 1 to 16 bytes: 0 or 15 bytes give 32,
        // and 16 bytes give 48.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 2));
        EXPECT_EQ(engine_->DecryptString(cipher), plain);
        EXPECT_EQ(engine_->EncryptString(plain), cipher) << "not deterministic";
    }
}

TEST_F(DiamondString, LayoutIsHeaderThenChainedPaddedBlocks) {
    for (std::size_t n : {0u, 5u, 16u, 20u}) {
        SCOPED_TRACE(n);
        std::string plain;
        for (std::size_t i = 0; i < n; ++i) plain += char(0xF0 + i);
        const std::size_t pad = 16 - n % 16;
        const std::string padded = plain + std::string(pad, char(pad));

        // The header holds a CRC-32 of the padded plain text with no final inversion, then the
        // byte sum, both little-endian, and zeros after that.
        std::uint32_t crc = 0xFFFFFFFF;
        std::uint32_t sum = 0;
        for (char c : padded) {
            crc ^= std::uint8_t(c);
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
            sum += std::uint8_t(c);
        }
        std::string header(16, '\0');
        for (int i = 0; i < 4; ++i) {
            header[i] = char(crc >> (8 * i));
            header[4 + i] = char(sum >> (8 * i));
        }
        // The first stored block is the encrypted header, so chaining starts from that block
        // encrypted a second time.
        const std::string expected = Chain(EncryptBlock(*engine_, header), padded);
        EXPECT_EQ(ToHex(engine_->EncryptString(plain)), ToHex(expected));
    }
}

// The last plain byte alone decides the padding; other pad bytes and the
// header are not checked.
TEST_F(DiamondString, PaddingByteRules) {
    const std::string header = FromHex("0102030405060708090A0B0C0D0E0F10");
    const struct {
        unsigned char last;
        std::size_t length;  // of the result; 0 for an empty (refused) result
    } cases[] = {{0, 0}, {1, 31}, {7, 25}, {16, 16}, {17, 0}, {255, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.last));
        std::string blocks(32, 'q');
        blocks.back() = char(c.last);
        const std::string result = engine_->DecryptString(Chain(header, blocks));
        EXPECT_EQ(result.size(), c.length);
        if (c.length > 0) {
            EXPECT_EQ(result, blocks.substr(0, c.length));
        }
    }
}

TEST_F(DiamondString, RefusesShortAndRaggedInput) {
    // 20 bytes pad to 32, plus the header block, which makes 48.
    const std::string valid = engine_->EncryptString("twenty bytes of text");  // 48 bytes
    // Anything under two blocks, or not a multiple of 16, decrypts to an empty string instead of
    // throwing.
    for (std::size_t length : {0u, 1u, 16u, 31u, 33u, 40u, 47u}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(engine_->DecryptString(valid.substr(0, length)), "");
    }
    EXPECT_EQ(engine_->DecryptString(valid + "x"), "");
}

TEST(DiamondText, ExamplesAndLengths) {
    // Three bytes become four characters, and '.' ends the text.
    EXPECT_EQ(TDiamond::ToText("abc"), "Pbcd.");
    EXPECT_EQ(TDiamond::ToText(""), ".");
    EXPECT_EQ(TDiamond::FromText("Pbcd."), "abc");
    EXPECT_EQ(TDiamond::FromText("."), "");
    EXPECT_EQ(TDiamond::FromText("Pbcd.Pbcd"), "abc") << "text after the dot is ignored";
    EXPECT_EQ(TDiamond::FromText("Pbcd"), "abc") << "the dot may be missing";

    // 32 and 48 cipher bytes: an empty or 15-byte value, and a 16-byte value.
    EXPECT_EQ(TDiamond::ToText(std::string(32, '\x7F')).size(), 44u);
    // 48 bytes are 16 groups of three, which makes 64 characters plus the dot.
    EXPECT_EQ(TDiamond::ToText(std::string(48, '\x80')).size(), 65u);
}

TEST(DiamondText, EveryByteRoundTripsInEveryTailLength) {
    std::string all;
    for (int v = 0; v < 256; ++v) all += char(v);
    // 253, 254 and 255 bytes end in a group of one, two and three bytes.
    const struct {
        std::size_t bytes;
        std::size_t chars;
    } cases[] = {{253, 84 * 4 + 2 + 1}, {254, 84 * 4 + 3 + 1}, {255, 85 * 4 + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Taking the top bytes keeps 255 in every case, so the highest byte value is always
        // encoded.
        const std::string bytes = all.substr(256 - c.bytes);
        const std::string text = TDiamond::ToText(bytes);
        EXPECT_EQ(text.size(), c.chars);
        EXPECT_EQ(text.find('.'), text.size() - 1);
        // The alphabet avoids easily confused characters such as 0, 1, I, O and l, and the text
        // never holds padding or line breaks.
        EXPECT_EQ(text.find_first_of("01IOl=\r\n"), std::string::npos);
        EXPECT_EQ(TDiamond::FromText(text), bytes);
    }
}

// Characters outside the alphabet are read as the value 128 rather than refused.
TEST(DiamondText, ForeignCharactersReadAs128) {
    // 'P' carries the high bits 01 for the first byte; '!' adds 128.
    EXPECT_EQ(TDiamond::FromText("P!cd."),
              "\xC0"
              "bc");
    // With the foreign character in the lead position, all three bytes of the group differ from
    // "abc"; in the data position above, only the first byte did.
    EXPECT_EQ(TDiamond::FromText("!bcd."), std::string("\x21\x22\x23", 3));
}

}  // namespace
}  // namespace tolvane
