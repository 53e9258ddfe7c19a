/*
 * Builds the Export Passwords dialog, lets the user choose a target file through the main window's
 * file dialogs, and on OK checks the path, maps the checked option to an ExportKind and hands the
 * session, the group nodes and the selected group position to RunExport. The constructor wires the
 * search, OK and Cancel buttons. cmdSearchClick only fills the read-only filename box, so
 * cmdOKClick is the one place a path is accepted. While the writer runs, the dialog is disabled
 * under a wait cursor, and it is accepted afterwards.
 */
#include "ui/export_dialog.h"
#include "ui/dialog_buttons.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exchange/exchange_path.h"
#include "exchange/export.h"
#include "platform/cp1252.h"
#include "ui/file_dialogs.h"
#include "ui/help_opener.h"
#include "ui/main_seams.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

namespace tolvane::ui {

namespace {

constexpr int kExportHelpContext = 14;

}  // namespace

// Parented to the main window, so Qt destroys it with that window.
TfrmExport::TfrmExport(TfrmMain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export Passwords"));
    // Drops the title-bar question mark; help comes from the HelpKey made at the end of the
    // constructor.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    auto* options = new QGroupBox(QStringLiteral("Export Options"), this);
    options->setLayout(new QVBoxLayout);
    layout->addWidget(options);
    // All options share one group box, so Qt makes them mutually exclusive and exactly one is
    // checked at a time, starting with optAll.
    optAll = AddOption(options, "optAll", "Export the entire password list",
                       "Your entire password list will be saved to the export file using this "
                       "option.");
    optSubgroups =
        AddOption(options, "optSubgroups", "Export the selected group and sub-groups",
                  "Only the passwords in the selected group and sub-groups will be exported "
                  "using this option.");
    optGroupOnly =
        AddOption(options, "optGroupOnly", "Export only the selected group",
                  "Only the passwords in the selected group will be exported using this option.");
    optPlainText =
        AddOption(options, "optPlainText", "Create a plain text export of all password data",
                  "Your entire password list will be exported in plain text. The data "
                  "is NOT encrypted and CANNOT be imported back into Tolvane.");
    optCSV = AddOption(options, "optCSV", "Create a plain text CSV export file",
                       "Your entire password list will be exported in plain text as a comma "
                       "delimited file. The data is NOT encrypted and CANNOT be imported back "
                       "into Tolvane.");
    optAll->setChecked(true);
    // Without a selected group the group exports have nothing to write.
    const bool groupSelected = main.SelectedGroupPosition() >= 0;
    // SelectedGroupPosition is negative when no group is selected; these two options then stay
    // greyed and optAll remains the choice.
    optSubgroups->setEnabled(groupSelected);
    optGroupOnly->setEnabled(groupSelected);

    auto* file = new QGroupBox(QStringLiteral("Export File"), this);
    auto* fileRow = new QHBoxLayout(file);
    fileRow->addWidget(new QLabel(QStringLiteral("Filename:"), file));
    txtFilename = new QLineEdit(file);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    // Read-only so that the path comes from the save dialog; the trimmed text is still checked on
    // OK.
    txtFilename->setReadOnly(true);
    fileRow->addWidget(txtFilename, 1);
    cmdSearch = new QPushButton(QStringLiteral("..."), file);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Click here to choose an export filename and location"));
    // Not auto-default, so having focus does not make it the button that Enter presses.
    cmdSearch->setAutoDefault(false);
    fileRow->addWidget(cmdSearch);
    layout->addWidget(file);

    const OkCancelButtons okCancel = AddOkCancelRow(*this, *layout);
    cmdOK = okCancel.ok;
    cmdCancel = okCancel.cancel;

    connect(cmdSearch, &QPushButton::clicked, this, &TfrmExport::cmdSearchClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmExport::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, main.Context().services.help, kExportHelpContext);
}

// Adds a radio button and an indented, word-wrapped explanation under it to the box's layout,
// which the caller must already have set. The texts are taken as Latin-1 literals.
QRadioButton* TfrmExport::AddOption(QGroupBox* box, const char* name, const char* caption,
                                    const char* explanation) {
    auto* option = new QRadioButton(QString::fromLatin1(caption), box);
    option->setObjectName(QString::fromLatin1(name));
    auto* text = new QLabel(QString::fromLatin1(explanation), box);
    text->setWordWrap(true);
    text->setIndent(20);
    box->layout()->addWidget(option);
    box->layout()->addWidget(text);
    return option;
}

void TfrmExport::cmdSearchClick() {
    // The suffix txt is added to a typed name that has none; a cancelled dialog returns nothing,
    // and the box keeps its previous text.
    const std::optional<QString> path = main_.Files().SaveFileName(
        this, QStringLiteral("Export Passwords"), QStringLiteral("txt"),
        QStringLiteral("Text Files (*.txt);;CSV Files (*.csv);;All Files (*)"));
    if (!path) return;
    txtFilename->setText(*path);
    // Moves the cursor to the end without selecting, so the file name at the end of a long path is
    // what shows.
    txtFilename->end(false);
}

void TfrmExport::cmdOKClick() {
    const QString path = txtFilename->text().trimmed();
    // An empty refusal means the path is acceptable; otherwise it is a Windows-1252 message, shown
    // as is, and the dialog stays open with the filename box focused.
    const std::string refusal = CheckExchangePath(path, "export");
    if (!refusal.empty()) {
        main_.Context().services.boxes.Error(this, QStringLiteral("Tolvane Error"),
                                             Cp1252ToQString(refusal));
        txtFilename->setFocus();
        return;
    }
    // Exactly one option is checked, so at most one of the following ifs changes kind.
    ExportKind kind = ExportKind::All;
    if (optSubgroups->isChecked()) kind = ExportKind::Subgroups;
    if (optGroupOnly->isChecked()) kind = ExportKind::Group;
    if (optPlainText->isChecked()) kind = ExportKind::PlainText;
    if (optCSV->isChecked()) kind = ExportKind::Csv;

    // The writers let window events run; a disabled dialog cannot start another.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    {
        // The block ends the seams object's life right after the export, before the dialog is
        // enabled again.
        MainWindowSeams seams(main_);
        // The writer reports its own failure; the dialog closes either way.
        RunExport(kind, main_.Context().session, path, main_.GroupNodes(),
                  main_.SelectedGroupPosition(), seams.Seams());
    }
    setEnabled(true);
    // Pops the one cursor pushed above; each setOverrideCursor needs its own restore.
    QApplication::restoreOverrideCursor();
    accept();
}

}  // namespace tolvane::ui
