/*
 * Runs one export from a plan and builds the lines of the encrypted layout. WriteExport calls the
 * plan's parts in a fixed order: the record count that sizes the progress steps, then the optional
 * header, then the opening of the progress window, then the blocks, and last it joins the lines
 * and writes them atomically to path. A numbered position follows each step, so a failure can be
 * reported with where it happened. The output lines are wiped on success and on failure alike.
 * AppendEncryptedHeader, AppendGroupBlock and AppendPasswordBlock write the name=value lines that
 * the plans' header and blocks use.
 */
#include "exchange/export_run.h"

#include <QFile>
#include <exception>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "store/atomic_file.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

constexpr std::string_view kExportCause =
    "The export could not be completed due to the above error.";
constexpr std::string_view kProgressMessage = "Exporting data...";

std::string KeyLine(std::string_view name, std::string_view value) {
    std::string line;
    // The exact length of name, "=" and value is reserved, so the line is built without
    // reallocating.
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append("=").append(value);
    return line;
}

template <typename Buffer, std::size_t N>
void AppendBlock(ExportLines& out, std::string_view begin, std::string_view end,
                 const std::array<RecordField<Buffer>, N>& fields, const Buffer& buffer,
                 std::string_view blankField = {}) {
    out.emplace_back(begin);
    for (const RecordField<Buffer>& field : fields) {
        // Fields are written in the order of the fields array. The field named blankField is
        // written with an empty value, as in ParentGroupID=.
        out.push_back(
            KeyLine(field.name, field.name == blankField ? std::string() : buffer.*field.field));
    }
    out.emplace_back(end);
}

}  // namespace

bool WriteExport(std::string_view writer, const QString& path, const OperationSeams& seams,
                 const ExportPlan& plan) {
    int position = 0;
    bool progressOpen = false;
    ExportLines out;
    ScopedWipe wipeOut(out);
    std::string failure;
    try {
        position = 1;
        out.clear();

        position = 2;
        // recordCount runs here, before header and blocks, and ExportGroups relies on that order
        // to fill its ID lists.
        ProgressSteps steps(seams.progress, plan.recordCount(), ProgressSteps::Rounding::Nearest);

        position = 3;
        if (plan.header) plan.header(out);

        position = 4;
        seams.progress.Open(kProgressMessage);
        progressOpen = true;

        position = 5;
        plan.blocks(out, steps);

        position = 6;
        std::string bytes = JoinLines(out);
        ScopedWipe wipeBytes(bytes);
        WriteFileAtomically(path, bytes);

        position = 7;
        // progressOpen is cleared before Close, so a Close that throws is not tried again on the
        // failure path.
        progressOpen = false;
        seams.progress.Close();
        WipeAndClear(out);
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "Unknown error";
    }
    seams.messages.ShowError(
        kErrorTitle,
        FormatErrorMessage(failure, kExportCause, "Global." + std::string(writer), position));
    WipeAndClear(out);
    if (progressOpen) {
        try {
            // An error from closing is swallowed, so the cleanup still reaches the false return.
            seams.progress.Close();
        } catch (...) {
        }
    }
    // A file written by an export that then reports failure must not stay behind.
    if (position == 7) QFile::remove(path);
    return false;
}

void AppendEncryptedHeader(ExportLines& out, const Session& session, long long groups,
                           long long passwords) {
    // Any session cipher other than Diamond2 is written as Blowfish.
    const bool diamond = session.cipher.SessionCipherName() == kDiamond2;
    out.emplace_back(kGeneralSection);
    out.push_back(KeyLine(kFileFormatVersionKey, kCurrentFormatVersion));
    out.push_back(KeyLine(kEncryptionKey, diamond ? kDiamond2 : kBlowfish));
    out.push_back(KeyLine(kMasterPasswordKey, session.lines.Value(kMasterPasswordKey)));
    out.push_back(KeyLine(kTotalGroupsKey, std::to_string(groups)));
    out.push_back(KeyLine(kTotalPasswordsKey, std::to_string(passwords)));
    out.emplace_back();
}

void AppendGroupBlock(ExportLines& out, const GroupBuffer& group, bool topLevel) {
    AppendBlock(out, kBeginGroup, kEndGroup, kGroupFields, group,
                topLevel ? "ParentGroupID" : std::string_view());
}

void AppendPasswordBlock(ExportLines& out, const PasswordBuffer& password) {
    AppendBlock(out, kBeginPassword, kEndPassword, kPasswordFields, password);
}

}  // namespace tolvane
