#pragma once
// The five export writers. Three keep the data file's layout and encryption
// so that an import can read them back: the whole store, the selected group
// with its sub-groups, and the selected group alone. Two write every password
// decrypted, as readable text or as comma-separated values.
//
// Each writer builds the whole export in memory from the LineStore (which it
// never changes) and writes it to the path in one step; a new file is readable
// by its owner only. A failure is reported through seams.messages as
// "...The export could not be completed due to the above error..." and leaves
// any earlier file at the path as it was. The progress window shows
// "Exporting data...".

#include <QString>
#include <vector>

#include "store/group_tree_seam.h"

namespace tolvane {

class Session;
struct GroupTree;
struct OperationSeams;

// Each returns true when the export was written.
bool ExportAll(Session& session, const QString& path, const OperationSeams& seams);

// The group at position selected of the tree (nodes top to bottom, every node
// counted), written as a top-level group with its passwords.
bool ExportGroup(Session& session, const QString& path, const std::vector<GroupTreeNode>& tree,
                 int selected, const OperationSeams& seams);

// The same group followed by every node below it in the tree, with the
// passwords of all of them.
bool ExportSubgroups(Session& session, const QString& path, const std::vector<GroupTreeNode>& tree,
                     int selected, const OperationSeams& seams);

enum class PlainTextForm { Text, Csv };

// Description, Username, Password, URL, Email, ExpirationDate,
// ExpirationInterval and Comments of every password, decrypted: one line per
// value and a line of 70 hyphens after each password (Text), or one line of
// quoted values, each followed by a comma, per password (Csv).
bool ExportPlainText(Session& session, const QString& path, PlainTextForm form,
                     const OperationSeams& seams);

// The export dialog's options, in its order.
enum class ExportKind { All, Subgroups, Group, PlainText, Csv };

// Runs the writer of kind; the group kinds use tree and selected.
bool RunExport(ExportKind kind, Session& session, const QString& path,
               const std::vector<GroupTreeNode>& tree, int selected, const OperationSeams& seams);

// The tree's nodes as the group exports take them.
std::vector<GroupTreeNode> TreeNodes(const GroupTree& tree);

}  // namespace tolvane
