#pragma once
// Keeps a save from overwriting a data file that another program changed
// after this session read it (a second computer on a shared folder, a sync
// client). Such a save writes the session's lines to a conflict file beside
// the data file instead, leaves the data file alone and fails with a message
// naming both files, so the change reaches the user as a failed save.
//
// Once a conflict is found, every later save of the session rewrites the
// same conflict file and fails the same way: the user is never told that a
// save succeeded while the data file was not written. Reading the data file
// again (signing on anew) starts afresh.

#include <QString>
#include <optional>

#include "platform/clock.h"
#include "store/file_identity.h"

namespace tolvane {

class LineStore;

class DataFileGuard {
public:
    // The file as this session read or wrote it last; ends any conflict.
    void Remember(const FileIdentity& identity);
    // Nothing is known of the file: the next save writes it unchecked.
    void Forget();

    // Writes lines as the data file at path when it is still the one
    // remembered (or when none is remembered yet), and remembers the result.
    // Otherwise writes them to the conflict file and throws TolvaneError.
    void Save(const LineStore& lines, const QString& path, const Clock& clock);

    // The conflict file of this session; empty while there is none.
    const QString& ConflictPath() const { return conflictPath_; }

private:
    [[noreturn]] void SaveToConflictFile(const LineStore& lines, const QString& path);

    std::optional<FileIdentity> known_;
    bool removed_ = false;
    QString conflictPath_;
};

// "<folder>/<name> (conflict 2026-12-12 18-30-05).<extension>" beside path,
// with " 2", " 3" ... added inside the brackets while that name is taken.
QString ConflictFilePath(const QString& path, const DateTimeParts& now);

}  // namespace tolvane
