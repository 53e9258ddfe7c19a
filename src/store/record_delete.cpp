// Removing password and group blocks, and listing a group's passwords.
#include <stdexcept>

#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/line_store.h"
#include "store/password_ids.h"
#include "store/record_store.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

constexpr std::string_view kPasswordIDsRoutine = "Global.GetPasswordIDsInGroup";

// The group and, in tree order, the groups of the nodes below it: the nodes
// after the selected one for as long as they lie deeper than it.
std::vector<std::string> GroupsToDelete(std::string_view id,
                                        const std::vector<GroupTreeNode>& nodes,
                                        int selectedIndex) {
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= nodes.size()) {
        throw std::out_of_range("DeleteGroup: the selected node is not in the tree");
    }
    std::vector<std::string> groups{std::string(id)};
    const int level = nodes[static_cast<std::size_t>(selectedIndex)].level;
    for (std::size_t i = static_cast<std::size_t>(selectedIndex) + 1;
         i < nodes.size() && nodes[i].level > level; ++i) {
        groups.push_back(nodes[i].storedGroupID);
    }
    return groups;
}

}  // namespace

void RecordStore::DeletePassword(std::string_view id) {
    const BlockRange block = FindBlock(lines_, id, kPasswordKind);
    if (block.first < 0) return;
    lines_.Remove(block.first, block.last);
    totalPasswords_ = Counted(totalPasswords_, -1);
    SetTotalPasswordsLine();
    SaveDataFile();
}

void RecordStore::DeleteGroup(std::string_view id, const std::vector<GroupTreeNode>& nodes,
                              int selectedIndex, const std::function<void()>& onStep) {
    std::vector<std::string> groups = GroupsToDelete(id, nodes, selectedIndex);
    ScopedWipe wipeGroups(groups);
    std::vector<std::string> passwords = CollectPasswordIDs(lines_, groups);
    ScopedWipe wipePasswords(passwords);
    // Every block is checked before the first is removed, so a damaged file
    // stops the delete as a whole instead of halfway, with passwords gone and
    // their groups left, or groups gone and their passwords left.
    for (const std::string& password : passwords) FindBlock(lines_, password, kPasswordKind);
    for (const std::string& group : groups) {
        // The tree was built from these lines; a group it shows that the
        // lines lack means the file is damaged.
        if (FindBlock(lines_, group, kGroupKind).first < 0) RaiseDataFileError();
    }

    for (const std::string& password : passwords) {
        DeletePassword(password);
        if (onStep) onStep();
    }
    for (const std::string& group : groups) {
        const BlockRange block = FindBlock(lines_, group, kGroupKind);
        // A group listed twice in the tree is already gone.
        if (block.first < 0) continue;
        lines_.Remove(block.first, block.last);
        totalGroups_ = Counted(totalGroups_, -1);
        if (onStep) onStep();
    }
    SetTotalGroupsLine();
    SetTotalPasswordsLine();
    SaveDataFile();
}

std::vector<std::string> RecordStore::GetPasswordIDsInGroup(
    const std::vector<std::string>& groupIDs, MessageSink& sink) {
    try {
        return CollectPasswordIDs(lines_, groupIDs);
    } catch (const std::exception& error) {
        sink.ShowError(kErrorTitle, FormatErrorMessage(error.what(), {}, kPasswordIDsRoutine, 0));
    }
    return {};
}

}  // namespace tolvane
