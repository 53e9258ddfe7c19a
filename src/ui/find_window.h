#pragma once
// The Find window: a modeless tool window on top of the main window that
// searches the passwords group by group for a text and shows each hit by
// selecting its group and row, with the text marked in the comments pane.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tolvane::ui {

class TfrmMain;

class TfrmFind final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFind(TfrmMain& main);

    QLineEdit* txtFindWhat = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkDescription = nullptr;
    QCheckBox* chkUsername = nullptr;
    QCheckBox* chkPassword = nullptr;
    QCheckBox* chkURL = nullptr;
    QCheckBox* chkEmail = nullptr;
    QCheckBox* chkComments = nullptr;
    QPushButton* cmdFindNext = nullptr;
    QPushButton* cmdCancel = nullptr;

    void FindNext();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Every occurrence of the search text in the comments pane in bold red.
    void MarkHits();

    TfrmMain& main_;
    // The list position of the last hit in the selected group; -1: none.
    int lastHit_ = -1;
};

}  // namespace tolvane::ui
