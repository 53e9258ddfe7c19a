// Mode New for a 4.01 file: every password of the file goes into one new
// top-level group under a new identifier; the file's groups are left out.
#include "app/session/session_state.h"
#include "exchange/import.h"
#include "exchange/import_run.h"
#include "exchange/section_range.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/operation_seam.h"
#include "store/scoped_wipe.h"

namespace tolvane {

ImportResult ImportNew(Session& session, const QString& path, std::string_view password,
                       std::string_view groupName, const OperationSeams& seams) {
    // The routine name is shown in the failure message; Guard turns any exception thrown in the
    // body into a rollback and the FailedAndRestored result.
    ImportRun run(session, seams, "Global.ImportNew");
    return run.Guard(ImportResult::FailedAndRestored, [&]() -> ImportResult {
        // Handed to Open401 as its emptiness check, which runs after the file is loaded and before
        // any key is set: a TotalPasswords counter below 1 stops with NoPasswords.
        const auto noPasswords = [&]() -> std::optional<ImportResult> {
            if (run.FileCount(kTotalPasswordsKey) < 1) return ImportResult::NoPasswords;
            return std::nullopt;
        };
        if (auto stop = run.Open401(path, password, noPasswords)) return *stop;
        RecordStore& records = session.records;

        run.position = 6;
        records.ClearRecordBuffers();
        // The group is made before any password so its GroupID can be stamped into each one;
        // AddNewTopLevelGroup throws when the group cannot be added, which rolls the run back.
        std::string groupID = AddNewTopLevelGroup(session, groupName, seams);
        ScopedWipe wipeGroupID(groupID);

        run.position = 7;
        run.OpenProgress("Importing data...");
        ProgressSteps steps(seams.progress, run.FileCount(kTotalPasswordsKey));

        run.position = 8;
        records.ClearRecordBuffers();
        PasswordBuffer& buffer = records.Password();
        const SectionRange section = FindSection(run.file, kPasswords, kEndPasswords);
        // Only lines strictly between the section markers are read; a password's fields collect in
        // the buffer until its end marker adds the record and empties the buffers for the next
        // one.
        for (int i = section.begin + 1; i < section.end; ++i) {
            const std::string& line = run.file.Line(i);
            if (line == kEndPassword) {
                buffer.GroupID = groupID;
                // The returned stored ID is not needed, so it is wiped rather than left in memory.
                std::string added = records.AddPassword("");
                WipeAndClear(added);
                records.ClearRecordBuffers();
                steps.Advance();
                continue;
            }
            // The new group owns every password, so the file's GroupID is not taken.
            const std::string_view name = NameOfLine(line);
            for (const RecordField<PasswordBuffer>& field : kPasswordFields) {
                if (name == field.name && name != "GroupID") {
                    // Decrypted with the file's key keyed by Open401 and encrypted again with the
                    // session key; a name that matches no entry of kPasswordFields is skipped.
                    buffer.*field.field = run.Rekeyed(ValueOfLine(line));
                }
            }
        }

        run.position = 9;
        run.Complete(ImportRun::Refresh::Passwords);
        return ImportResult::Imported;
    });
}

}  // namespace tolvane
