#pragma once
// Random passwords from the generator options. Nothing is remembered between
// calls: the three options are read afresh each time, so a change in the
// options dialog shows in the very next password, and the draws continue the
// process's one random sequence.

#include <string>

#include "settings/options_keys.h"

namespace tolvane {

class OptionsFile;
class RandomSource;

// PasswordGeneratorType picks the characters (0 digits, 1 letters, 2 digits and
// letters, 3 every printable ASCII character but the space; other values act
// as 0), PasswordGeneratorCase allows upper-case letters, and the length is
// PasswordGeneratorLength + 4 taken as a signed 16-bit number; zero or less
// gives an empty password.
std::string GeneratePassword(const OptionsFile& options, RandomSource& random);

// The three generator options as values, with the options file's defaults.
struct GeneratorChoices {
    int type = options::kPasswordGeneratorType.default_value;
    bool mixedCase = options::kPasswordGeneratorCase.default_value;
    int lengthIndex = options::kPasswordGeneratorLength.default_value;  // the length minus 4
};

GeneratorChoices ReadGeneratorChoices(const OptionsFile& options);
std::string GeneratePassword(const GeneratorChoices& choices, RandomSource& random);

}  // namespace tolvane
