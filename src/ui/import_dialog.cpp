/*
 * Builds the Import Passwords dialog, whose options and OK button are only enabled once a chosen
 * file has been recognised as an export file. Choosing a file clears the format, detects it and
 * enables the options that format allows. OK checks the password and path, takes the import mode
 * from the checked option, and runs the import through the main window's seams while the dialog is
 * disabled. A result message keeps the dialog open; otherwise the dialog is accepted.
 */
#include "ui/import_dialog.h"
#include "ui/dialog_buttons.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "platform/cp1252.h"
#include "store/scoped_wipe.h"
#include "ui/file_dialogs.h"
#include "ui/help_opener.h"
#include "ui/main_seams.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::ui {

namespace {

// Given to HelpKey, so that F1 in this dialog opens the help at this context number.
constexpr int kImportHelpContext = 15;

}  // namespace

TfrmImport::TfrmImport(TfrmMain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Passwords"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    auto* file = new QGroupBox(QStringLiteral("Import File"), this);
    auto* fileGrid = new QVBoxLayout(file);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Filename:"), file));
    txtFilename = new QLineEdit(file);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    // Read-only, so the user cannot type a path whose format was never detected.
    txtFilename->setReadOnly(true);
    nameRow->addWidget(txtFilename, 1);
    cmdSearch = new QPushButton(QStringLiteral("..."), file);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Click here to choose an import filename and location"));
    // Not auto-default, so having the focus does not make this button the one that Enter presses.
    cmdSearch->setAutoDefault(false);
    nameRow->addWidget(cmdSearch);
    fileGrid->addLayout(nameRow);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(new QLabel(QStringLiteral("Password:"), file));
    txtPassword = new QLineEdit(file);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    passwordRow->addWidget(txtPassword, 1);
    fileGrid->addLayout(passwordRow);
    lblFormat = new QLabel(file);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    fileGrid->addWidget(lblFormat);
    layout->addWidget(file);

    auto* options = new QGroupBox(QStringLiteral("Import Options"), this);
    options->setLayout(new QVBoxLayout);
    layout->addWidget(options);
    optNew = AddOption(options, "optNew", "Import into new password group",
                       "All password data will be imported into a new group");
    optMergeOverwrite =
        AddOption(options, "optMergeOverwrite", "Merge with existing data - overwrite",
                  "Imported password data will be merged with your existing "
                  "password list, overwriting any duplicate information");
    optMergeDiscard = AddOption(options, "optMergeDiscard", "Merge with existing data - discard",
                                "Imported password data will be merged with your existing "
                                "password list, discarding any duplicate information");
    optReplace = AddOption(options, "optReplace", "Replace existing password list",
                           "All password data in your existing password list will be replaced "
                           "with the imported data");
    optNew->setChecked(true);

    const OkCancelButtons okCancel = AddOkCancelRow(*this, *layout);
    cmdOK = okCancel.ok;
    cmdCancel = okCancel.cancel;
    // No file has been chosen yet, so every option and OK start disabled.
    ShowFormat(ImportFormat::None);

    connect(cmdSearch, &QPushButton::clicked, this, &TfrmImport::cmdSearchClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmImport::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The key filter is parented to the dialog, so it is deleted along with it.
    new HelpKey(this, main.Context().services.help, kImportHelpContext);
}

QRadioButton* TfrmImport::AddOption(QGroupBox* box, const char* name, const char* caption,
                                    const char* explanation) {
    auto* option = new QRadioButton(QString::fromLatin1(caption), box);
    option->setObjectName(QString::fromLatin1(name));
    auto* text = new QLabel(QString::fromLatin1(explanation), box);
    text->setWordWrap(true);
    text->setIndent(20);
    box->layout()->addWidget(option);
    box->layout()->addWidget(text);
    // Each option adds two widgets, its button and then its explanation. ShowFormat relies on this
    // order to find the New option and its label at indices 0 and 1.
    optionWidgets_ << option << text;
    return option;
}

void TfrmImport::ShowFormat(ImportFormat format) {
    format_ = format;
    lblFormat->setText(Cp1252ToQString(ImportFormatLabel(format)));
    // New is checked again on every format change, so an option that is about to be disabled is
    // never left checked.
    optNew->setChecked(true);
    // A 3.0 file can only go into a new group; the New option and its label
    // are the first two widgets.
    for (qsizetype i = 0; i < optionWidgets_.size(); ++i) {
        // For Version300, i = 0 and 1 (New and its label) are enabled and 2 to 7 are disabled. For
        // None, all eight are disabled.
        const bool enabled =
            format == ImportFormat::Version401 || (format == ImportFormat::Version300 && i < 2);
        optionWidgets_[i]->setEnabled(enabled);
    }
    cmdOK->setEnabled(format != ImportFormat::None);
}

void TfrmImport::Refuse(const std::string& message, QWidget* focus) {
    main_.Context().services.boxes.Error(this, QStringLiteral("Tolvane Error"),
                                         Cp1252ToQString(message));
    if (focus) focus->setFocus();
}

void TfrmImport::cmdSearchClick() {
    const std::optional<QString> path =
        main_.Files().OpenFileName(this, QStringLiteral("Import Passwords"),
                                   QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (!path) return;
    txtFilename->setText(*path);
    // end(false) moves the cursor to the end without selecting, so a long path shows its file
    // name.
    txtFilename->end(false);
    // The format is cleared before detection, so a detection that fails or throws leaves the
    // options and OK disabled.
    ShowFormat(ImportFormat::None);
    try {
        const ImportFormat format = DetectImportFormat(*path);
        ShowFormat(format);
        if (format == ImportFormat::None) Refuse(std::string(kNotAnExportFile), nullptr);
    } catch (const std::exception& error) {
        Refuse(error.what(), nullptr);
    }
}

void TfrmImport::cmdOKClick() {
    std::optional<std::string> typed = StorableText(*txtPassword, main_.Context().services.boxes);
    if (!typed) return;
    // The typed copy is wiped on every return from here on.
    ScopedWipe wipeTyped(*typed);
    const QString path = txtFilename->text().trimmed();
    // The check sees the untrimmed password and also says which field should get the focus after
    // the error.
    const ImportCheck check = CheckImportInput(path, *typed);
    if (!check.message.empty()) {
        Refuse(check.message, check.focus == ImportFocus::Password
                                  ? static_cast<QWidget*>(txtPassword)
                                  : txtFilename);
        return;
    }
    // Only the trimmed copy goes to the import, and it is wiped on return as well.
    std::string password = TrimBlanks(*typed);
    ScopedWipe wipePassword(password);
    ImportMode mode = ImportMode::New;
    // Radio buttons in one box are exclusive, so at most one of these tests holds; with none
    // checked, the mode stays New.
    if (optMergeOverwrite->isChecked()) mode = ImportMode::MergeOverwrite;
    if (optMergeDiscard->isChecked()) mode = ImportMode::MergeDiscard;
    if (optReplace->isChecked()) mode = ImportMode::Replace;

    // The import lets window events run; a disabled dialog cannot start another.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    ImportResult result = ImportResult::FailedAndRestored;
    {
        // The seams object is destroyed at the end of this block, before the dialog is enabled
        // again.
        MainWindowSeams seams(main_);
        result = RunImport(main_.Context().session, path, password, mode, format_, seams.Seams());
    }
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    const std::string_view message = ImportResultMessage(result);
    if (!message.empty()) {
        // A failed import keeps the dialog open, with the focus on the password so that it can be
        // typed again.
        Refuse(std::string(message), txtPassword);
        return;
    }
    accept();
}

}  // namespace tolvane::ui
