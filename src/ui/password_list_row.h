#pragma once
// A row of the password list. It keeps the password's identifier exactly as
// stored (encrypted) and its six cells as Windows-1252 bytes, wiped when the
// row goes. Rows compare by the list's sort column, cell bytes lower-cased
// (ASCII letters only); while the list is frozen (the account is locked) every
// comparison reports equality.

#include <QTreeWidgetItem>

#include <string>

#include "store/password_rows.h"

namespace tolvane::ui {

class PasswordListRow final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 2;

    explicit PasswordListRow(PasswordRowData data);

    const std::string& StoredPasswordID() const { return data_.storedPasswordID; }
    const std::string& Cell(int column) const { return data_.cells.at(column); }
    bool Expired() const { return data_.expired; }
    // New cells and mark for the same password.
    void Replace(PasswordRowData data);

    QVariant data(int column, int role) const override;
    bool operator<(const QTreeWidgetItem& other) const override;

    static PasswordListRow* Of(QTreeWidgetItem* item);

private:
    PasswordRowData data_;
};

}  // namespace tolvane::ui
