// What the import dialog decides before an import runs: the file's format,
// the structure check, the OK button's checks, the routine for each mode, and
// the messages for the results.
#include <exception>

#include "app/session/logon.h"
#include "crypto/secure_wipe.h"
#include "exchange/exchange_path.h"
#include "exchange/import.h"
#include "store/data_file_layout.h"
#include "store/line_store.h"

namespace tolvane {
namespace {

// Scans one section for whole, unnested blocks; the section must end.
bool SectionIsSound(const LineStore& lines, std::string_view section, std::string_view sectionEnd,
                    std::string_view blockBegin, std::string_view blockEnd) {
    // The scan starts at the first line equal to section; a file without one fails the check.
    int i = 0;
    while (i < lines.Count() && lines.Line(i) != section) ++i;
    if (i == lines.Count()) return false;
    bool inBlock = false;
    // Only begin, end and section-end lines count; other lines are passed over. For example, begin
    // followed by begin fails at the second one, and begin followed by the section end fails
    // because the block is still open.
    for (++i; i < lines.Count(); ++i) {
        const std::string& line = lines.Line(i);
        if (line == blockBegin) {
            if (inBlock) return false;
            inBlock = true;
        } else if (line == blockEnd) {
            if (!inBlock) return false;
            inBlock = false;
        } else if (line == sectionEnd) {
            return !inBlock;
        }
    }
    // Reaching the last line without sectionEnd fails the check, so a section cut off at the end
    // of the file is refused.
    return false;
}

}  // namespace

std::string_view ImportResultMessage(ImportResult result) {
    switch (result) {
        case ImportResult::NoPasswords:
            return "There were no passwords to import from the selected file.";
        case ImportResult::UnknownEncryption:
            return "The import file is using an unknown encryption type and cannot be imported.";
        case ImportResult::WrongPassword:
            return "The password you entered is incorrect.";
        case ImportResult::NothingToImport:
            return "There were no groups or passwords to import from the selected file.";
        case ImportResult::InvalidFile:
            return "The import file is invalid or corrupt and cannot be imported.";
        case ImportResult::Imported:
        case ImportResult::FailedAndRestored:
            break;
    }
    // Imported and FailedAndRestored give an empty message, and so does any value outside the
    // enumeration.
    return {};
}

ImportFormat DetectImportFormat(const QString& path) {
    LineStore lines;
    lines.LoadDataFile(path);
    // The format lines are matched whole, and 4.01 is tested first, so a file holding both lines
    // counts as 4.01. A load failure is not caught here and reaches the caller.
    if (lines.IndexOfLine("FileFormatVersion=4.01") >= 0) return ImportFormat::Version401;
    if (lines.IndexOfLine("VERSION 3.0.0") >= 0) return ImportFormat::Version300;
    return ImportFormat::None;
}

std::string_view ImportFormatLabel(ImportFormat format) {
    switch (format) {
        case ImportFormat::Version401:
            return "File Format: v4.01";
        case ImportFormat::Version300:
            return "File Format: v3.00";
        case ImportFormat::None:
            break;
    }
    return {};
}

bool ValidateImportFile(const QString& path) {
    LineStore lines;
    // Unlike DetectImportFormat, this returns false for a file that cannot be loaded instead of
    // passing the error on.
    try {
        lines.LoadDataFile(path);
    } catch (const std::exception&) {
        return false;
    }
    for (std::string_view key :
         {kEncryptionKey, kMasterPasswordKey, kTotalGroupsKey, kTotalPasswordsKey}) {
        // Each of the four header values must be non-empty; one that is missing or left empty
        // fails the file.
        if (lines.Value(key).empty()) return false;
    }
    return SectionIsSound(lines, kGroups, kEndGroups, kBeginGroup, kEndGroup) &&
           SectionIsSound(lines, kPasswords, kEndPasswords, kBeginPassword, kEndPassword);
}

ImportCheck CheckImportInput(const QString& path, std::string_view passwordBox) {
    // The path is checked first, so a bad path puts the focus on the filename box even when the
    // password box is empty too.
    std::string message = CheckExchangePath(path, "import");
    if (!message.empty()) return {message, ImportFocus::Filename};
    // Blanks are trimmed before the check, so a box holding only blanks counts as empty. The
    // trimmed copy is wiped as soon as its emptiness is known.
    std::string password = TrimBlanks(passwordBox);
    const bool empty = password.empty();
    WipeAndClear(password);
    if (empty) return {"You must provide a password.", ImportFocus::Password};
    return {};
}

ImportResult RunImport(Session& session, const QString& path, std::string_view password,
                       ImportMode mode, ImportFormat format, const OperationSeams& seams) {
    if (format == ImportFormat::None) return ImportResult::InvalidFile;
    if (format == ImportFormat::Version300) {
        // A 3.0 file goes only into a new group named kImport300GroupName; the selected group is
        // passed empty because the name is not.
        if (mode != ImportMode::New) return ImportResult::InvalidFile;
        return ImportPasswords300(session, path, password, kImport300GroupName, {}, seams);
    }
    // New mode for a 4.01 file runs without ValidateImportFile; only the Merge and Replace modes
    // are checked first.
    if (mode == ImportMode::New)
        return ImportNew(session, path, password, kImport401GroupName, seams);
    if (!ValidateImportFile(path)) return ImportResult::InvalidFile;
    if (mode == ImportMode::Replace) return ImportReplace(session, path, password, seams);
    // Any mode that reaches this point is one of the two Merge modes, mapped to its rule for
    // duplicates.
    return ImportDiscardOverwrite(
        session, path, password,
        mode == ImportMode::MergeOverwrite ? MergeDuplicates::Overwrite : MergeDuplicates::Discard,
        seams);
}

}  // namespace tolvane
