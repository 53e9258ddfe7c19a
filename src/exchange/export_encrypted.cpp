// The three exports in the data file's layout, which an import can read back.
#include <string>
#include <vector>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "exchange/export.h"
#include "exchange/export_run.h"
#include "exchange/section_range.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/group_tree.h"
#include "store/password_ids.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// Copies a section of the data file line for line, advancing the bar at each
// block that begins in it.
void CopySection(ExportLines& out, const LineStore& lines, std::string_view begin,
                 std::string_view end, std::string_view blockBegin, ProgressSteps& steps) {
    // The loop runs from the begin marker's line to the end marker's line inclusive, so the copy
    // carries the section's own heading and end line as well as every block between them.
    const SectionRange section = FindSection(lines, begin, end);
    for (int i = section.begin; i <= section.end; ++i) {
        out.push_back(lines.Line(i));
        // The match is by substring, so each copied line that contains blockBegin advances the bar
        // once.
        if (out.back().find(blockBegin) != std::string::npos) steps.Advance();
    }
}

// The stored GroupIDs of the selected node and, with descendants, of every
// node after it that lies deeper; the first node that does not ends the list.
std::vector<std::string> ExportedGroupIDs(const std::vector<GroupTreeNode>& tree, int selected,
                                          bool descendants) {
    // A negative or too-large index is refused with an error before the tree is read.
    if (selected < 0 || selected >= static_cast<int>(tree.size())) {
        throw TolvaneError("No group is selected");
    }
    std::vector<std::string> ids = {tree[selected].storedGroupID};
    if (!descendants) return ids;
    const int level = tree[selected].level;
    // Descendants are found by position alone. With levels 0, 1, 2, 1 and selected index 1, node 2
    // (level 2) is taken and node 3 (level 1) stops the loop, which gives two IDs.
    for (std::size_t i = static_cast<std::size_t>(selected) + 1;
         i < tree.size() && tree[i].level > level; ++i) {
        ids.push_back(tree[i].storedGroupID);
    }
    return ids;
}

// ExportGroup and ExportSubgroups: each block written field by field from the
// values ReadGroup and ReadPassword give, the first group as a top-level one.
bool ExportGroups(std::string_view writer, Session& session, const QString& path,
                  const std::vector<GroupTreeNode>& tree, int selected, bool descendants,
                  const OperationSeams& seams) {
    std::vector<std::string> groupIDs;
    std::vector<std::string> passwordIDs;
    ScopedWipe wipeGroups(groupIDs);
    ScopedWipe wipePasswords(passwordIDs);
    RecordStore& records = session.records;
    ExportPlan plan;
    // WriteExport calls recordCount before header and blocks, so this lambda also fills groupIDs
    // and passwordIDs, which the other two lambdas read. Until it has run, both lists are empty.
    plan.recordCount = [&]() -> long long {
        groupIDs = ExportedGroupIDs(tree, selected, descendants);
        // The passwords are gathered from the data file's lines for every exported group's ID, not
        // only for the selected one.
        passwordIDs = CollectPasswordIDs(session.lines, groupIDs);
        return static_cast<long long>(groupIDs.size() + passwordIDs.size());
    };
    plan.header = [&](ExportLines& out) {
        AppendEncryptedHeader(out, session, static_cast<long long>(groupIDs.size()),
                              static_cast<long long>(passwordIDs.size()));
    };
    plan.blocks = [&](ExportLines& out, ProgressSteps& steps) {
        out.emplace_back(kGroups);
        for (std::size_t i = 0; i < groupIDs.size(); ++i) {
            // A nonzero result from ReadGroup is handed to RaiseDataFileError, so a group that
            // cannot be read ends the run through WriteExport's failure path.
            if (records.ReadGroup(groupIDs[i])) RaiseDataFileError();
            // Only the selected group, written first, gets an empty ParentGroupID; its stored
            // parent is not among the exported groups.
            AppendGroupBlock(out, records.Group(), i == 0);
            steps.Advance();
        }
        out.emplace_back(kEndGroups);
        // An empty line separates the groups section from the passwords section, the same as in
        // ExportAll.
        out.emplace_back();
        out.emplace_back(kPasswords);
        for (const std::string& id : passwordIDs) {
            if (records.ReadPassword(id)) RaiseDataFileError();
            AppendPasswordBlock(out, records.Password());
            steps.Advance();
        }
        out.emplace_back(kEndPasswords);
        records.ClearRecordBuffers();
    };
    const bool written = WriteExport(writer, path, seams, plan);
    // The buffers are cleared here as well as at the end of blocks, so a run that throws midway
    // also leaves none of the last record's values in them.
    records.ClearRecordBuffers();
    return written;
}

}  // namespace

bool ExportAll(Session& session, const QString& path, const OperationSeams& seams) {
    const RecordStore& records = session.records;
    ExportPlan plan;
    plan.recordCount = [&] {
        // The first count is widened to long long before the addition, so the sum is taken in long
        // long.
        return static_cast<long long>(records.TotalGroups()) + records.TotalPasswords();
    };
    plan.header = [&](ExportLines& out) {
        AppendEncryptedHeader(out, session, records.TotalGroups(), records.TotalPasswords());
    };
    plan.blocks = [&](ExportLines& out, ProgressSteps& steps) {
        // The blocks are copied exactly as the data file holds them, so the export carries the
        // stored encrypted values and identifiers unchanged.
        CopySection(out, session.lines, kGroups, kEndGroups, kBeginGroup, steps);
        out.emplace_back();
        CopySection(out, session.lines, kPasswords, kEndPasswords, kBeginPassword, steps);
    };
    return WriteExport("ExportAll", path, seams, plan);
}

bool ExportGroup(Session& session, const QString& path, const std::vector<GroupTreeNode>& tree,
                 int selected, const OperationSeams& seams) {
    return ExportGroups("ExportGroup", session, path, tree, selected, false, seams);
}

bool ExportSubgroups(Session& session, const QString& path, const std::vector<GroupTreeNode>& tree,
                     int selected, const OperationSeams& seams) {
    return ExportGroups("ExportSubgroups", session, path, tree, selected, true, seams);
}

bool RunExport(ExportKind kind, Session& session, const QString& path,
               const std::vector<GroupTreeNode>& tree, int selected, const OperationSeams& seams) {
    // Each enumerator returns from its own case; the final false is reached only by a value
    // outside the enumeration.
    switch (kind) {
        case ExportKind::All:
            return ExportAll(session, path, seams);
        case ExportKind::Subgroups:
            return ExportSubgroups(session, path, tree, selected, seams);
        case ExportKind::Group:
            return ExportGroup(session, path, tree, selected, seams);
        case ExportKind::PlainText:
            return ExportPlainText(session, path, PlainTextForm::Text, seams);
        case ExportKind::Csv:
            return ExportPlainText(session, path, PlainTextForm::Csv, seams);
    }
    return false;
}

// Keeps only each entry's stored GroupID and level, in the tree's order, which ExportedGroupIDs
// relies on to find descendants.
std::vector<GroupTreeNode> TreeNodes(const GroupTree& tree) {
    std::vector<GroupTreeNode> nodes;
    nodes.reserve(tree.entries.size());
    for (const GroupTreeEntry& entry : tree.entries) {
        nodes.push_back({entry.storedGroupID, entry.level});
    }
    return nodes;
}

}  // namespace tolvane
