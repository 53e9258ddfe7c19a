#pragma once
// Reads master passwords for tolvane-cli: one line of standard input without its
// line ending, or, on a terminal, a prompt with echo switched off.

#include <string>

namespace tolvane::cli {

// Reads the next secret line. Throws UsageError when standard input has ended.
std::string ReadSecretLine(const char* prompt);

}  // namespace tolvane::cli
