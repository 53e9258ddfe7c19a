#pragma once
// "Options": the preferences of the options file on six pages (General, Fonts,
// Export, Passwords, Security, Tray Icon). OK checks the automatic export
// path, writes every key, updates the session's working copy of the settings
// and applies the display changes to the main window at once; Cancel leaves
// the file as it was, including the generator keys that "View Sample" wrote.
//
// The pages are built in options_pages_*.cpp, the buttons of the pages act in
// options_commands.cpp and OK writes in options_apply.cpp.

#include <QDialog>

#include "settings/colour_text.h"
#include "settings/password_generator.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tolvane::ui {

class ColourPicker;
class ColourSwatch;
class FontPicker;
class TfrmMain;
struct MainContext;

class TfrmOptions final : public QDialog {
    Q_OBJECT
public:
    // The pages in tab order.
    enum Page { kGeneralPage, kFontsPage, kExportPage, kPasswordsPage, kSecurityPage, kTrayPage };

    explicit TfrmOptions(TfrmMain& main);

    QTabWidget* tabOptions = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // General.
    QCheckBox* chkShowGridLines = nullptr;
    QCheckBox* chkRememberLastGroup = nullptr;
    ColourSwatch* pnlURLColor = nullptr;
    QPushButton* cmdURLColor = nullptr;
    QCheckBox* chkDeleteWarning = nullptr;
    // Fonts; the size boxes are read-only and filled by the font dialog alone.
    QLineEdit* txtListFontName = nullptr;
    QLineEdit* txtListFontSize = nullptr;
    QPushButton* cmdListFont = nullptr;
    QLineEdit* txtCommentsFontName = nullptr;
    QLineEdit* txtCommentsFontSize = nullptr;
    QPushButton* cmdCommentFont = nullptr;
    // Export.
    QCheckBox* chkAutoExport = nullptr;
    QLineEdit* txtAutoExportPath = nullptr;
    QPushButton* cmdAutoExportPath = nullptr;
    QCheckBox* chkAutoExportAppend = nullptr;
    // Passwords.
    QRadioButton* optNum = nullptr;
    QRadioButton* optChar = nullptr;
    QRadioButton* optNumChar = nullptr;
    QRadioButton* optNumCharSpec = nullptr;
    QCheckBox* chkMixedCase = nullptr;
    QComboBox* cboPasswordLength = nullptr;  // "4" to "20"; the index is stored
    QPushButton* Button1 = nullptr;          // "View Sample"
    QLabel* lblSampleMessage = nullptr;
    QLabel* lblSample = nullptr;
    // Security.
    QCheckBox* chkClearClipboard = nullptr;
    QCheckBox* chkSaveUsername = nullptr;
    QCheckBox* chkExpirationDialog = nullptr;
    QCheckBox* chkTimedClear = nullptr;
    QSpinBox* spnClearSeconds = nullptr;
    QCheckBox* chkShowGroupNames = nullptr;
    QCheckBox* chkShowDescriptions = nullptr;
    QCheckBox* chkShowComments = nullptr;
    // Tray Icon.
    QCheckBox* chkMinimize = nullptr;
    QCheckBox* chkTimeout = nullptr;
    QComboBox* cboTimeout = nullptr;  // "5" to "30" minutes in steps of 5
    QCheckBox* chkNoTimeoutEdit = nullptr;
    QCheckBox* chkProtect = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // options_pages_display.cpp and options_pages_behaviour.cpp.
    QWidget* BuildGeneralPage();
    QWidget* BuildFontsPage();
    QWidget* BuildExportPage();
    QWidget* BuildPasswordsPage();
    QWidget* BuildSecurityPage();
    QWidget* BuildTrayPage();

    // options_dialog.cpp: the controls from the file and the session settings.
    void LoadControls();
    void LoadGeneratorControls(const GeneratorChoices& choices);

    // options_commands.cpp.
    void EnableAutoExport(bool enabled);
    void ChooseFont(QLineEdit& name, QLineEdit& size);
    void pnlURLColorClick();
    void cmdAutoExportPathClick();
    void Button1Click();
    GeneratorChoices ShownGeneratorChoices() const;
    void WriteGeneratorChoices(const GeneratorChoices& choices);
    FontPicker& Fonts();
    ColourPicker& Colours();

    // options_apply.cpp.
    void cmdOKClick();
    bool CheckAutoExportPath();
    bool CheckStorable(QLineEdit& box, Page page);
    void Refuse(Page page, QLineEdit& box, const QString& message);
    void WriteGeneralPage();
    void WriteFontsPage();
    void WriteExportPage();
    void WritePasswordsPage();
    void WriteSecurityPage();
    void WriteTrayPage();

    TfrmMain& main_;
    MainContext& context_;
    // The generator keys as they were when the dialog opened; any close but
    // OK writes them back, so that "View Sample" leaves no trace.
    GeneratorChoices kept_;
    bool positioned_ = false;
};

}  // namespace tolvane::ui
