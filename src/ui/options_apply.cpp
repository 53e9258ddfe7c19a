// The Options dialog's OK: the checks that keep it open, then every key
// written and applied page by page, the tray and time-out settings put to
// work, and the main window's tree and list rebuilt with the new settings.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <exception>

#include "app/session/session_state.h"
#include "exchange/automatic_export.h"
#include "platform/cp1252.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "store/data_file_layout.h"
#include "ui/colour_swatch.h"
#include "ui/error_box.h"
#include "ui/load_options.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/options_dialog.h"
#include "ui/text_check.h"

namespace tolvane::ui {

namespace {

QString ExportPathMessage(ExportPathFault fault) {
    switch (fault) {
        case ExportPathFault::NoFileName:
            return QStringLiteral("The automatic export filename is invalid.");
        case ExportPathFault::BadFolder:
            return QStringLiteral("The automatic export path is invalid.");
        case ExportPathFault::IsDataFile:
            return QStringLiteral(
                "The automatic export path cannot have the same location and filename as your "
                "password data file. Please use a different path, change the file name or check "
                "the option to append a date and time to the export filename.");
        case ExportPathFault::None:
            break;
    }
    return {};
}

// Removes every "LastGroup" line, so that the next logon selects no
// remembered group and closing writes none.
void RemoveLastGroup(LineStore& lines) {
    for (int index = lines.IndexOfName(kLastGroupKey); index >= 0;
         index = lines.IndexOfName(kLastGroupKey)) {
        lines.Remove(index, index);
    }
}

}  // namespace

void TfrmOptions::cmdOKClick() {
    if (!CheckAutoExportPath()) return;
    if (!CheckStorable(*txtListFontName, kFontsPage)) return;
    if (!CheckStorable(*txtCommentsFontName, kFontsPage)) return;
    // A failed write leaves the dialog open; what was written before it stays.
    try {
        WriteGeneralPage();
        WriteFontsPage();
        WriteExportPage();
        WritePasswordsPage();
        WriteSecurityPage();
        WriteTrayPage();
        main_.RefreshDisplay();
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this, error.what());
        return;
    }
    accept();
}

// Only while the automatic export is on: the path must name a file in an
// existing folder, and not the data file itself unless the date and time
// make the name differ.
bool TfrmOptions::CheckAutoExportPath() {
    if (!chkAutoExport->isChecked()) return true;
    if (!CheckStorable(*txtAutoExportPath, kExportPage)) return false;
    const ExportPathFault fault = CheckAutomaticExportPath(
        txtAutoExportPath->text(), chkAutoExportAppend->isChecked(), context_.session.dataFilePath);
    if (fault == ExportPathFault::None) return true;
    Refuse(kExportPage, *txtAutoExportPath, ExportPathMessage(fault));
    return false;
}

// Text that the options file cannot hold is refused on its page, before
// anything is written.
bool TfrmOptions::CheckStorable(QLineEdit& box, Page page) {
    if (!FirstUnstorableCharacter(box.text())) return true;
    tabOptions->setCurrentIndex(page);
    StorableText(box, context_.services.boxes);  // shows why and focuses the box
    return false;
}

void TfrmOptions::Refuse(Page page, QLineEdit& box, const QString& message) {
    tabOptions->setCurrentIndex(page);
    context_.services.boxes.Error(this, QStringLiteral("Tolvane"), message);
    box.setFocus();
}

void TfrmOptions::WriteGeneralPage() {
    OptionsFile& options = context_.options;
    SessionSettings& settings = context_.settings;
    options.Write(options::kShowGridLines, chkShowGridLines->isChecked());
    main_.SetGridLines(chkShowGridLines->isChecked());

    options.Write(options::kRememberLastGroup, chkRememberLastGroup->isChecked());
    Session& session = context_.session;
    if (!chkRememberLastGroup->isChecked()) RemoveLastGroup(session.lines);
    session.records.SaveDataFile();

    settings.url_color = QString::fromStdString(ColourToText(pnlURLColor->Value()));
    options.Write(options::kUrlColor, pnlURLColor->Value());
    settings.delete_warning = chkDeleteWarning->isChecked();
    options.Write(options::kDeleteWarning, settings.delete_warning);
}

// The sizes are written as the boxes show them; only the font dialog fills
// those boxes, so they always hold whole numbers.
void TfrmOptions::WriteFontsPage() {
    OptionsFile& options = context_.options;
    options.Write(options::kListFontName, txtListFontName->text());
    options.WriteString(options::kListFontSize.name, txtListFontSize->text());
    options.Write(options::kCommentsFontName, txtCommentsFontName->text());
    options.WriteString(options::kCommentsFontSize.name, txtCommentsFontSize->text());
    ApplyFontOptions(main_);
}

// Unchecked, the path and the append choice stay in the file as they were.
void TfrmOptions::WriteExportPage() {
    OptionsFile& options = context_.options;
    options.Write(options::kAutoExport, chkAutoExport->isChecked());
    if (!chkAutoExport->isChecked()) return;
    options.Write(options::kAutoExportPath, txtAutoExportPath->text());
    options.Write(options::kAutoExportAppend, chkAutoExportAppend->isChecked());
}

void TfrmOptions::WritePasswordsPage() {
    WriteGeneratorChoices(ShownGeneratorChoices());
}

void TfrmOptions::WriteSecurityPage() {
    OptionsFile& options = context_.options;
    SessionSettings& settings = context_.settings;
    options.Write(options::kClearClipboard, chkClearClipboard->isChecked());
    options.Write(options::kSaveUsername, chkSaveUsername->isChecked());
    options.Write(options::kLastUsedUsername, chkSaveUsername->isChecked()
                                                  ? Cp1252ToQString(context_.session.userName)
                                                  : QString());
    settings.display_expiration_dialog = chkExpirationDialog->isChecked();
    options.Write(options::kDisplayExpirationDialog, settings.display_expiration_dialog);
    settings.show_group_names = chkShowGroupNames->isChecked();
    options.Write(options::kShowGroupNames, settings.show_group_names);
    settings.show_descriptions = chkShowDescriptions->isChecked();
    options.Write(options::kShowDescriptions, settings.show_descriptions);
    settings.show_comments = chkShowComments->isChecked();
    options.Write(options::kShowComments, settings.show_comments);
    settings.clipboard_timed_clear = chkTimedClear->isChecked();
    options.Write(options::kClipboardTimedClear, settings.clipboard_timed_clear);
    settings.clipboard_clear_seconds = spnClearSeconds->value();
    options.Write(options::kClipboardClearSeconds, settings.clipboard_clear_seconds);
}

void TfrmOptions::WriteTrayPage() {
    OptionsFile& options = context_.options;
    SessionSettings& settings = context_.settings;
    settings.tray_minimize = chkMinimize->isChecked();
    options.Write(options::kTrayMinimize, settings.tray_minimize);
    settings.tray_timeout = chkTimeout->isChecked();
    options.Write(options::kTrayTimeout, settings.tray_timeout);
    settings.tray_timeout_time = cboTimeout->currentText().toInt();
    options.Write(options::kTrayTimeoutTime, settings.tray_timeout_time);
    settings.tray_protect = chkProtect->isChecked();
    options.Write(options::kTrayProtect, settings.tray_protect);
    settings.no_timeout_edit = chkNoTimeoutEdit->isChecked();
    options.Write(options::kNoTimeoutEdit, settings.no_timeout_edit);
    main_.ApplyTraySettings();
}

}  // namespace tolvane::ui
