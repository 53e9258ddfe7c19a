/*
 * Decides at session clean-up whether to write the automatic export and where. Settings come from
 * the options file, and the path is checked for a file name, a usable folder and a clash with the
 * data file. An optional date-time stamp is then added and ExportAll writes the file. Each failed
 * check shows one error message and returns false without writing anything.
 */
#include "exchange/automatic_export.h"

#include <QFileInfo>
#include <cstdio>

#include "app/session/session_state.h"
#include "exchange/exchange_path.h"
#include "exchange/export.h"
#include "settings/options_file.h"
#include "store/operation_seam.h"

namespace tolvane {
namespace {

constexpr std::string_view kTitle = "Tolvane";
constexpr std::string_view kCheckOptions =
    " Please check the information in the Options dialog box the next time you start Tolvane.";
constexpr std::string_view kInvalidFileName =
    "The automatic export filename is invalid and the export cannot proceed.";
constexpr std::string_view kInvalidPath =
    "The automatic export path is invalid and the export cannot proceed.";
constexpr std::string_view kSameAsDataFile =
    "The automatic export cannot proceed because the export path cannot have the same location "
    "and filename as your password data file.";

void Refuse(const OperationSeams& seams, std::string_view reason) {
    // Every reason gets the same advice to check the Options dialog appended, shown under the
    // title kTitle.
    seams.messages.ShowError(kTitle, std::string(reason) + std::string(kCheckOptions));
}

// The folder exists and has a folder above it (a path made of one folder name
// and a file name has none).
bool IsUsableFolder(const QString& folder) {
    // An empty folder from SplitPath(folder) means the folder has no separator itself, as "backup"
    // from "backup/pw.txt". Such a one-level relative folder is refused even when it exists.
    return !folder.isEmpty() && QFileInfo(folder).isDir() && !SplitPath(folder).folder.isEmpty();
}

}  // namespace

AutomaticExportSettings ReadAutomaticExportSettings(const OptionsFile& options,
                                                    const QString& dataFilePath) {
    AutomaticExportSettings settings;
    settings.enabled = options.Read(options::kAutoExport);
    // A missing AutoExportPath key defaults to the data file's own path, which
    // CheckAutomaticExportPath then refuses unless appendDateTime is set.
    settings.path = options.ReadString(options::kAutoExportPath.name, dataFilePath);
    settings.appendDateTime = options.Read(options::kAutoExportAppend);
    return settings;
}

QString DatedExportPath(const QString& path, const DateTimeParts& now) {
    const PathParts parts = SplitPath(path);
    QString folder = parts.folder;
    // SplitPath drops the trailing separator except at a root, so '/' is added back only when
    // missing; a path with no folder stays bare.
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    // The last dot splits off the extension, so "pw.tar.gz" keeps "pw.tar" as the name, and a name
    // without a dot gets the stamp at its end.
    const qsizetype dot = parts.fileName.lastIndexOf(u'.');
    const QString name = dot < 0 ? parts.fileName : parts.fileName.left(dot);
    const QString extension = dot < 0 ? QString() : parts.fileName.mid(dot);
    // Hours 0 and 12 both show as 12, and 0..11 take "am": hour 0 gives "12-..-.. am" and hour 13
    // gives "01-..-.. pm".
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    // A four-digit year makes the stamp 23 characters, which fits the 32-byte buffer; snprintf
    // truncates rather than overruns if a field is wider.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d-%02d-%02d %s", now.year, now.month,
                  now.day, hour12, now.minute, now.second, now.hour < 12 ? "am" : "pm");
    return folder + name + QString::fromLatin1(stamp) + extension;
}

ExportPathFault CheckAutomaticExportPath(const QString& path, bool appendDateTime,
                                         const QString& dataFilePath) {
    const PathParts parts = SplitPath(path);
    if (parts.fileName.isEmpty()) return ExportPathFault::NoFileName;
    if (!IsUsableFolder(parts.folder)) return ExportPathFault::BadFolder;
    // With a date and time appended, the written name always differs from the checked path, so the
    // equality test applies only without it.
    if (!appendDateTime && path == dataFilePath) return ExportPathFault::IsDataFile;
    return ExportPathFault::None;
}

bool RunAutomaticExport(Session& session, const AutomaticExportSettings& settings,
                        const OperationSeams& seams) {
    // An empty masterPassword is taken as no user signed on. That case, a disabled setting and an
    // unchanged session all skip the export without any message.
    if (!settings.enabled || !session.dataChanged || session.masterPassword.empty()) return false;
    const QString& path = settings.path;
    switch (CheckAutomaticExportPath(path, settings.appendDateTime, session.dataFilePath)) {
        case ExportPathFault::None:
            break;
        case ExportPathFault::NoFileName:
            Refuse(seams, kInvalidFileName);
            return false;
        case ExportPathFault::BadFolder:
            Refuse(seams, kInvalidPath);
            return false;
        case ExportPathFault::IsDataFile:
            Refuse(seams, kSameAsDataFile);
            return false;
    }
    // The checks ran on the undated path; the dated target keeps the same folder and only changes
    // the file name.
    const QString target =
        settings.appendDateTime ? DatedExportPath(path, session.clock.NowLocal()) : path;
    return ExportAll(session, target, seams);
}

bool RunAutomaticExport(Session& session, const OptionsFile& options, const OperationSeams& seams) {
    // Settings are read from the options file on each call, not cached.
    return RunAutomaticExport(session, ReadAutomaticExportSettings(options, session.dataFilePath),
                              seams);
}

}  // namespace tolvane
