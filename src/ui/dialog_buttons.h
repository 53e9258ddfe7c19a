#pragma once
// The OK and Cancel buttons that end most of the program's dialogs.

class QBoxLayout;
class QDialog;
class QPushButton;

namespace tolvane::ui {

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds a row with "&OK" (the default button, object name cmdOK) and "&Cancel"
// (cmdCancel) at its right end to layout. The caller connects them.
OkCancelButtons AddOkCancelRow(QDialog& dialog, QBoxLayout& layout);

}  // namespace tolvane::ui
