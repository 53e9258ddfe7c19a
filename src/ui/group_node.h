#pragma once
// A node of the group tree. It keeps its group's identifier exactly as stored
// (encrypted) and its caption as Windows-1252 bytes, and overwrites both when
// it goes. Siblings sort by caption and, for equal captions, by the group's
// place in the data file, which is the order the tree is built in at start.

#include <QTreeWidgetItem>

#include <string>

namespace tolvane::ui {

class GroupNode final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    GroupNode(std::string storedGroupID, std::string caption, int fileIndex);
    ~GroupNode() override;

    const std::string& StoredGroupID() const { return storedGroupID_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    int FileIndex() const { return fileIndex_; }

    // The caption is shown and edited as text; other roles are kept as usual.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

    // The node behind a tree item; nullptr for none or another kind of item.
    static GroupNode* Of(QTreeWidgetItem* item);

private:
    std::string storedGroupID_;
    std::string caption_;
    int fileIndex_;
};

}  // namespace tolvane::ui
