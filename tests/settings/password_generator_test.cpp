/*
 * Checks GeneratePassword, which reads the generator type, case and length index from an
 * OptionsFile on each call and draws characters from a RandomSource. SetGenerator writes the three
 * options and Generate reseeds before each call, so results are fixed for a given seed. The tests
 * pin exact outputs, how the length is computed, how unknown types are handled, which characters
 * each set holds, and that consecutive calls continue one random sequence.
 */
#include "settings/password_generator.h"

#include "settings/options_file.h"
#include "store/random_source.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tolvane {
namespace {

class PasswordGeneratorTest : public ::testing::Test {
protected:
    void SetGenerator(int type, bool mixed_case, int length_index) {
        options_.Write(options::kPasswordGeneratorType, type);
        options_.Write(options::kPasswordGeneratorCase, mixed_case);
        // The stored index, not the length itself: the length is the index plus four.
        options_.Write(options::kPasswordGeneratorLength, length_index);
    }
    std::string Generate(std::uint32_t seed) {
        random_.Seed(seed);
        return GeneratePassword(options_, random_);
    }

    QTemporaryDir dir_;
    // dir_ is declared first, so the folder exists when options_ is given its path.
    OptionsFile options_{dir_.filePath("options.ini")};
    RandomSource random_;
};

// Expected passwords worked out from the draw rule by hand (outside this code):
// seed = seed * 134775813 + 1, Random(k) = (seed * k) >> 32, n = Random(size) + 1.
TEST_F(PasswordGeneratorTest, KnownSequencesForFixedSeeds) {
    struct Case {
        int type;
        bool mixed_case;
        std::uint32_t seed;
        const char* expected;
    };
    const Case cases[] = {
        {0, true, 12345, "32056340"},       {0, true, 0, "00822631"},
        {1, true, 12345, "UPEcgRWE"},       {1, false, 12345, "khcoqilc"},
        {2, true, 987654321, "dPAU9wiB"},   {2, false, 987654321, "me6h5xq6"},
        {3, true, 4000000000u, "/oLOjrww"}, {3, false, 4000000000u, "+t@\\puyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mixed " << c.mixed_case);
        // Index 4 gives 8 characters in each case.
        SetGenerator(c.type, c.mixed_case, 4);
        EXPECT_EQ(Generate(c.seed), c.expected);
    }
}

TEST_F(PasswordGeneratorTest, WithoutOptionsTheResultIsEightDigits) {
    const std::string password = Generate(12345);
    // With no options written, the result equals type 0 at index 4 with the same seed, so those
    // are the defaults.
    EXPECT_EQ(password, "32056340");
}

TEST_F(PasswordGeneratorTest, LengthIsTheStoredIndexPlusFourAsA16BitNumber) {
    struct Case {
        int length_index;
        std::size_t expected_length;
    };
    // The length is the index plus four, taken as a signed 16-bit number, and a negative result
    // gives an empty password. For example, -100 + 4 = -96, so the length is 0.
    const Case cases[] = {
        {0, 4},     {16, 20}, {-3, 1}, {-4, 0}, {-100, 0}, {65532, 0},  // 65536 wraps to 0
        {65533, 1},                                                     // 65537 wraps to 1
        {32764, 0},  // 32768 is negative as a 16-bit number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length_index);
        SetGenerator(0, true, c.length_index);
        EXPECT_EQ(Generate(1).size(), c.expected_length);
    }
}

TEST_F(PasswordGeneratorTest, UnknownTypesActAsDigitsOnly) {
    SetGenerator(0, false, 16);
    const std::string digits = Generate(777);
    for (const int type : {7, -1, 4}) {
        SetGenerator(type, false, 16);
        // The same seed gives the same digits, so an unknown type uses the digit set and the same
        // draws.
        EXPECT_EQ(Generate(777), digits) << "type " << type;
    }
}

// Over many draws each set shows exactly its characters.
TEST_F(PasswordGeneratorTest, EachTypeDrawsFromItsWholeSetOnly) {
    auto all_in = [](char low, char high) {
        std::string set;
        for (char c = low; c <= high; ++c) set += c;
        return set;
    };
    const std::string digits = all_in('0', '9');
    const std::string upper = all_in('A', 'Z');
    const std::string lower = all_in('a', 'z');
    std::string printable = all_in('!', '~');
    std::string printable_no_upper = printable;
    std::erase_if(printable_no_upper, [](char c) { return c >= 'A' && c <= 'Z'; });
    struct Case {
        int type;
        bool mixed_case;
        std::string set;
    };
    const Case cases[] = {
        {0, true, digits},
        {0, false, digits},
        {1, true, upper + lower},
        {1, false, lower},  // each set in code order
        {2, true, digits + upper + lower},
        {2, false, digits + lower},
        {3, true, printable},
        {3, false, printable_no_upper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mixed " << c.mixed_case);
        // Index 16 gives 20 characters, so 300 calls give 6000 draws, enough to reach every
        // character of the largest set.
        SetGenerator(c.type, c.mixed_case, 16);
        random_.Seed(2024);
        std::set<char> seen;
        for (int i = 0; i < 300; ++i) {
            for (const char ch : GeneratePassword(options_, random_)) seen.insert(ch);
        }
        // std::set sorts by character code, so each expected set is written in code order.
        EXPECT_EQ(std::string(seen.begin(), seen.end()), c.set);
    }
}

TEST_F(PasswordGeneratorTest, CallsContinueOneSequenceAndReadTheOptionsEachTime) {
    SetGenerator(2, true, 12);  // 16 characters
    const std::string whole = Generate(31337);

    SetGenerator(2, true, 4);  // 8 characters
    random_.Seed(31337);
    const std::string first = GeneratePassword(options_, random_);
    const std::string second = GeneratePassword(options_, random_);
    // Two 8-character calls after one reseed give the same text as one 16-character call. This
    // shows one draw per character, state carried between calls, and the length read again on each
    // call.
    EXPECT_EQ(first + second, whole);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tolvane
