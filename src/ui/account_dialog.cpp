/*
 * Builds the account properties dialog at fixed geometry: an Information box whose labels show
 * DescribeAccount's facts, and a Change Account box with three password boxes and two cipher
 * options. cmdUpdateClick reads the three boxes, checks them with CheckAccountChange, and on
 * success calls AlterAccount inside a ClipboardKeyChange whose Reencrypt runs afterwards, then
 * closes. Local copies of typed passwords are wiped by ScopedWipe, and the boxes by
 * WipePasswordBoxes in done and in the destructor.
 */
#include "ui/account_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

#include "app/session/account.h"
#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/field_cipher.h"
#include "editing/clipboard_key_change.h"
#include "platform/cp1252.h"
#include "store/scoped_wipe.h"
#include "ui/box_wipe.h"
#include "ui/form_position.h"
#include "ui/help_opener.h"
#include "ui/main_seams.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::ui {

namespace {

constexpr int kAccountHelpContext = 17;

// The rows of both sections: a caption on the left, the value or box on the right.
void AddCaption(const char* text, int y, QWidget* parent) {
    auto* caption = new QLabel(QString::fromLatin1(text), parent);
    caption->setGeometry(6, y, 100, 19);
}

QLabel* AddValue(const char* name, int y, QWidget* parent) {
    auto* value = new QLabel(parent);
    value->setObjectName(QString::fromLatin1(name));
    // Wider than the boxes below: the last-write time is the longest text.
    value->setGeometry(108, y, 154, 19);
    return value;
}

QLineEdit* AddPasswordBox(const char* name, int y, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setGeometry(118, y, 139, 21);
    return box;
}

QRadioButton* AddCipherOption(std::string_view cipher, int y, QWidget* parent) {
    auto* option = new QRadioButton(Cp1252ToQString(cipher), parent);
    // The object name is "opt" followed by the cipher name.
    option->setObjectName(QStringLiteral("opt") + Cp1252ToQString(cipher));
    option->setGeometry(118, y, 139, 19);
    return option;
}

}  // namespace

TfrmAccount::TfrmAccount(TfrmMain& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("frmAccount"));
    setWindowTitle(QStringLiteral("Account Properties for: ") +
                   Cp1252ToQString(main_.Context().session.userName));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(kAccountWidth, kAccountHeight);
    BuildInformation();
    BuildChangeAccount();

    cmdUpdate = new QPushButton(QStringLiteral("&Update"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setDefault(true);
    cmdUpdate->setGeometry(102, 272, 80, 25);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->setGeometry(189, 272, 80, 25);

    // Tab order follows the visual order from the first password box to the buttons; each pass
    // links one widget to the next.
    QWidget* order[] = {txtOld,      txtPassword, txtVerify, optBlowfish,
                        optDiamond2, cmdUpdate,   cmdClose};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdUpdate, &QPushButton::clicked, this, &TfrmAccount::cmdUpdateClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, main_.Context().services.help, kAccountHelpContext);
    // Fills the labels and checks the option matching the current cipher before focus is set.
    ShowFacts();
    txtOld->setFocus();
    // Centred on the primary screen, not on the main window.
    move(CentredPosition(size(), PrimaryScreenSize()));
}

TfrmAccount::~TfrmAccount() {
    // Wipes the boxes even when the dialog is destroyed without done being called.
    WipePasswordBoxes();
}

void TfrmAccount::BuildInformation() {
    auto* box = new QGroupBox(QStringLiteral("Information"), this);
    box->setGeometry(4, 6, 265, 116);
    const struct {
        const char* caption;
        const char* name;
        QLabel** value;
    } rows[] = {
        {"Encryption Type:", "lblEncryption", &lblEncryption},
        {"Total Groups:", "lblGroups", &lblGroups},
        {"Total Passwords:", "lblPasswords", &lblPasswords},
        {"Database Size:", "lblDatabase", &lblDatabase},
        {"Last Write:", "lblWrite", &lblWrite},
    };
    // Rows start 20 pixels into the box and stand 18 apart, so the fifth row sits at y 92 and ends
    // at 111, inside the box's 116-pixel height.
    int y = 20;
    for (const auto& row : rows) {
        AddCaption(row.caption, y, box);
        *row.value = AddValue(row.name, y, box);
        y += 18;
    }
}

void TfrmAccount::BuildChangeAccount() {
    auto* box = new QGroupBox(QStringLiteral("Change Account"), this);
    box->setGeometry(4, 126, 265, 140);
    AddCaption("Old Password:", 20, box);
    txtOld = AddPasswordBox("txtOld", 20, box);
    AddCaption("New Password:", 46, box);
    txtPassword = AddPasswordBox("txtPassword", 46, box);
    AddCaption("Verify Password:", 72, box);
    txtVerify = AddPasswordBox("txtVerify", 72, box);
    AddCaption("Encryption Type:", 98, box);
    optBlowfish = AddCipherOption(kBlowfish, 98, box);
    optDiamond2 = AddCipherOption(kDiamond2, 116, box);
}

void TfrmAccount::ShowFacts() {
    const Session& session = main_.Context().session;
    const AccountFacts facts = DescribeAccount(session);
    lblEncryption->setText(Cp1252ToQString(facts.encryption));
    lblGroups->setText(Cp1252ToQString(facts.totalGroups));
    lblPasswords->setText(Cp1252ToQString(facts.totalPasswords));
    lblDatabase->setText(Cp1252ToQString(facts.databaseSize));
    lblWrite->setText(Cp1252ToQString(facts.lastWrite));
    (facts.encryption == kBlowfish ? optBlowfish : optDiamond2)->setChecked(true);
}

void TfrmAccount::cmdUpdateClick() {
    MessageBoxes& boxes = main_.Context().services.boxes;
    // An empty result stops the update here; each text read is wiped at scope end by the
    // ScopedWipe right after it, so an early return still wipes those already read.
    std::optional<std::string> oldBox = StorableText(*txtOld, boxes);
    if (!oldBox) return;
    ScopedWipe wipeOld(*oldBox);
    std::optional<std::string> newBox = StorableText(*txtPassword, boxes);
    if (!newBox) return;
    ScopedWipe wipeNew(*newBox);
    std::optional<std::string> verifyBox = StorableText(*txtVerify, boxes);
    if (!verifyBox) return;
    ScopedWipe wipeVerify(*verifyBox);

    Session& session = main_.Context().session;
    const AccountCheck check = CheckAccountChange(session, *oldBox, *newBox, *verifyBox);
    if (!check.message.empty()) {
        boxes.Error(this, QStringLiteral("Tolvane Error"), Cp1252ToQString(check.message));
        // Focus goes to the box the check names; any focus value other than the first two picks
        // the verify box.
        QLineEdit* focus = check.focus == AccountFocus::OldPassword   ? txtOld
                           : check.focus == AccountFocus::NewPassword ? txtPassword
                                                                      : txtVerify;
        focus->setFocus();
        return;
    }
    // The password passed on is the new box's text with blanks trimmed; the check above was given
    // the untrimmed text.
    std::string password = TrimBlanks(*newBox);
    ScopedWipe wipePassword(password);
    const std::string_view cipher = optBlowfish->isChecked() ? kBlowfish : kDiamond2;

    // The re-encryption lets window events run; a disabled dialog cannot
    // start a second one. A failure is reported and undone inside; the dialog
    // closes either way.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    {
        // The block ends ClipboardKeyChange and the seams before the dialog is re-enabled;
        // Reencrypt runs only after AlterAccount has returned.
        ClipboardKeyChange clipboard(main_.Clipboard(), session.cipher);
        MainWindowSeams seams(main_);
        AlterAccount(session, password, cipher, true, seams.Seams());
        clipboard.Reencrypt();
    }
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    accept();
}

void TfrmAccount::done(int result) {
    // Wiping here covers Update's accept, Close's reject and closing the window, before the base
    // class finishes the dialog.
    WipePasswordBoxes();
    QDialog::done(result);
}

void TfrmAccount::WipePasswordBoxes() {
    // The three boxes must already exist; the constructor builds them before anything can call
    // this.
    for (QLineEdit* box : {txtOld, txtPassword, txtVerify}) WipeBox(*box);
}

}  // namespace tolvane::ui
