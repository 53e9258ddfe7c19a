#pragma once
// A run of characters in a text shown in a window, for marking it there.

namespace tolvane {

struct TextRange {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

}  // namespace tolvane
