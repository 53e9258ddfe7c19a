// The wipe helper: texts are overwritten with '0' before they are emptied.

#include "crypto/secure_wipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(SecureWipe, TextsAreOverwrittenThenEmptied) {
    std::string text = "master password";
    WipeText(text);
    EXPECT_EQ(text, std::string(15, '0'));

    std::string longText(500, 's');
    WipeAndClear(longText);
    EXPECT_TRUE(longText.empty());
    EXPECT_EQ(longText.capacity(), std::string().capacity()) << "heap buffer kept";

    std::vector<std::string> lines = {"one", std::string(300, 'x')};
    WipeAndClear(lines);
    EXPECT_TRUE(lines.empty());

    unsigned char raw[5] = {1, 2, 3, 4, 5};
    SecureZero(raw, sizeof raw);
    for (unsigned char b : raw) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace tolvane
