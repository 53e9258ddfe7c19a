#pragma once
// The few JSON pieces tolvane-cli prints: quoted UTF-8 strings and null.

#include <string>
#include <string_view>

namespace tolvane::cli {

// A JSON string literal of UTF-8 text, with quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace tolvane::cli
