#include "settings/password_generator.h"

#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "store/random_source.h"

#include <cstdint>
#include <string_view>

namespace tolvane {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDigitsLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigitsLowerCase = "0123456789abcdefghijklmnopqrstuvwxyz";
// Codes 33 to 126 in order, and the same without "A".."Z" (codes 65 to 90).
constexpr std::string_view kPrintable =
    "!\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr std::string_view kPrintableNoUpperCase =
    "!\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// The characters to draw from, in the order the draw numbers them.
std::string_view CharacterSet(int type, bool mixed_case) {
    switch (type) {
        case 1:
            return mixed_case ? kDigitsLetters.substr(10) : kDigitsLowerCase.substr(10);
        case 2:
            return mixed_case ? kDigitsLetters : kDigitsLowerCase;
        case 3:
            return mixed_case ? kPrintable : kPrintableNoUpperCase;
        default:
            return kDigits;
    }
}

}  // namespace

GeneratorChoices ReadGeneratorChoices(const OptionsFile& options) {
    return {options.Read(options::kPasswordGeneratorType),
            options.Read(options::kPasswordGeneratorCase),
            options.Read(options::kPasswordGeneratorLength)};
}

std::string GeneratePassword(const OptionsFile& options, RandomSource& random) {
    return GeneratePassword(ReadGeneratorChoices(options), random);
}

std::string GeneratePassword(const GeneratorChoices& choices, RandomSource& random) {
    const int type = choices.type;
    const bool mixed_case = choices.mixedCase;
    // Unsigned arithmetic, then the low 16 bits as a signed number.
    const auto length = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(choices.lengthIndex) + 4u));
    if (length <= 0) return {};

    const std::string_view set = CharacterSet(type, mixed_case);
    std::string password;
    password.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // Draw n = Random(size) + 1 and take the n-th character of the set.
        password += set[random.Random(static_cast<std::uint32_t>(set.size()))];
    }
    return password;
}

}  // namespace tolvane
