#pragma once
// The one place that overwrites secrets before they are released. Every text
// that held a master password, a decrypted value, an identifier or a record
// field goes through here, so an audit has a single helper to read.

#include <cstddef>
#include <string>
#include <vector>

namespace tolvane {

// Overwrites the text with '0' characters of its own length; the length stays.
void WipeText(std::string& text);

// Overwrites the text's whole buffer, capacity included, then empties the
// text and gives its buffer back.
void WipeAndClear(std::string& text);

// Wipes and empties every element, then the list itself.
void WipeAndClear(std::vector<std::string>& lines);

// Zeroes raw memory in a way the optimiser may not drop.
void SecureZero(void* data, std::size_t size);

}  // namespace tolvane
