// The wipe helper: texts are overwritten with '0' before they are emptied.

#include "crypto/secure_wipe.h"

#include "crypto/locked_memory.h"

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

    char16_t wide[3] = {u'p', u'\u00e9', u'w'};
    WipeCharacters(wide, 3);
    for (char16_t c : wide) EXPECT_EQ(c, u'0');
}

// A text in locked memory is emptied and its block given back, not kept.
TEST(SecureWipe, LockedTextsAreEmptiedAndReleased) {
    const auto blockBytes = [] {
        const LockedMemoryUse use = CurrentLockedMemoryUse();
        return use.lockedBytes + use.unlockedBytes;
    };
    const std::size_t before = blockBytes();
    LockedString key(100, 'k');
    EXPECT_GT(blockBytes(), before);
    WipeAndClear(key);
    EXPECT_TRUE(key.empty());
    EXPECT_EQ(blockBytes(), before);
}

}  // namespace
}  // namespace tolvane
