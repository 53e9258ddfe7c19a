// FieldCipher: dispatch on the exact cipher name, the two key slots, the
// stored text lengths, and the errors that reach the caller.

#include "crypto/field_cipher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "crypto/blowfish.h"
#include "crypto/crypto_error.h"
#include "crypto/diamond.h"

namespace tolvane {
namespace {

const std::string kPassword = "Master Pa55word";

// Byte i of the value is 0x20 + (i * 37) % 0xDF, so every byte lies in 0x20..0xFE and neighbours
// differ. For example, i = 0 gives 0x20, i = 1 gives 0x45 and i = 6 gives 0xFE.
std::string Value(std::size_t length) {
    std::string value;
    for (std::size_t i = 0; i < length; ++i) value += char(0x20 + (i * 37) % 0xDF);
    return value;
}

// Session slot keyed with the cipher named by the parameter.
class KeyedSession : public testing::TestWithParam<std::string> {
protected:
    // The name is set before the key, and the key is set under the same name. A key set under
    // another cipher's name does not key the slot. ASSERT_TRUE ends the test here if the slot did
    // not take the key.
    void SetUp() override {
        cipher_.SetSessionCipherName(GetParam());
        cipher_.SetSessionKey(GetParam(), kPassword);
        ASSERT_TRUE(cipher_.SessionKeyed());
    }
    bool IsDiamond() const { return GetParam() == kDiamond2; }

    FieldCipher cipher_;
};

TEST_P(KeyedSession, RoundTripInTextAndRawForm) {
    // Includes the empty value and lengths on each side of 8 and 16.
    for (std::size_t n : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 100u}) {
        SCOPED_TRACE(n);
        const std::string value = Value(n);
        const std::string text = cipher_.EncryptField(value);
        EXPECT_EQ(cipher_.DecryptField(text), value);
        EXPECT_EQ(cipher_.EncryptField(value), text) << "equal values give equal texts";
        // Neither '=' nor a line break may appear in the text form. Because the Blowfish text
        // equals ToBase64 of the raw form, that text is Base64 without padding.
        EXPECT_EQ(text.find_first_of("=\r\n"), std::string::npos);

        // Passing false makes both calls use the raw form. The branch below shows that the text
        // form is the raw form put through each engine's own converter.
        const std::string raw = cipher_.EncryptField(value, false);
        EXPECT_EQ(cipher_.DecryptField(raw, false), value);
        if (IsDiamond()) {
            EXPECT_EQ(text, TDiamond::ToText(raw));
        } else {
            EXPECT_EQ(text, TBlowfish::ToBase64(raw));
        }
    }
}

// The Blowfish column implies that the raw form is the next multiple of 8 above the value length,
// and an empty value stays empty. A 1-byte value gives 8 bytes, which is 11 characters. An 8-byte
// value gives 16 bytes, which is 22 characters. A 16-byte value gives 24 bytes, which is 32
// characters. Diamond2 gives 44 characters up to 15 bytes and 65 at 16, always ending in '.'.
TEST_P(KeyedSession, StoredTextLengths) {
    const struct {
        std::size_t value;
        std::size_t diamond;
        std::size_t blowfish;
    } cases[] = {{0, 44, 0}, {1, 44, 11}, {8, 44, 22}, {15, 44, 22}, {16, 65, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = cipher_.EncryptField(Value(c.value));
        EXPECT_EQ(text.size(), IsDiamond() ? c.diamond : c.blowfish);
        if (IsDiamond()) {
            EXPECT_EQ(text.back(), '.');
        }
    }
}

// A known cipher with no key throws KeyError in both directions. An unknown name returns an empty
// text instead, as shown below.
TEST_P(KeyedSession, ClearedSlotRefusesWork) {
    cipher_.ClearSessionKey();
    EXPECT_FALSE(cipher_.SessionKeyed());
    EXPECT_THROW(cipher_.EncryptField("value"), KeyError);
    EXPECT_THROW(cipher_.DecryptField("value"), KeyError);
}

// The second slot is separate: its own key, its own cipher name, and
// clearing it leaves the session slot alone.
TEST_P(KeyedSession, SecondSlotIsIndependent) {
    // Picks the cipher not under test, so the second slot is tried with both names.
    const std::string other = IsDiamond() ? std::string(kBlowfish) : std::string(kDiamond2);
    for (const std::string& name : {GetParam(), other}) {
        SCOPED_TRACE(name);
        cipher_.SetSecondKey(name, "another password");
        const std::string second = cipher_.EncryptFieldSecond("record", name);
        EXPECT_EQ(cipher_.DecryptFieldSecond(second, name), "record");
        if (name == GetParam()) {
            // The same value under the same cipher but a different password must give a different
            // text.
            EXPECT_NE(second, cipher_.EncryptField("record"));
        }
        cipher_.ClearSecondKey(name);
        EXPECT_THROW(cipher_.EncryptFieldSecond("record", name), KeyError);
    }
    // Clearing the second slot for both names must not have touched the session key.
    EXPECT_EQ(cipher_.DecryptField(cipher_.EncryptField("record")), "record");
}

// Setting a keyed slot again replaces its engine; the old key no longer applies.
TEST_P(KeyedSession, SettingAKeyedSlotReplacesTheKey) {
    const std::string before = cipher_.EncryptField("value");
    // Setting the original password again restores the original text. This shows the text depends
    // only on the cipher and the password.
    cipher_.SetSessionKey(GetParam(), "a different password");
    EXPECT_NE(cipher_.EncryptField("value"), before);
    cipher_.SetSessionKey(GetParam(), kPassword);
    EXPECT_EQ(cipher_.EncryptField("value"), before);
}

// Names are compared exactly: a different case or spacing selects no cipher.
TEST_P(KeyedSession, OtherNamesSelectNoCipher) {
    std::string lower = GetParam();
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The names are a lowercase copy, the name with a trailing space, the empty name and "AES".
    // None of these equals either cipher name.
    for (const std::string& name : {lower, GetParam() + " ", std::string(), std::string("AES")}) {
        SCOPED_TRACE(name);
        cipher_.SetSecondKey(name, kPassword);
        // An unknown name yields an empty result rather than an exception, in both slots.
        EXPECT_EQ(cipher_.EncryptFieldSecond("value", name), "");
        EXPECT_EQ(cipher_.DecryptFieldSecond("MK7X", name), "");
        EXPECT_NO_THROW(cipher_.ClearSecondKey(name));

        FieldCipher session;
        session.SetSessionCipherName(name);
        session.SetSessionKey(name, kPassword);
        // SetSessionKey under an unknown name leaves the slot unkeyed.
        EXPECT_FALSE(session.SessionKeyed());
        EXPECT_EQ(session.EncryptField("value"), "");
        EXPECT_EQ(session.DecryptField("MK7X"), "");
        EXPECT_NO_THROW(session.ClearSessionKey());
    }
    // The keyed session slot was never touched.
    EXPECT_EQ(cipher_.DecryptField(cipher_.EncryptField("value")), "value");
}

// Each instance is named after its cipher name.
INSTANTIATE_TEST_SUITE_P(Ciphers, KeyedSession,
                         testing::Values(std::string(kDiamond2), std::string(kBlowfish)),
                         [](const auto& info) { return info.param; });

TEST(FieldCipher, UnkeyedSlotsThrowKeyError) {
    FieldCipher cipher;
    cipher.SetSessionCipherName(kDiamond2);
    EXPECT_FALSE(cipher.SessionKeyed());
    EXPECT_THROW(cipher.EncryptField("x"), KeyError);
    // A second slot that was never keyed throws KeyError, like the session slot.
    EXPECT_THROW(cipher.DecryptFieldSecond("x", kBlowfish), KeyError);
    // A key set for the other cipher does not key this name.
    cipher.SetSessionKey(kBlowfish, kPassword);
    EXPECT_THROW(cipher.EncryptField("x"), KeyError);
}

TEST(FieldCipher, BlowfishKeyLengthRefusedDiamondAcceptsAnyLength) {
    const std::string longPassword(57, 'p');
    FieldCipher cipher;
    cipher.SetSessionCipherName(kBlowfish);
    cipher.SetSessionKey(kBlowfish, kPassword);
    const std::string before = cipher.EncryptField("value");
    try {
        // Blowfish keys are limited to 56 bytes, so 57 bytes must be refused with exactly
        // kBlowfishKeyLengthError.
        cipher.SetSessionKey(kBlowfish, longPassword);
        ADD_FAILURE() << "57-byte Blowfish key accepted";
    } catch (const KeyError& error) {
        EXPECT_STREQ(error.what(), kBlowfishKeyLengthError);
    }
    // The refused call must leave the earlier engine in place, so the old password still gives the
    // same text.
    EXPECT_EQ(cipher.EncryptField("value"), before) << "refused key must leave the slot as it was";
    // An empty Blowfish key is refused as well.
    EXPECT_THROW(cipher.SetSecondKey(kBlowfish, ""), KeyError);

    // The same 57-byte password is accepted by Diamond2.
    cipher.SetSecondKey(kDiamond2, longPassword);
    EXPECT_EQ(cipher.DecryptFieldSecond(cipher.EncryptFieldSecond("value", kDiamond2), kDiamond2),
              "value");
}

TEST(FieldCipher, BlowfishDecryptErrorsReachTheCaller) {
    FieldCipher cipher;
    cipher.SetSessionCipherName(kBlowfish);
    cipher.SetSessionKey(kBlowfish, kPassword);
    // A text that fails conversion raises ConvertError. Text that converts to an unusable byte
    // count raises InputError.
    EXPECT_THROW(cipher.DecryptField("MK7X/"), ConvertError);
    EXPECT_THROW(cipher.DecryptField("MK7X="), ConvertError);
    EXPECT_THROW(cipher.DecryptField("MK7XMK7XMK"), InputError);  // 7 bytes
}

// Wrong keys under Diamond2 give an empty value or other bytes, never an error.
TEST(FieldCipher, DiamondWrongKeyNeverThrows) {
    FieldCipher cipher;
    cipher.SetSessionCipherName(kDiamond2);
    cipher.SetSessionKey(kDiamond2, kPassword);
    const std::vector<std::string> texts = {cipher.EncryptField("secret user name"),
                                            cipher.EncryptField(""), cipher.EncryptField("x")};
    // Tries 20 wrong passwords, each made by appending a number to the right one.
    for (int i = 0; i < 20; ++i) {
        const std::string wrong = kPassword + std::to_string(i);
        SCOPED_TRACE(wrong);
        cipher.SetSecondKey(kDiamond2, wrong);
        for (const auto& text : texts) {
            std::string result;
            // Each decrypt may return an empty value or other bytes, but it must not throw or give
            // back the original value.
            EXPECT_NO_THROW(result = cipher.DecryptFieldSecond(text, kDiamond2));
            EXPECT_NE(result, "secret user name");
        }
    }
}

TEST(MasterPasswordDigest, UpperCaseHexOfMd5) {
    // The empty password gives a fixed, exactly pinned digest.
    EXPECT_EQ(MasterPasswordDigest(""), "D495655882F9D46F63A4F23FEACB0C09");
    // The inputs include spaces and bytes above 0x7F. Each digest must be 32 uppercase hex
    // characters.
    for (const std::string password : {"a", "Password", " spaced ", "\xE9t\xE9"}) {
        SCOPED_TRACE(password);
        const std::string digest = MasterPasswordDigest(password);
        EXPECT_EQ(digest.size(), 32u);
        EXPECT_EQ(digest.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    // Leading whitespace must change the digest.
    EXPECT_NE(MasterPasswordDigest(" Password"), MasterPasswordDigest("Password"))
        << "no trimming inside the digest";
}

}  // namespace
}  // namespace tolvane
