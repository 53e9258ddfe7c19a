// The two readable exports, which cannot be imported: every password's values
// decrypted, as lines of text or as comma-separated values.
#include <string>
#include <vector>

#include "app/session/session_state.h"
#include "exchange/export.h"
#include "exchange/export_run.h"
#include "exchange/section_range.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// In the text form this line follows each password's values, so consecutive records stay apart.
constexpr std::string_view kSeparator =
    "----------------------------------------------------------------------";

// Identifiers and time stamps are left out of the readable exports.
bool IsLeftOut(std::string_view name) {
    // Names are compared whole and exactly, so every other field, including one with an unfamiliar
    // name, is exported.
    return name == "PasswordID" || name == "GroupID" || name == "CreateDate" ||
           name == "LastUpdated";
}

// Each value is quoted, with inner quotes doubled, and followed by a comma, the last one too: the
// values a"b and c give "a""b","c",.
std::string CsvLine(const std::vector<std::string>& values) {
    std::string line;
    for (const std::string& value : values) {
        line += '"';
        for (char c : value) {
            if (c == '"') line += '"';
            line += c;
        }
        line += "\",";
    }
    return line;
}

void AppendPassword(ExportLines& out, std::vector<std::string>& values, PlainTextForm form) {
    if (form == PlainTextForm::Csv) {
        out.push_back(CsvLine(values));
    } else {
        for (std::string& value : values) out.push_back(value);
        out.emplace_back(kSeparator);
    }
    // The values are wiped after every password, so the next block starts empty and no decrypted
    // values wait in the vector.
    WipeAndClear(values);
}

}  // namespace

bool ExportPlainText(Session& session, const QString& path, PlainTextForm form,
                     const OperationSeams& seams) {
    ExportPlan plan;
    plan.recordCount = [&]() -> long long { return session.records.TotalPasswords(); };
    // No header is set, so WriteExport skips that step and the file holds only the passwords'
    // values.
    plan.blocks = [&](ExportLines& out, ProgressSteps& steps) {
        const LineStore& lines = session.lines;
        const SectionRange section = FindSection(lines, kPasswords, kEndPasswords);
        std::vector<std::string> values;
        ScopedWipe wipeValues(values);
        bool inBlock = false;
        // The loop runs strictly between the section's marker lines, so the markers themselves are
        // never read as fields.
        for (int i = section.begin + 1; i < section.end; ++i) {
            const std::string& line = lines.Line(i);
            if (line == kBeginPassword) {
                // A block that never ended would lose its values silently.
                if (inBlock) RaiseDataFileError();
                inBlock = true;
                steps.Advance();
            } else if (line == kEndPassword) {
                // Without this check, an end line with no begin would write an empty record.
                if (!inBlock) RaiseDataFileError();
                inBlock = false;
                AppendPassword(out, values, form);
            } else if (inBlock && !IsLeftOut(NameOfLine(line))) {
                // Field lines are decrypted one at a time under the session cipher, in file order;
                // lines outside any block are skipped.
                values.push_back(session.cipher.DecryptField(ValueOfLine(line)));
            }
        }
        // This catches the section's last block left open, which no later begin line can detect.
        if (inBlock) RaiseDataFileError();
    };
    return WriteExport("ExportPlainText", path, seams, plan);
}

}  // namespace tolvane
