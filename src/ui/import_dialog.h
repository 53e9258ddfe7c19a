#pragma once
// "Import Passwords": brings the passwords of an export file into the
// signed-on user's store, into a new group, merged with the existing data or
// replacing it.

#include <QDialog>

#include "exchange/import.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvane::ui {

class TfrmMain;

class TfrmImport final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImport(TfrmMain& main);

    QLineEdit* txtFilename = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblFormat = nullptr;
    QRadioButton* optNew = nullptr;
    QRadioButton* optMergeOverwrite = nullptr;
    QRadioButton* optMergeDiscard = nullptr;
    QRadioButton* optReplace = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QRadioButton* AddOption(QGroupBox* box, const char* name, const char* caption,
                            const char* explanation);
    // Enables the options a format allows (none for ImportFormat::None).
    void ShowFormat(ImportFormat format);
    void Refuse(const std::string& message, QWidget* focus);
    void cmdSearchClick();
    void cmdOKClick();

    TfrmMain& main_;
    ImportFormat format_ = ImportFormat::None;
    QList<QWidget*> optionWidgets_;
};

}  // namespace tolvane::ui
