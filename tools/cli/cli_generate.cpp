// tolvane-cli generate: one random password from the generator's choices.

#include <iostream>
#include <string>

#include "cli_args.h"
#include "cli_commands.h"
#include "platform/clock.h"
#include "settings/password_generator.h"
#include "store/random_source.h"

namespace tolvane::cli {
namespace {

// Returns fallback when the option is absent. Otherwise the whole text must be a number from low
// to high. "8x" leaves characters unused, and a non-number or a value too large makes stoi throw;
// either one gives a UsageError.
int IntegerOption(const Args& args, const std::string& name, int fallback, int low, int high) {
    const auto text = args.Option(name);
    if (!text) return fallback;
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(*text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text->size() || value < low || value > high) {
        throw UsageError(name + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    }
    return value;
}

}  // namespace

int RunGenerate(const Words& words) {
    const Args args(words, {"--type", "--mixed-case", "--length"});
    GeneratorChoices choices;
    choices.type = IntegerOption(args, "--type", choices.type, 0, 3);
    choices.mixedCase = IntegerOption(args, "--mixed-case", choices.mixedCase ? 1 : 0, 0, 1) == 1;
    // Length is given as 4 to 20 but stored as an index from 0, so --length 8 gives lengthIndex 4
    // and the default index 4 stands for length 8.
    choices.lengthIndex = IntegerOption(args, "--length", choices.lengthIndex + 4, 4, 20) - 4;
    RandomSource random;
    // The generator is seeded from the current time of day before the single password is drawn.
    random.SeedFromTimeOfDay(SystemClock().NowUtc());
    std::cout << GeneratePassword(choices, random) << "\n";
    return kExitOk;
}

}  // namespace tolvane::cli
