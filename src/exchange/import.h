#pragma once
// Import of export files into the signed-on user's store: the encrypted
// exports of this version (format "4.01") and the export files of version 3.0.
// The file's values are decrypted with the second key under the password the
// user types for the file and encrypted again under the session key, so the
// data file never holds values under a foreign key.
//
// Every routine works through the record store, with its saves held back and
// the data file written once, atomically, when the run succeeds. When one fails midway it puts the
// LineStore and the data file back exactly as they were, shows "...your password data has been
// restored to the point prior to the import attempt..." through seams.messages and returns
// FailedAndRestored.

#include <QString>
#include <string>
#include <string_view>

namespace tolvane {

class Session;
struct OperationSeams;

enum class ImportResult {
    Imported = 0,
    NoPasswords = 1,
    UnknownEncryption = 2,
    WrongPassword = 3,
    NothingToImport = 4,
    InvalidFile = 5,
    FailedAndRestored = 6,
};

// The message the import dialog shows for a result and then stays open;
// empty for Imported and FailedAndRestored (already reported), after which it closes.
std::string_view ImportResultMessage(ImportResult result);

enum class ImportFormat { None, Version300, Version401 };

inline constexpr std::string_view kNotAnExportFile =
    "The file you selected for import is not a valid Tolvane export file.";

// The format by the file's lines: a line "FileFormatVersion=4.01" makes it
// 4.01, otherwise a line "VERSION 3.0.0" makes it 3.0 (letter case ignored).
// Throws TolvaneError naming the file when it cannot be read.
ImportFormat DetectImportFormat(const QString& path);

// "File Format: v4.01", "File Format: v3.00", or empty.
std::string_view ImportFormatLabel(ImportFormat format);

// The structure check of a 4.01 file made before merging or replacing: the
// header values "Encryption", "MasterPassword", "TotalGroups" and
// "TotalPasswords" are present and both sections hold whole, unnested blocks.
// False also for a file that cannot be read.
bool ValidateImportFile(const QString& path);

// The box the import dialog focuses after a refused OK.
enum class ImportFocus { None, Filename, Password };
struct ImportCheck {
    std::string message;  // empty when the import may start
    ImportFocus focus = ImportFocus::None;
};

// The OK button's checks of the path and the password box (Windows-1252).
ImportCheck CheckImportInput(const QString& path, std::string_view passwordBox);

inline constexpr std::string_view kImport401GroupName = "Tolvane 4.0 Import";
inline constexpr std::string_view kImport300GroupName = "Tolvane 3.0 Import";

// Mode New, format 4.01: a new top-level group named groupName receives every
// password of the file under new identifiers; the file's groups are not imported.
ImportResult ImportNew(Session& session, const QString& path, std::string_view password,
                       std::string_view groupName, const OperationSeams& seams);

enum class MergeDuplicates { Overwrite, Discard };

// Both Merge modes: the file's groups, then its passwords, keep their
// identifiers; a record whose identifier the store already holds is rewritten
// (Overwrite) or left alone (Discard).
ImportResult ImportDiscardOverwrite(Session& session, const QString& path,
                                    std::string_view password, MergeDuplicates duplicates,
                                    const OperationSeams& seams);

// Mode Replace: the file's records replace the whole store and are
// re-encrypted under the user's own password and cipher.
ImportResult ImportReplace(Session& session, const QString& path, std::string_view password,
                           const OperationSeams& seams);

// Mode New, format 3.0: the file's passwords go into a new top-level group
// named groupName or, when it is empty, into the group selectedGroupID (stored
// form) selected in the tree.
ImportResult ImportPasswords300(Session& session, const QString& path, std::string_view password,
                                std::string_view groupName, std::string_view selectedGroupID,
                                const OperationSeams& seams);

enum class ImportMode { New, MergeOverwrite, MergeDiscard, Replace };

// The OK button after its checks: the routine for mode and format, the file
// checked by ValidateImportFile first for the Merge and Replace modes. A 3.0
// file can only be imported into a new group; other modes give InvalidFile.
ImportResult RunImport(Session& session, const QString& path, std::string_view password,
                       ImportMode mode, ImportFormat format, const OperationSeams& seams);

}  // namespace tolvane
