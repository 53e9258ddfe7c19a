#pragma once
// "Print Options": prints all passwords group by group, those of the selected
// group, or only the selected ones, in readable form.

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tolvane::ui {

class PrintOutput;
class TfrmMain;

class TfrmPrintOptions final : public QDialog {
    Q_OBJECT
public:
    TfrmPrintOptions(TfrmMain& main, PrintOutput& output);

    QRadioButton* optAll = nullptr;
    QRadioButton* optGroup = nullptr;
    QRadioButton* optPasswords = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdPrintClick();

    TfrmMain& main_;
    PrintOutput& output_;
};

}  // namespace tolvane::ui
