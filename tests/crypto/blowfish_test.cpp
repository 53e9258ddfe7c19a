// Blowfish: published block vectors, the string layer's padding and Base64
// form, the chaining modes, and the error texts the user gets to see.

#include "crypto/blowfish.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crypto/crypto_error.h"
#include "crypto_test_support.h"

namespace tolvane {
namespace {

using test::Bytes;
using test::FromHex;
using test::HexField;
using test::ToHex;

// Runs one 8-byte block through the bare cipher core, with no padding, chaining or Base64, so the
// string layer can be checked against it; callers pass exactly one whole block.
std::string CoreEncrypt(const TBlowCore& core, const std::string& block) {
    std::string out(8, '\0');
    core.EncryptBlock(Bytes(block), reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

// The inverse of CoreEncrypt, used to check that the core undoes its own published ciphertext.
std::string CoreDecrypt(const TBlowCore& core, const std::string& block) {
    std::string out(8, '\0');
    core.DecryptBlock(Bytes(block), reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

// Runs fn and expects it to throw exactly Error with exactly this text.
template <typename Error>
void ExpectError(const std::function<void()>& fn, const char* text) {
    try {
        fn();
        // Reaching this line means fn returned normally, which is itself the failure.
        ADD_FAILURE() << "no error, expected: " << text;
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), text);
    } catch (const std::exception& error) {
        // An exception of another std::exception type is reported here; one not derived from
        // std::exception escapes ExpectError.
        ADD_FAILURE() << "wrong error type: " << error.what();
    }
}

TEST(BlowfishBlock, PublishedVectors) {
    const QJsonObject root = test::LoadVectors("blowfish.json");
    // The ECB records and the set_key records are merged so one loop checks both with the same
    // encrypt and decrypt pair.
    QJsonArray records = root["ecb"].toArray();
    // Variable key lengths 1..24, including the 1..3-byte keys.
    for (const auto& record : root["set_key"].toObject()["vectors"].toArray()) {
        records.append(record);
    }
    // LoadVectors returns an empty object when the file cannot be read, which would leave no
    // records and let the loop pass on nothing; this count guards against that.
    ASSERT_GT(records.size(), 50);
    for (const auto& entry : records) {
        const QJsonObject record = entry.toObject();
        const std::string key = HexField(record["key"]);
        SCOPED_TRACE(ToHex(key));
        TBlowCore core;
        core.SetKey(key);
        const std::string plain = HexField(record["plain"]);
        const std::string cipher = HexField(record["cipher"]);
        EXPECT_EQ(ToHex(CoreEncrypt(core, plain)), ToHex(cipher));
        EXPECT_EQ(ToHex(CoreDecrypt(core, cipher)), ToHex(plain));
    }
}

TEST(BlowfishBase64, ExamplesAndAlphabet) {
    // Worked example: "abc" is 0x61 0x62 0x63, whose bits split into the 6-bit values 24, 22, 9
    // and 35, written as M, K, 7 and X; there are no trailing pad characters.
    EXPECT_EQ(TBlowfish::ToBase64("abc"), "MK7X");
    EXPECT_EQ(TBlowfish::ToBase64(""), "");
    EXPECT_EQ(TBlowfish::ToBase64("a"), "ME");  // 011000 01(0000)
    EXPECT_EQ(TBlowfish::ToBase64("ab"), "MK6");
    // The values 0, 1, 2 and 3 come out as '+', '-', '0' and '1', and 63 as 'z', so this alphabet
    // differs from the usual Base64 one.
    EXPECT_EQ(TBlowfish::ToBase64(std::string("\x00\x10\x83", 3)), "+-01");
    EXPECT_EQ(TBlowfish::ToBase64("\xFF\xFF\xFF"), "zzzz");
    EXPECT_EQ(TBlowfish::FromBase64("MK7X"), "abc");

    std::string all;
    for (int v = 0; v < 256; ++v) all += char(v);
    // 254, 255 and 256 bytes leave 2, 0 and 1 bytes after the last group of three, so every tail
    // length is covered.
    for (std::size_t n : {254u, 255u, 256u}) {
        SCOPED_TRACE(n);
        const std::string text = TBlowfish::ToBase64(all.substr(0, n));
        // The length is 8n/6 rounded up, with no padding: 256 bytes give 2053 / 6 = 342
        // characters.
        EXPECT_EQ(text.size(), (n * 8 + 5) / 6);
        EXPECT_EQ(text.find_first_of("=/\r\n"), std::string::npos);
        EXPECT_EQ(TBlowfish::FromBase64(text), all.substr(0, n));
    }
}

TEST(BlowfishBase64, ForeignCharacterIsAConversionError) {
    // Each text is refused by the decoder: '/' and '=' are outside this alphabet, and so are a
    // space, an embedded NUL and a non-ASCII byte.
    const std::vector<std::string> texts = {"MK7/", "MK7X=", "MK 7X", std::string("MK\0X", 4),
                                            "MK\xC3X"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectError<ConvertError>([&] { TBlowfish::FromBase64(text); }, kBlowfishBase64Error);
    }
}

TEST(BlowfishKey, LengthLimits) {
    TBlowfish engine;
    // 0 is too short, and 57 and 200 are past the 56-byte maximum; each refusal leaves the engine
    // unkeyed, as the next check shows.
    for (std::size_t length : {0u, 57u, 200u}) {
        SCOPED_TRACE(length);
        ExpectError<KeyError>([&] { engine.SetKey(std::string(length, 'k')); },
                              kBlowfishKeyLengthError);
    }
    EXPECT_FALSE(engine.KeySet());
    // The two ends of the accepted range, 1 and 56 bytes.
    for (std::size_t length : {1u, 56u}) {
        SCOPED_TRACE(length);
        EXPECT_NO_THROW(engine.SetKey(std::string(length, 'k')));
    }
    EXPECT_TRUE(engine.KeySet());
}

TEST(BlowfishKey, RefusedKeyKeepsThePreviousOne) {
    TBlowfish engine;
    engine.SetKey("first key");
    const std::string before = engine.EncryptString("value");
    EXPECT_THROW(engine.SetKey(std::string(57, 'x')), KeyError);
    // ECB with no IV is deterministic, so an equal result shows that the old key schedule is still
    // in force after the refused key.
    EXPECT_EQ(engine.EncryptString("value"), before);
}

TEST(BlowfishKey, StringOperationsNeedAKeyAndOutsideEcbAnIv) {
    TBlowfish engine;
    ExpectError<KeyError>([&] { engine.EncryptString("x"); }, kBlowfishKeyNotSetError);
    ExpectError<KeyError>([&] { engine.DecryptString("MK7X"); }, kBlowfishKeyNotSetError);
    // Even the empty string needs a key, although once keyed it encrypts to an empty string.
    ExpectError<KeyError>([&] { engine.EncryptString(""); }, kBlowfishKeyNotSetError);
    engine.SetKey("key");
    // CBC is selected without SetIV, so both directions must refuse for lack of an IV, after the
    // key check has passed.
    engine.SetCipherMode(TCipherMode::CBC);
    ExpectError<KeyError>([&] { engine.EncryptString("x"); }, kBlowfishIvNotSetError);
    ExpectError<KeyError>([&] { engine.DecryptString("MK7X"); }, kBlowfishIvNotSetError);
}

// One keyed engine; the string layer is checked against the core on the
// padded bytes.
class BlowfishString : public testing::Test {
protected:
    // The engine and the core share a key, so the engine's ECB output can be rebuilt block by
    // block from the core.
    void SetUp() override {
        engine_.SetKey(key_);
        core_.SetKey(key_);
    }
    // Encrypts each 8-byte block with the core and joins them; callers pass a length that is a
    // multiple of 8.
    std::string EcbBlocks(const std::string& bytes) {
        std::string out;
        for (std::size_t at = 0; at < bytes.size(); at += 8) {
            out += CoreEncrypt(core_, bytes.substr(at, 8));
        }
        return out;
    }

    const std::string key_ = "a key of some length";
    TBlowfish engine_;
    TBlowCore core_;
};

TEST_F(BlowfishString, DefaultsAreEcbAndBase64) {
    EXPECT_EQ(engine_.CipherMode(), TCipherMode::ECB);
    EXPECT_EQ(engine_.StringMode(), TStringMode::smEncode);
}

TEST_F(BlowfishString, PaddedEcbBlocksInBase64) {
    const struct {
        std::size_t length;
        std::size_t cipherBytes;
        std::size_t textChars;
    } cases[] = {{1, 8, 11}, {7, 8, 11}, {8, 16, 22}, {9, 16, 22}, {16, 24, 32}, {50, 56, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string plain(c.length, char('A' + c.length));
        // Each pad byte holds the pad count: 9 bytes get 7 bytes of value 7, and 8 bytes get a
        // whole block of 8s.
        const std::size_t pad = 8 - c.length % 8;
        const std::string padded = plain + std::string(pad, char(pad));

        engine_.SetStringMode(TStringMode::smNormal);
        const std::string cipher = engine_.EncryptString(plain);
        EXPECT_EQ(cipher.size(), c.cipherBytes);
        EXPECT_EQ(ToHex(cipher), ToHex(EcbBlocks(padded)));
        EXPECT_EQ(engine_.DecryptString(cipher), plain);

        engine_.SetStringMode(TStringMode::smEncode);
        const std::string text = engine_.EncryptString(plain);
        EXPECT_EQ(text.size(), c.textChars);
        // smEncode yields exactly the Base64 form of the raw smNormal output.
        EXPECT_EQ(text, TBlowfish::ToBase64(cipher));
        EXPECT_EQ(engine_.DecryptString(text), plain);
    }
}

TEST_F(BlowfishString, EmptyStaysEmpty) {
    for (TStringMode mode : {TStringMode::smEncode, TStringMode::smNormal}) {
        engine_.SetStringMode(mode);
        EXPECT_EQ(engine_.EncryptString(""), "");
        EXPECT_EQ(engine_.DecryptString(""), "");
    }
}

// A last byte of 1..8 removes that many bytes; any other value removes one.
TEST_F(BlowfishString, PaddingByteRules) {
    engine_.SetStringMode(TStringMode::smNormal);
    const struct {
        unsigned char last;
        std::size_t length;
    } cases[] = {{0, 15}, {1, 15}, {3, 13}, {8, 8}, {9, 15}, {255, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.last));
        std::string plain(16, 'p');
        plain.back() = char(c.last);
        EXPECT_EQ(engine_.DecryptString(EcbBlocks(plain)), plain.substr(0, c.length));
    }
}

TEST_F(BlowfishString, InputThatIsNotWholeBlocksIsTooShort) {
    // Base64 texts of 10 and 13 characters decode to 7 and 9 bytes.
    const std::string valid = engine_.EncryptString("sixteen byte val");  // 24 bytes, 32 chars
    // 1 and 2 characters decode to 0 and 1 bytes, and 31 characters to 23 bytes; even the
    // zero-byte case is an error, because only empty input yields an empty result.
    for (std::size_t chars : {1u, 2u, 10u, 13u, 31u}) {
        SCOPED_TRACE(chars);
        ExpectError<InputError>([&] { engine_.DecryptString(valid.substr(0, chars)); },
                                kBlowfishTooShortError);
    }
    engine_.SetStringMode(TStringMode::smNormal);
    // None of these lengths is a multiple of the 8-byte block.
    for (std::size_t bytes : {1u, 7u, 9u, 15u, 23u}) {
        SCOPED_TRACE(bytes);
        ExpectError<InputError>([&] { engine_.DecryptString(std::string(bytes, 'c')); },
                                kBlowfishTooShortError);
    }
}

// Published mode test data: key 0123456789ABCDEFF0E1D2C3B4A59687, IV
// FEDCBA9876543210, on the first three whole blocks of "7654321 Now is the time for ".
TEST_F(BlowfishString, ModesMatchPublishedChainingData) {
    const std::string key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    // This is 24 bytes, so padding adds a full fourth block; only the first 24 cipher bytes are
    // compared with the published data.
    const std::string plain = "7654321 Now is the time ";
    const TBlowfish::IV iv = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    const struct {
        TCipherMode mode;
        const char* cipher;
    } cases[] = {
        {TCipherMode::CBC, "6B77B4D63006DEE605B156E27403979358DEB9E7154616D9"},
        {TCipherMode::CFB, "E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200"},
        {TCipherMode::OFB, "E73214A2822139CA62B343CC5B65587310DD908D0C241B22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TBlowfish engine;
        engine.SetKey(key);
        engine.SetCipherMode(c.mode);
        engine.SetStringMode(TStringMode::smNormal);
        engine.SetIV(iv);
        const std::string cipher = engine.EncryptString(plain);
        ASSERT_EQ(cipher.size(), 32u);
        EXPECT_EQ(ToHex(cipher.substr(0, 24)), c.cipher);

        // The register carries over between strings: the same value encrypts
        // differently next time, and decryption starts again from the IV.
        EXPECT_NE(engine.EncryptString(plain), cipher);
        // The register moved on over two encryptions, so the IV must be reloaded before decrypting
        // the first ciphertext.
        engine.SetIV(iv);
        EXPECT_EQ(engine.DecryptString(cipher), plain);
    }
}

}  // namespace
}  // namespace tolvane
