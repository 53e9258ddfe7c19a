#pragma once
// "Export Passwords": writes the signed-on user's passwords to a file, as an
// encrypted export of everything, of the selected group with or without its
// sub-groups, or as plain text or comma-separated values.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvane::ui {

class TfrmMain;

class TfrmExport final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExport(TfrmMain& main);

    QRadioButton* optAll = nullptr;
    QRadioButton* optSubgroups = nullptr;
    QRadioButton* optGroupOnly = nullptr;
    QRadioButton* optPlainText = nullptr;
    QRadioButton* optCSV = nullptr;
    QLineEdit* txtFilename = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QRadioButton* AddOption(QGroupBox* box, const char* name, const char* caption,
                            const char* explanation);
    void cmdSearchClick();
    void cmdOKClick();

    TfrmMain& main_;
};

}  // namespace tolvane::ui
