#pragma once
// Finding a record's block in the lines by its stored identifier. The
// identifier line is looked up ignoring letter case; the block markers around
// it are compared exactly. A layout that does not hold together raises
// TolvaneError("Data File Error") instead of yielding a wrong block.

#include <string_view>

namespace tolvane {

class LineStore;

// Index of the begin line of the block that holds "GroupID=" + id (kind
// "Group") or "PasswordID=" + id (any other kind); -1 when no record of that
// kind holds the identifier.
int FindBlockBegin(const LineStore& lines, std::string_view id, std::string_view kind);

// Index of the end line of the same block; the block must exist.
int FindBlockEnd(const LineStore& lines, std::string_view id, std::string_view kind);

// Both ends of the block; first is -1 when the record is not found.
struct BlockRange {
    int first = -1;
    int last = -1;
};
BlockRange FindBlock(const LineStore& lines, std::string_view id, std::string_view kind);

// Raises TolvaneError("Data File Error"), the failure of every broken layout.
[[noreturn]] void RaiseDataFileError();

}  // namespace tolvane
