// tolvane-cli: the command-line companion of Tolvane. It reads and checks data
// files without the desktop program and exposes the cipher engines for format work.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "cli_args.h"
#include "cli_commands.h"

namespace {

// Lists commands in the order AllCommands yields them, each as its synopsis with the summary
// indented below.
void PrintHelp(std::ostream& out) {
    out << "Usage: tolvane-cli COMMAND [ARGUMENTS]\n\n"
           "The command-line companion of Tolvane. Master passwords are read from the\n"
           "first line of standard input (asked for without echo on a terminal), never\n"
           "from an argument.\n\nCommands:\n";
    for (const auto& command : tolvane::cli::AllCommands()) {
        out << "  " << command.synopsis << "\n      " << command.summary << "\n";
    }
    out << "\nExit codes: 0 success, 1 engine or I/O error, 2 refused input or usage,\n"
           "3 wrong password.\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tolvane::cli;
    // With no command at all, help goes to standard error and the run exits as refused; an
    // explicit help request prints to standard output and succeeds.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" ||
        std::string(argv[1]) == "help") {
        PrintHelp(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? kExitRefused : kExitOk;
    }
    const std::string name = argv[1];
    Words words(argv + 2, argv + argc);
    // Names must match exactly, and the first matching command's return value becomes the exit
    // code; a name matching none falls through to the unknown-command message.
    for (const auto& command : AllCommands()) {
        if (name != command.name) continue;
        try {
            return command.run(words);
        } catch (const UsageError& error) {
            std::cerr << "tolvane-cli " << name << ": " << error.what() << "\nUsage: tolvane-cli "
                      << command.synopsis << "\n";
            return kExitRefused;
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            return kExitFailure;
        }
    }
    std::cerr << "tolvane-cli: unknown command '" << name << "' (see tolvane-cli --help)\n";
    return kExitRefused;
}
