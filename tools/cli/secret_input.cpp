/*
 * Reads a master password line from standard input, prompting on standard error and hiding typing
 * when input is a terminal. EchoOff saves the terminal settings, clears ECHO and restores them
 * when destroyed, so echo returns even if the read throws.
 */
#include "secret_input.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "cli_args.h"

namespace tolvane::cli {
namespace {

// Switches terminal echo off for its lifetime.
class EchoOff {
public:
    // If tcgetattr fails, active_ stays false and the settings are never touched.
    EchoOff() : active_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!active_) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_;
};

}  // namespace

std::string ReadSecretLine(const char* prompt) {
    std::string line;
    const bool terminal = isatty(STDIN_FILENO) != 0;
    if (terminal) {
        std::cerr << prompt << std::flush;
        EchoOff echoOff;
        if (!std::getline(std::cin, line)) throw UsageError("no password given on standard input");
        // Echo is off, so the user's Enter showed nothing and this newline stands in for it.
        std::cerr << "\n";
    } else if (!std::getline(std::cin, line)) {
        throw UsageError("no password given on standard input");
    }
    // Strips a trailing carriage return so "pw\r\n" gives the same password as "pw\n".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace tolvane::cli
