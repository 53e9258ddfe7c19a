#pragma once
// Replacing a whole file so that a crash, a full disk or a refused write never
// leaves it half written: the bytes go to a temporary file in the same folder,
// are flushed to the disk and only then renamed over the old file.

#include <string_view>

class QString;

namespace tolvane {

// Writes bytes as the whole new content of path. An existing file keeps its
// permissions; a new file is readable and writable by its owner only.
// Throws TolvaneError naming the file when anything fails; the old file is
// then left exactly as it was.
void WriteFileAtomically(const QString& path, std::string_view bytes);

}  // namespace tolvane
