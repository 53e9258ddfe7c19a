/*
 * Guards each save of the data file by comparing the FileIdentity remembered at the last read or
 * write with the file now on disk. Save runs the comparison only while no conflict is recorded.
 * The first mismatch records whether the file vanished and picks a conflict path from the clock.
 * From then on every Save writes the conflict file and throws the message built by
 * ConflictMessage, until Remember or Forget clears the state. When there is no conflict, the
 * identity returned by LineStore::SaveDataFile becomes the one remembered.
 */
#include "store/data_file_guard.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/error_message.h"
#include "store/line_store.h"
#include "store/path_text.h"

namespace tolvane {
namespace {

// An empty writeFailure means the conflict file was written; any other text is the error from that
// write and goes into the message.
std::string ConflictMessage(const QString& dataFile, const QString& conflictFile, bool removed,
                            const std::string& writeFailure) {
    std::string text = QuotedPath(dataFile) +
                       (removed ? " was removed or renamed" : " was changed") +
                       " by another program since Tolvane read it. ";
    if (writeFailure.empty()) {
        text += "Your changes were saved to " + QuotedPath(conflictFile) + "; ";
    } else {
        text += "Your changes could not be saved to " + QuotedPath(conflictFile) + " either (" +
                writeFailure + ") and are kept only while Tolvane runs; ";
    }
    text += QuotedPath(dataFile) + (removed ? " was not created again." : " was left as it is.");
    return text;
}

}  // namespace

// For "pw.dat" at 2026-12-12 18:30:05 this yields "pw (conflict 2026-12-12 18-30-05).dat", then
// "pw (conflict 2026-12-12 18-30-05 2).dat" if that is taken; a file without a suffix gets no
// trailing dot.
QString ConflictFilePath(const QString& path, const DateTimeParts& now) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    const QString stem =
        info.dir().filePath(info.completeBaseName() + " (conflict " + QString::fromLatin1(stamp));
    QString candidate = stem + ")" + suffix;
    // QFileInfo::exists follows links and is false for a dangling link, so isSymLink is checked as
    // well and such a link also counts as a taken name.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n) {
        candidate = stem + " " + QString::number(n) + ")" + suffix;
    }
    return candidate;
}

void DataFileGuard::Remember(const FileIdentity& identity) {
    // Forget clears removed_ and conflictPath_, so remembering a new identity also ends any
    // conflict.
    Forget();
    known_ = identity;
}

void DataFileGuard::Forget() {
    known_.reset();
    removed_ = false;
    conflictPath_.clear();
}

void DataFileGuard::Save(const LineStore& lines, const QString& path, const Clock& clock) {
    // Runs only while no conflict path is set, so a recorded conflict is never re-checked and
    // keeps its path; with nothing remembered, the file is written unchecked.
    if (conflictPath_.isEmpty() && known_ && !IsStillSameFile(*known_, path)) {
        removed_ = !StatFile(path).exists;
        conflictPath_ = ConflictFilePath(path, clock.NowLocal());
    }
    // SaveToConflictFile always throws, so the data file is written and remembered only when there
    // is no conflict.
    if (!conflictPath_.isEmpty()) SaveToConflictFile(lines, path);
    known_ = lines.SaveDataFile(path);
}

void DataFileGuard::SaveToConflictFile(const LineStore& lines, const QString& path) {
    std::string failure;
    try {
        lines.SaveDataFile(conflictPath_);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Throws even when the conflict file was written, so the caller sees a failed save either way.
    throw TolvaneError(ConflictMessage(path, conflictPath_, removed_, failure));
}

}  // namespace tolvane
