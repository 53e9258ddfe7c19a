/*
 * Builds the Options dialog and fills it: the six pages come from the Build*Page members, then
 * LoadControls sets every control from the options file, the session's settings or the main
 * window's current fonts. The generator choices read at load are kept in kept_, so that done() can
 * write them back on any close but OK. The saved position is applied on the first show and saved
 * on every close, and the size is fixed once the controls exist.
 */
#include "ui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/colour_swatch.h"
#include "ui/dialog_buttons.h"
#include "ui/error_box.h"
#include "ui/form_position.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

constexpr int kOptionsHelpContext = 23;
constexpr QSize kDesignedSize(345, 257);

// The entry of the tray time-out list (5, 10, ... 30 minutes) nearest to the
// stored minutes; a value outside the list shows its nearest end.
int TimeoutIndex(int minutes, int entries) {
    // Worked through: 17 minutes gives lround(3.4) - 1 = 2, the "15" entry; 0 gives -1, clamped to
    // the first entry "5"; 45 gives 8, clamped to 5, the last entry "30" of a six-entry list.
    const int index = static_cast<int>(std::lround(minutes / 5.0)) - 1;
    return std::clamp(index, 0, entries - 1);
}

void ShowFont(const QFont& font, QLineEdit& name, QLineEdit& size) {
    name.setText(font.family());
    size.setText(QString::number(font.pointSize()));
}

}  // namespace

// The dialog is a child of the main window and holds a reference to its context, so the options
// file and session settings it edits are the main window's.
TfrmOptions::TfrmOptions(TfrmMain& main) : QDialog(&main), main_(main), context_(main.Context()) {
    setObjectName(QString::fromLatin1(options::kFrmOptions));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    // Tabs are added in the order of the Page enum, whose values serve as tab indexes in
    // setCurrentIndex; the two must change together.
    tabOptions->addTab(BuildGeneralPage(), QStringLiteral("General"));
    tabOptions->addTab(BuildFontsPage(), QStringLiteral("Fonts"));
    tabOptions->addTab(BuildExportPage(), QStringLiteral("Export"));
    tabOptions->addTab(BuildPasswordsPage(), QStringLiteral("Passwords"));
    tabOptions->addTab(BuildSecurityPage(), QStringLiteral("Security"));
    tabOptions->addTab(BuildTrayPage(), QStringLiteral("Tray Icon"));
    layout->addWidget(tabOptions);
    const OkCancelButtons okCancel = AddOkCancelRow(*this, *layout);
    cmdOK = okCancel.ok;
    cmdCancel = okCancel.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &TfrmOptions::cmdOKClick);
    // Cancel, like closing the window, ends in done(), which restores the generator keys.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, context_.services.help, kOptionsHelpContext);

    // Runs only after every page is built, since it writes into the controls those builders
    // create.
    LoadControls();
    tabOptions->setCurrentIndex(kGeneralPage);
    // Fixed, at the designed size unless the desktop's fonts need more room.
    setFixedSize(kDesignedSize.expandedTo(sizeHint()));
}

void TfrmOptions::LoadControls() {
    const OptionsFile& options = context_.options;
    const SessionSettings& settings = context_.settings;

    chkShowGridLines->setChecked(options.Read(options::kShowGridLines));
    chkRememberLastGroup->setChecked(options.Read(options::kRememberLastGroup));
    // Text that does not parse as a colour shows the key's default colour instead.
    pnlURLColor->SetValue(ColourFromText(settings.url_color.toStdString())
                              .value_or(options::kUrlColor.default_value));
    chkDeleteWarning->setChecked(settings.delete_warning);

    // Fonts are shown as the main window currently uses them, not as read from the file.
    ShowFont(main_.lvPasswords->font(), *txtListFontName, *txtListFontSize);
    ShowFont(main_.reComments->font(), *txtCommentsFontName, *txtCommentsFontSize);

    const bool autoExport = options.Read(options::kAutoExport);
    chkAutoExport->setChecked(autoExport);
    // When the export is off, the path and append boxes are left as the page built them.
    if (autoExport) {
        txtAutoExportPath->setText(options.Read(options::kAutoExportPath));
        chkAutoExportAppend->setChecked(options.Read(options::kAutoExportAppend));
    }
    EnableAutoExport(autoExport);

    kept_ = ReadGeneratorChoices(options);
    LoadGeneratorControls(kept_);

    chkClearClipboard->setChecked(options.Read(options::kClearClipboard));
    chkSaveUsername->setChecked(options.Read(options::kSaveUsername));
    chkExpirationDialog->setChecked(settings.display_expiration_dialog);
    chkTimedClear->setChecked(settings.clipboard_timed_clear);
    spnClearSeconds->setValue(settings.clipboard_clear_seconds);
    // Needed because toggled fires only on a change: a box loaded as unchecked would otherwise
    // leave the spin box enabled.
    spnClearSeconds->setEnabled(settings.clipboard_timed_clear);
    chkShowGroupNames->setChecked(settings.show_group_names);
    chkShowDescriptions->setChecked(settings.show_descriptions);
    chkShowComments->setChecked(settings.show_comments);

    chkMinimize->setChecked(settings.tray_minimize);
    chkTimeout->setChecked(settings.tray_timeout);
    cboTimeout->setCurrentIndex(TimeoutIndex(settings.tray_timeout_time, cboTimeout->count()));
    chkNoTimeoutEdit->setChecked(settings.no_timeout_edit);
    chkProtect->setChecked(settings.tray_protect);
}

// A type outside 0..3 generates digits, so it shows as "Numbers only"; a
// length outside the list shows its nearest end.
void TfrmOptions::LoadGeneratorControls(const GeneratorChoices& choices) {
    QRadioButton* const types[] = {optNum, optChar, optNumChar, optNumCharSpec};
    const bool known = choices.type >= 0 && choices.type < 4;
    types[known ? choices.type : 0]->setChecked(true);
    chkMixedCase->setChecked(choices.mixedCase);
    cboPasswordLength->setCurrentIndex(
        std::clamp(choices.lengthIndex, 0, cboPasswordLength->count() - 1));
}

void TfrmOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads the saved position; a later show keeps wherever the dialog was.
    if (positioned_) return;
    positioned_ = true;
    LoadFormPosition(*this, context_.options);
    KeepFormOnScreen(*this);
}

// Every close but OK puts the generator keys back; every close remembers the
// position. Neither failing is a reason to keep the dialog open.
void TfrmOptions::done(int result) {
    try {
        // On Accepted, OK's WritePasswordsPage has already written the shown choices.
        if (result != QDialog::Accepted) WriteGeneratorChoices(kept_);
        SaveFormPosition(*this, context_.options);
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this, error.what());
    }
    // Runs even when restoring or saving failed, so the dialog always closes.
    QDialog::done(result);
}

}  // namespace tolvane::ui
