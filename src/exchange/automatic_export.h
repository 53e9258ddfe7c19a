#pragma once
// The automatic export at the end of a session that changed data: a whole-store
// encrypted export (ExportAll) to the path the options name, optionally with
// the date and time in the file name so that each export gets a file of its own.
// The main window's session clean-up calls RunAutomaticExport.

#include <QString>

#include "platform/clock.h"

namespace tolvane {

class OptionsFile;
class Session;
struct OperationSeams;

struct AutomaticExportSettings {
    bool enabled = false;         // AutoExport
    QString path;                 // AutoExportPath; the data file's path when the key is missing
    bool appendDateTime = false;  // AutoExportAppend
};

AutomaticExportSettings ReadAutomaticExportSettings(const OptionsFile& options,
                                                    const QString& dataFilePath);

// The path with " yyyy-mm-dd hh-nn-ss am/pm" (12-hour clock) put between the
// file name and its extension: "/backup/pw.txt" at 14:05:09 on 7 March 2025
// gives "/backup/pw 2025-03-07 02-05-09 pm.txt".
QString DatedExportPath(const QString& path, const DateTimeParts& now);

// Why a path cannot take the automatic export, in the order the checks run:
// no file name, a folder that does not exist (or has no folder above it, as
// with a relative path of one folder and a file name), or the data file's own
// path while no date and time is appended (exact, case-sensitive).
enum class ExportPathFault { None, NoFileName, BadFolder, IsDataFile };

ExportPathFault CheckAutomaticExportPath(const QString& path, bool appendDateTime,
                                         const QString& dataFilePath);

// Exports when the settings ask for it, the session changed data and a user is
// signed on. A path without a file name, in a folder that does not exist, or
// equal to the data file's own path (without the date and time) is refused
// with a message titled "Tolvane"; export failures are reported by the export.
// Returns true when an export was written.
bool RunAutomaticExport(Session& session, const AutomaticExportSettings& settings,
                        const OperationSeams& seams);

// The same with the settings read from the options file, as the session
// clean-up at close calls it.
bool RunAutomaticExport(Session& session, const OptionsFile& options, const OperationSeams& seams);

}  // namespace tolvane
