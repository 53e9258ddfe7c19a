#pragma once
// What the export writers share: the run of one export (output list, progress
// window, writing the file and reporting a failure) and the pieces of the
// encrypted layout.

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/operation_seam.h"
#include "store/record_buffers.h"

namespace tolvane {

class Session;

using ExportLines = std::vector<std::string>;

// The parts in which the writers differ, in the order they run.
struct ExportPlan {
    std::function<long long()> recordCount;    // groups and passwords visited
    std::function<void(ExportLines&)> header;  // may be empty
    std::function<void(ExportLines&, ProgressSteps&)> blocks;
};

// Builds the export by the plan and writes it to path, numbering its steps
// for the error message of writer (for example "ExportAll"). Returns true
// when the file was written.
bool WriteExport(std::string_view writer, const QString& path, const OperationSeams& seams,
                 const ExportPlan& plan);

// Header lines 1 to 7 of an encrypted export: the session's cipher, the
// user's own "MasterPassword" digest and the given counts; no "LastGroup".
void AppendEncryptedHeader(ExportLines& out, const Session& session, long long groups,
                           long long passwords);

// A group block from stored values; a top-level one gets an empty ParentGroupID.
void AppendGroupBlock(ExportLines& out, const GroupBuffer& group, bool topLevel);
void AppendPasswordBlock(ExportLines& out, const PasswordBuffer& password);

}  // namespace tolvane
