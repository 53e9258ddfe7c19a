#pragma once
// Signing on to a data file named on the command line, shared by the commands
// that read or change one.

#include <QString>
#include <memory>
#include <string>

#include "app/session/session_state.h"
#include "cli_args.h"
#include "platform/clock.h"

namespace tolvane::cli {

// The user name a command works with: --user, or the file name without ".tv".
std::string UserNameFor(const Args& args, const QString& file);

// A signed-on session on FILE with the password read from standard input.
// On failure prints the logon's message on standard error and sets exitCode
// (3 for a wrong password, 2 otherwise); the session is then null.
struct SignedOn {
    std::unique_ptr<SystemClock> clock;
    std::unique_ptr<Session> session;
    int exitCode = kExitOk;
};
SignedOn SignOn(const QString& file, const std::string& userName);

// Prints text (UTF-8) and a line end on standard error.
void PrintError(const QString& text);

}  // namespace tolvane::cli
