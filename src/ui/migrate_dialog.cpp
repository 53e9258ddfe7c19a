/*
 * Builds the dialog that copies one legacy account's passwords into the signed-on session, then
 * runs the copy from the OK button. The user picks an account name from those MigratableUserNames
 * finds in the accounts, types its password and chooses the selected group or a new one. On OK the
 * password is checked, trimmed and wiped, and MigratePasswords runs with the main window's seams
 * while the dialog is disabled. A wrong password or an account with no passwords keeps the dialog
 * open for another try. Every other result closes it with accept.
 */
#include "ui/migrate_dialog.h"
#include "ui/dialog_buttons.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/session/logon.h"
#include "crypto/secure_wipe.h"
#include "exchange/legacy_accounts.h"
#include "exchange/migrate.h"
#include "platform/cp1252.h"
#include "store/scoped_wipe.h"
#include "ui/group_node.h"
#include "ui/help_opener.h"
#include "ui/main_seams.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::ui {

namespace {

constexpr int kMigrateHelpContext = 24;

// Puts the option and then a wrapped, indented label under it into the box's existing layout. The
// box must already have a layout, which is why the options box gets its QVBoxLayout before either
// call.
void AddExplained(QGroupBox* box, QRadioButton* option, const QString& explanation) {
    auto* text = new QLabel(explanation, box);
    text->setWordWrap(true);
    text->setIndent(20);
    box->layout()->addWidget(option);
    box->layout()->addWidget(text);
}

}  // namespace

TfrmMigrate::TfrmMigrate(TfrmMain& main, const LegacyAccounts& accounts)
    : QDialog(&main), main_(main), accounts_(accounts) {
    setObjectName(QStringLiteral("frmMigrate"));
    setWindowTitle(QStringLiteral("Migrate Tolvane 3.0 Data"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    auto* account = new QGroupBox(QStringLiteral("User Account"), this);
    auto* accountLayout = new QVBoxLayout(account);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(new QLabel(QStringLiteral("Username:"), account));
    cboUsername = new QComboBox(account);
    cboUsername->setObjectName(QStringLiteral("cboUsername"));
    // The list holds only names that MigratableUserNames returns. Whatever is shown is passed on
    // as the account name without further checks.
    cboUsername->addItems(MigratableUserNames(accounts));
    userRow->addWidget(cboUsername, 1);
    accountLayout->addLayout(userRow);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(new QLabel(QStringLiteral("Password:"), account));
    txtPassword = new QLineEdit(account);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    passwordRow->addWidget(txtPassword, 1);
    accountLayout->addLayout(passwordRow);
    layout->addWidget(account);

    auto* options = new QGroupBox(QStringLiteral("Migrate Options"), this);
    options->setLayout(new QVBoxLayout);
    optCurrent =
        new QRadioButton(QStringLiteral("Migrate data into currently selected group"), options);
    optCurrent->setObjectName(QStringLiteral("optCurrent"));
    optFolder = new QRadioButton(QStringLiteral("Migrate data into new group"), options);
    optFolder->setObjectName(QStringLiteral("optFolder"));
    AddExplained(options, optCurrent,
                 QStringLiteral("All password data will be migrated into the currently selected "
                                "password group."));
    AddExplained(options, optFolder,
                 QStringLiteral("All password data will be migrated into a new password group."));
    // Passwords migrated into no group would be stored where no view shows them.
    const bool groupSelected = main.SelectedNode() != nullptr;
    // With no selected group, optFolder is checked instead, so one option is always checked when
    // the dialog opens.
    optCurrent->setEnabled(groupSelected);
    (groupSelected ? optCurrent : optFolder)->setChecked(true);
    layout->addWidget(options);

    const OkCancelButtons okCancel = AddOkCancelRow(*this, *layout);
    cmdOK = okCancel.ok;
    cmdCancel = okCancel.cancel;

    // OK goes to cmdOKClick rather than straight to accept, so a failed try can leave the dialog
    // open.
    connect(cmdOK, &QPushButton::clicked, this, &TfrmMigrate::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, main.Context().services.help, kMigrateHelpContext);
}

void TfrmMigrate::cmdOKClick() {
    MessageBoxes& boxes = main_.Context().services.boxes;
    // Returns nothing when the box's text cannot be stored; this method then returns at once
    // without a message of its own.
    std::optional<std::string> typed = StorableText(*txtPassword, boxes);
    if (!typed) return;
    // The untrimmed copy is wiped right away. ScopedWipe wipes the trimmed one on every return
    // path, including the empty-password error below.
    std::string password = TrimBlanks(*typed);
    WipeAndClear(*typed);
    ScopedWipe wipePassword(password);
    // A password made only of blanks trims to empty and lands here.
    if (password.empty()) {
        boxes.Error(this, QStringLiteral("Tolvane Error"),
                    QStringLiteral("You must provide a password."));
        txtPassword->setFocus();
        return;
    }
    const GroupNode* node = main_.SelectedNode();
    // Needs both the option and a group still selected; otherwise the data goes into a new group
    // and selectedGroup stays empty.
    const bool intoSelected = optCurrent->isChecked() && node;
    const std::string selectedGroup = intoSelected ? node->StoredGroupID() : std::string();

    // The migration lets window events run; a disabled dialog cannot start another.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    MigrationResult result = MigrationResult::FailedAndRestored;
    {
        // The seams live only inside this block, so they are gone before the dialog is enabled
        // again and the cursor is restored.
        MainWindowSeams seams(main_);
        // Exactly one destination is given: into the selected group, an empty name and that
        // group's stored ID; otherwise kMigrationGroupName and an empty ID.
        result = MigratePasswords(main_.Context().session, accounts_, cboUsername->currentText(),
                                  password, intoSelected ? std::string_view() : kMigrationGroupName,
                                  selectedGroup, seams.Seams());
    }
    setEnabled(true);
    QApplication::restoreOverrideCursor();

    // The result text is held in Windows-1252 and converted before it is shown.
    const QString message = Cp1252ToQString(MigrationResultMessage(result));
    if (result == MigrationResult::WrongPassword) {
        boxes.Error(this, QStringLiteral("Tolvane Error"), message);
    } else if (result == MigrationResult::NoPasswords) {
        // This box uses the information icon, though its title is the same as the error's.
        boxes.Information(this, QStringLiteral("Tolvane Error"), message);
    } else {
        // Any result other than the two above closes the dialog.
        accept();
        return;
    }
    // Both failures leave the dialog open with the password box focused for another attempt.
    txtPassword->setFocus();
}

}  // namespace tolvane::ui
