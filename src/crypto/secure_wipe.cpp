#include "crypto/secure_wipe.h"

#include <cstring>

namespace tolvane {

namespace {

// Tells the optimiser that the bytes just written may be read, so the store
// before a release is not removed as dead.
inline void KeepWritten(void* data) {
#if defined(__GNUC__) || defined(__clang__)
    asm volatile("" : : "r"(data) : "memory");
#else
    volatile unsigned char* sink = static_cast<volatile unsigned char*>(data);
    (void)*sink;
#endif
}

void Fill(void* data, unsigned char value, std::size_t size) {
    if (size == 0) return;
    std::memset(data, value, size);
    KeepWritten(data);
}

}  // namespace

void WipeText(std::string& text) {
    WipeCharacters(text.data(), text.size());
}

void WipeAndClear(std::string& text) {
    // The whole buffer, not just the text: one that shrank, or that received
    // another text's buffer in a move, still holds old bytes past its end.
    text.resize(text.capacity());
    WipeText(text);
    std::string().swap(text);  // clear() alone keeps the heap buffer
}

void WipeAndClear(std::vector<std::string>& lines) {
    for (auto& line : lines) WipeAndClear(line);
    std::vector<std::string>().swap(lines);
}

void SecureZero(void* data, std::size_t size) {
    Fill(data, 0, size);
}

void WipeCharacters(char* data, std::size_t count) {
    Fill(data, '0', count);
}

void WipeCharacters(char16_t* data, std::size_t count) {
    if (count == 0) return;
    for (std::size_t i = 0; i < count; ++i) data[i] = u'0';
    KeepWritten(data);
}

}  // namespace tolvane
