#pragma once
// The password list pane as a control: rows of PasswordListRow, drags of the
// selected rows towards the group tree, the hand pointer over the "Internet
// URL" column, and the mouse and key events the window acts on. The list
// accepts no drops.

#include <QList>
#include <QTreeWidget>

#include <string>

namespace tolvane::ui {

class PasswordListRow;

class PasswordListView final : public QTreeWidget {
    Q_OBJECT
public:
    explicit PasswordListView(QWidget* parent = nullptr);

    // While *frozen is set (the account is locked) rows compare equal.
    void SetFreezeFlag(const bool* frozen) { frozen_ = frozen; }
    bool ComparisonsFrozen() const { return frozen_ && *frozen_; }

    // The band of the "Internet URL" column: from the summed widths of the
    // columns before it to that sum plus its own width, both ends included,
    // counted from the list's left edge whatever the horizontal scrolling.
    bool InUrlBand(int x) const;

    // Selected rows in list order, the first of them, and the first row of a password.
    QList<PasswordListRow*> SelectedRows() const;
    PasswordListRow* FirstSelectedRow() const;
    PasswordListRow* RowOf(const std::string& storedPasswordID) const;

signals:
    void mouseReleased(Qt::MouseButton button, int x);
    void listDoubleClicked();
    void enterPressed();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    const bool* frozen_ = nullptr;
};

}  // namespace tolvane::ui
