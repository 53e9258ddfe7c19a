// Damaged stored texts through both decrypt paths. Diamond2 must answer every
// one without an error; Blowfish may only raise its conversion or input error.
// Under the sanitizer build these also catch any read or write out of bounds.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "crypto/crypto_error.h"
#include "crypto/field_cipher.h"

namespace tolvane {
namespace {

// Truncations of valid texts, ragged lengths, foreign characters, binary bytes.
std::vector<std::string> DamagedTexts(FieldCipher& cipher, std::string_view name) {
    std::vector<std::string> texts = {
        "",
        ".",
        "..",
        "2",
        "22",
        "222",
        "2222.",
        "=",
        "/",
        "\r\n",
        std::string(1, '\0'),
        std::string(3, '\xFF'),
        std::string(44, '~'),
        std::string(43, '2') + ".",
        std::string(45, 'z'),
        std::string(1000, '-'),
        "Pbcd.",
        "MK7X",
        "MK7X=",
        std::string("MK7X\0MK7X", 9),
    };
    for (const std::string value :
         {"", "a", "exactly 16 bytes", "a longer value of 33 bytes here!"}) {
        const std::string text = cipher.EncryptFieldSecond(value, name);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) texts.push_back(text.substr(0, cut));
        texts.push_back(text + text);
        texts.push_back(text + "x");
        std::string flipped = text;
        if (!flipped.empty()) flipped[flipped.size() / 2] ^= 0x01;
        texts.push_back(flipped);
    }
    std::mt19937 random(20240615);
    for (int i = 0; i < 300; ++i) {
        std::string bytes(random() % 120, '\0');
        for (char& c : bytes) c = char(random());
        texts.push_back(bytes);
    }
    return texts;
}

TEST(DamagedInput, DiamondNeverThrows) {
    FieldCipher cipher;
    cipher.SetSecondKey(kDiamond2, "key");
    for (const auto& text : DamagedTexts(cipher, kDiamond2)) {
        for (bool textForm : {true, false}) {
            EXPECT_NO_THROW(cipher.DecryptFieldSecond(text, kDiamond2, textForm))
                << "text of " << text.size() << " bytes";
        }
    }
}

TEST(DamagedInput, BlowfishRaisesOnlyItsOwnErrors) {
    FieldCipher cipher;
    cipher.SetSecondKey(kBlowfish, "key");
    for (const auto& text : DamagedTexts(cipher, kBlowfish)) {
        for (bool textForm : {true, false}) {
            try {
                const std::string plain = cipher.DecryptFieldSecond(text, kBlowfish, textForm);
                EXPECT_LT(plain.size(), std::max<std::size_t>(text.size(), 1));
            } catch (const InputError&) {
            } catch (const ConvertError&) {
            } catch (const std::exception& error) {
                ADD_FAILURE() << "unexpected error: " << error.what();
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
