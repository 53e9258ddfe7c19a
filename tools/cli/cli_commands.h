#pragma once
// The commands of tolvane-cli. Each takes the words after the command name and
// returns the process exit code; messages go to standard output and error.

#include <string>
#include <vector>

namespace tolvane::cli {

using Words = std::vector<std::string>;

struct Command {
    const char* name;
    const char* synopsis;  // one usage line
    const char* summary;   // what it does, for --help
    int (*run)(const Words& words);
};

// Every command the tool knows, in the order --help lists them.
const std::vector<Command>& AllCommands();

}  // namespace tolvane::cli
