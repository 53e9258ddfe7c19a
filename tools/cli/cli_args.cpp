/*
 * Splits a command's words in one pass into positional words, options with a value, and flags. An
 * unknown option, or a value option with no word after it, throws UsageError at construction.
 * After that the accessors only look up what was stored. Need and RequireOption turn a missing
 * word or option into a UsageError.
 */
#include "cli_args.h"

namespace tolvane::cli {

Args::Args(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
           const std::set<std::string>& flagOptions) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A bare "--" and any word not starting with "--", "-x" included, count as positional.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            positional_.push_back(word);
        } else if (valueOptions.count(word)) {
            if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
            // The next word is taken as the value whatever it looks like, even "--show". If an
            // option is repeated, the last value wins.
            options_[word] = words[++i];
        } else if (flagOptions.count(word)) {
            flags_.insert(word);
        } else {
            throw UsageError("unknown option " + word);
        }
    }
}

const std::string& Args::Need(std::size_t index, const char* what) const {
    if (index >= positional_.size()) throw UsageError(std::string("missing ") + what);
    return positional_[index];
}

std::optional<std::string> Args::Option(const std::string& name) const {
    auto it = options_.find(name);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

std::string Args::RequireOption(const std::string& name) const {
    auto value = Option(name);
    if (!value) throw UsageError("missing " + name);
    return *value;
}

}  // namespace tolvane::cli
