// Both Merge modes: the file's groups and passwords keep their identifiers;
// one the store already holds is rewritten or left alone.
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "exchange/import.h"
#include "exchange/import_run.h"
#include "exchange/section_range.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/operation_seam.h"

namespace tolvane {
namespace {

// Copies every field, wiping what the target held.
template <typename Buffer, std::size_t N>
void CopyInto(Buffer& target, const Buffer& source,
              const std::array<RecordField<Buffer>, N>& fields) {
    // The target is wiped first, so a field not in the fields array ends up empty instead of
    // keeping the store's old value.
    target.WipeAndClear();
    for (const RecordField<Buffer>& field : fields) target.*field.field = source.*field.field;
}

// A block's values as collected from the file, re-keyed; wiped when it goes.
template <typename Buffer>
struct Collected {
    Buffer values;
    // The destructor wipes the values even when a merge callback throws and unwinds the section
    // walk.
    ~Collected() { values.WipeAndClear(); }
};

// Walks one section of the file, collecting each block's re-keyed values and
// handing the block to merge at its end line. Values are collected afresh for
// every block, so a key line missing from one block never takes another's value.
template <typename Buffer, std::size_t N, typename Merge>
void MergeSection(ImportRun& run, std::string_view section, std::string_view sectionEnd,
                  std::string_view blockBegin, std::string_view blockEnd,
                  const std::array<RecordField<Buffer>, N>& fields, ProgressSteps& steps,
                  Merge merge) {
    Collected<Buffer> block;
    const SectionRange range = FindSection(run.file, section, sectionEnd);
    // Only lines strictly between the section's markers are read. Each begin line drops anything
    // gathered since the last end line.
    for (int i = range.begin + 1; i < range.end; ++i) {
        const std::string& line = run.file.Line(i);
        if (line == blockBegin) {
            block.values.WipeAndClear();
        } else if (line == blockEnd) {
            // merge runs once for each end line, with the values gathered since the preceding
            // begin line.
            merge(block.values);
            block.values.WipeAndClear();
            steps.Advance();
        } else {
            const std::string_view name = NameOfLine(line);
            for (const RecordField<Buffer>& field : fields) {
                // A line whose name matches no field is ignored, and a repeated name keeps its
                // last value. run.Rekeyed converts each value as it is read, so the buffer never
                // holds the file's form.
                if (name == field.name) block.values.*field.field = run.Rekeyed(ValueOfLine(line));
            }
        }
    }
}

}  // namespace

ImportResult ImportDiscardOverwrite(Session& session, const QString& path,
                                    std::string_view password, MergeDuplicates duplicates,
                                    const OperationSeams& seams) {
    ImportRun run(session, seams, "Global.ImportDiscardOverwrite");
    return run.Guard(ImportResult::FailedAndRestored, [&]() -> ImportResult {
        // Open401 is given this check, which stops the run with NothingToImport when the file's
        // header counts neither a group nor a password.
        const auto nothing = [&]() -> std::optional<ImportResult> {
            if (run.FileCount(kTotalPasswordsKey) < 1 && run.FileCount(kTotalGroupsKey) < 1) {
                return ImportResult::NothingToImport;
            }
            return std::nullopt;
        };
        // Any result Open401 returns ends the import before merging starts; an empty one lets it
        // go on.
        if (auto stop = run.Open401(path, password, nothing)) return *stop;
        RecordStore& records = session.records;
        const bool overwrite = duplicates == MergeDuplicates::Overwrite;

        // Positions 6 to 8 name the failing step for the report, after which Guard gives
        // FailedAndRestored.
        run.position = 6;
        run.OpenProgress("Importing groups...");
        // The bar is sized by the file's TotalGroups header value, and it advances once at each
        // block's end line.
        ProgressSteps groupSteps(seams.progress, run.FileCount(kTotalGroupsKey));
        MergeSection(run, kGroups, kEndGroups, kBeginGroup, kEndGroup, kGroupFields, groupSteps,
                     [&](const GroupBuffer& group) {
                         // A nonzero ReadGroup result, which the export treats as a data file
                         // error, is taken here as the store not holding this ID, so the group is
                         // added under the file's own ID. Otherwise the store's copy is rewritten
                         // only for Overwrite; Discard leaves it as it is.
                         if (records.ReadGroup(group.GroupID)) {
                             CopyInto(records.Group(), group, kGroupFields);
                             std::string added = records.AddGroup(group.GroupID, seams.messages);
                             const bool failed = added.empty();
                             WipeAndClear(added);
                             // An empty ID from AddGroup throws, so the failure goes through Guard
                             // instead of letting the walk continue.
                             if (failed) throw TolvaneError("The group could not be added");
                         } else if (overwrite) {
                             CopyInto(records.Group(), group, kGroupFields);
                             records.UpdateGroup(group.GroupID);
                             records.SaveDataFile();
                         }
                         // The buffers are cleared after every block, whichever branch ran, so one
                         // record's values never carry into the next.
                         records.ClearRecordBuffers();
                     });

        // All groups are merged before the first password is read.
        run.position = 7;
        run.OpenProgress("Importing passwords...");
        ProgressSteps passwordSteps(seams.progress, run.FileCount(kTotalPasswordsKey));
        MergeSection(run, kPasswords, kEndPasswords, kBeginPassword, kEndPassword, kPasswordFields,
                     passwordSteps, [&](const PasswordBuffer& password) {
                         // Passwords follow the same rule as groups, except that AddPassword's
                         // result is wiped without being checked.
                         if (records.ReadPassword(password.PasswordID)) {
                             CopyInto(records.Password(), password, kPasswordFields);
                             std::string added = records.AddPassword(password.PasswordID);
                             WipeAndClear(added);
                         } else if (overwrite) {
                             CopyInto(records.Password(), password, kPasswordFields);
                             records.UpdatePassword(password.PasswordID);
                             records.SaveDataFile();
                         }
                         records.ClearRecordBuffers();
                     });

        run.position = 8;
        // Complete runs only after both sections have been merged, and asks for both the groups
        // and the passwords to be refreshed.
        run.Complete(ImportRun::Refresh::GroupsAndPasswords);
        return ImportResult::Imported;
    });
}

}  // namespace tolvane
