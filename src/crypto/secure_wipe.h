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

// Overwrites count characters with '0', for texts of other string types.
void WipeCharacters(char* data, std::size_t count);
void WipeCharacters(char16_t* data, std::size_t count);

// WipeAndClear for texts kept with another allocator, such as locked memory.
template <typename Allocator>
void WipeAndClear(std::basic_string<char, std::char_traits<char>, Allocator>& text) {
    WipeCharacters(text.data(), text.size());
    std::basic_string<char, std::char_traits<char>, Allocator>(text.get_allocator()).swap(text);
}

}  // namespace tolvane
