#pragma once
// Small argument reader shared by the tolvane-cli commands: positional words and
// "--name value" options, with a usage error for anything it does not know.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane::cli {

// Thrown for a malformed command line; main prints it with the usage hint.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Args {
public:
    // valueOptions take a value ("--cipher NAME"); flagOptions stand alone ("--show").
    Args(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
         const std::set<std::string>& flagOptions = {});

    const std::vector<std::string>& Positional() const { return positional_; }
    // The n-th positional word, or a UsageError naming what is missing.
    const std::string& Need(std::size_t index, const char* what) const;
    std::optional<std::string> Option(const std::string& name) const;
    std::string RequireOption(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags_.count(name) > 0; }

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
    std::set<std::string> flags_;
};

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // engine or I/O error
inline constexpr int kExitRefused = 2;  // missing, unreadable or damaged input; usage
inline constexpr int kExitWrongPassword = 3;

}  // namespace tolvane::cli
