/*
 * Holds a full copy of the lines during a long change. Take replaces any earlier copy. Restore
 * moves the copy back into the LineStore, then runs RecordStore::SaveDataFile and
 * ReadTotalsFromHeader, each caught separately, and returns the first failure text.
 * RestoreFailureNote turns that text into the sentence appended to the rollback message.
 */
#include "store/line_backup.h"

#include <exception>

#include "crypto/secure_wipe.h"
#include "store/line_store.h"
#include "store/record_store.h"

namespace tolvane {

void LineBackup::Take(const LineStore& lines) {
    // The earlier copy is wiped before being replaced.
    Discard();
    lines_ = lines.Lines();
    taken_ = true;
}

std::string LineBackup::Restore(LineStore& lines, RecordStore& records) {
    // Without a taken copy, nothing is restored and the empty text reads as success.
    if (!taken_) return {};
    lines.SetLines(std::move(lines_));
    // The contents now belong to lines; clear leaves lines_ in a known empty state.
    lines_.clear();
    taken_ = false;
    std::string failure;
    // The counters are read even when the write fails: memory is restored either way.
    for (void (RecordStore::*step)() :
         {&RecordStore::SaveDataFile, &RecordStore::ReadTotalsFromHeader}) {
        try {
            (records.*step)();
        } catch (const std::exception& error) {
            // Only the first failure is reported; a later one is dropped.
            if (failure.empty()) failure = error.what();
        } catch (...) {
            if (failure.empty()) failure = "Unknown error";
        }
    }
    return failure;
}

void LineBackup::Discard() {
    WipeAndClear(lines_);
    taken_ = false;
}

std::string RestoreFailureNote(const std::string& failure) {
    // An empty failure gives an empty note, so the caller can append the note unconditionally.
    if (failure.empty()) return {};
    return "\r\n\r\nThe restored password data could not be written to the data file (" + failure +
           "). Tolvane keeps it in memory and saves it again with the next change.";
}

}  // namespace tolvane
