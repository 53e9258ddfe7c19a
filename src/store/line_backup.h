#pragma once
// A copy of every line of the LineStore, taken before a long change
// (re-encryption, import, migration) so that a failure can put the data back
// as it was. The copy is wiped when it is no longer needed.

#include <string>
#include <vector>

namespace tolvane {

class LineStore;
class RecordStore;

class LineBackup {
public:
    LineBackup() = default;
    ~LineBackup() { Discard(); }
    LineBackup(const LineBackup&) = delete;
    LineBackup& operator=(const LineBackup&) = delete;

    void Take(const LineStore& lines);
    bool Taken() const { return taken_; }

    // Puts the copy back into lines (using it up), writes them as the data file
    // and reads the counters again. Never throws: returns what went wrong, or
    // an empty text when the data file and the counters are restored.
    std::string Restore(LineStore& lines, RecordStore& records);

    // Overwrites the copy with '0' characters and releases it.
    void Discard();

private:
    std::vector<std::string> lines_;
    bool taken_ = false;
};

// The sentence added to a rollback's message when the restored lines could not
// be written: the data is restored in memory, but the file still holds the
// partial change until the next save.
std::string RestoreFailureNote(const std::string& failure);

}  // namespace tolvane
