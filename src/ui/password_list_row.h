#pragma once
// A row of the password list. It keeps the password's identifier exactly as
// stored (encrypted) and its six cells as Windows-1252 bytes, with the texts
// the list displays made once from them; all are wiped when the row goes. Rows compare by the
// list's sort column, cell bytes lower-cased (ASCII letters only); while the list is frozen (the
// account is locked) every comparison reports equality.

#include <QTreeWidgetItem>

#include <array>
#include <string>

#include "store/password_rows.h"

namespace tolvane::ui {

class PasswordListRow final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 2;

    explicit PasswordListRow(PasswordRowData data);
    ~PasswordListRow() override;

    const std::string& StoredPasswordID() const { return data_.storedPasswordID; }
    const std::string& Cell(int column) const { return data_.cells.at(column); }
    bool Expired() const { return data_.expired; }
    // New cells and mark for the same password.
    void Replace(PasswordRowData data);

    QVariant data(int column, int role) const override;
    bool operator<(const QTreeWidgetItem& other) const override;

    static PasswordListRow* Of(QTreeWidgetItem* item);

private:
    void ShowCells();
    void WipeShownCells();

    PasswordRowData data_;
    // The display texts the list asks for. Handing out shared copies of these,
    // instead of a new text per request, leaves no unwiped copies behind in
    // the heap after each paint.
    std::array<QString, kPasswordCellCount> shown_;
};

}  // namespace tolvane::ui
