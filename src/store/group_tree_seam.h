#pragma once
// What the record store needs to know of the group tree, without any widget:
// the tree's nodes as a plain list, and the steps of adding a group that touch
// the tree and the password list.

#include <string>

namespace tolvane {

// One node of the group tree in absolute (depth-first, top to bottom) order.
struct GroupTreeNode {
    std::string storedGroupID;  // the GroupID exactly as stored
    int level = 0;              // 0 for a top-level node
};

class GroupTreeSeam {
public:
    virtual ~GroupTreeSeam() = default;

    // Adds the node of a new group, owning storedGroupID: at the end of the top
    // level when topLevel is set, otherwise as the last child of the selected node.
    virtual void AddGroupNode(std::string storedGroupID, bool topLevel) = 0;

    // Selects the node just added and fills the password list for its group.
    virtual void SelectNewGroupNode() = 0;
};

}  // namespace tolvane
