/*
 * Builds a fixed-size dialog with boxes for user name, password and verification, two cipher
 * choices and a label naming the target folder, and hands what was typed to CreateNewUser when
 * Create is clicked. The constructor lays out the controls, fills the folder label from the
 * DataFolderChoice and centres the dialog on the primary screen. cmdCreateClick converts each box
 * through ui::StorableText, stops at the first refusal, and wipes the password texts it has
 * already moved into the NewUserInput before each return that follows. Success accepts the dialog;
 * a failure shows the result's error and moves focus to the box the result names.
 */
#include "app/new_user_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/session/new_user.h"
#include "app/session/session_state.h"
#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "ui/form_position.h"
#include "ui/help_opener.h"
#include "ui/icons.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::app {

namespace {

// Context number handed to ui::HelpKey for this dialog.
constexpr int kNewUserHelpContext = 4;

// The label is parented to the dialog, so Qt deletes it together with the dialog and no pointer to
// it is kept.
void AddLabel(const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
}

// The edit is owned by parent like every other control here; secret boxes show mask characters
// instead of the typed text.
QLineEdit* AddEdit(const QString& name, const QRect& geometry, bool secret, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    if (secret) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

// alternatePath is used twice: as the label text and, for the Alternate choice only, as the folder
// handed to CreateNewUser.
TfrmNewUser::TfrmNewUser(Session& session, ui::UiServices services, DataFolderChoice choice,
                         QString alternatePath, QWidget* parent)
    : QDialog(parent),
      session_(session),
      services_(services),
      choice_(choice),
      alternatePath_(std::move(alternatePath)) {
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(QStringLiteral("New User"));
    // Removes the title bar's help button; this dialog's help comes through the ui::HelpKey
    // created below.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The same constants give size(), which the centring at the end of the constructor uses.
    setFixedSize(kNewUserWidth, kNewUserHeight);
    BuildControls();
    new ui::HelpKey(this, services_.help, kNewUserHelpContext);
    // Documents shows a fixed wording rather than the real folder; the other two choices show the
    // path itself.
    switch (choice_) {
        case DataFolderChoice::Documents:
            lblPath->setText(QStringLiteral("Local My Documents Folder"));
            break;
        case DataFolderChoice::ProgramFolder:
            lblPath->setText(session_.programFolder);
            break;
        case DataFolderChoice::Alternate:
            lblPath->setText(alternatePath_);
            break;
    }
    // Computed from the fixed size, so the dialog opens centred on the primary screen.
    move(ui::CentredPosition(size(), ui::PrimaryScreenSize()));
}

void TfrmNewUser::BuildControls() {
    auto* picture = new QLabel(this);
    picture->setPixmap(ui::ProgramIcon(QStringLiteral("key32")).pixmap(32, 32));
    picture->setGeometry(12, 192, 32, 32);

    AddLabel(QStringLiteral("Username:"), QRect(12, 12, 104, 21), this);
    txtUsername = AddEdit(QStringLiteral("txtUsername"), QRect(118, 12, 135, 21), false, this);
    AddLabel(QStringLiteral("Password:"), QRect(12, 39, 104, 21), this);
    txtPassword = AddEdit(QStringLiteral("txtPassword"), QRect(118, 39, 135, 21), true, this);
    AddLabel(QStringLiteral("Verify Password:"), QRect(12, 66, 104, 21), this);
    txtVerify = AddEdit(QStringLiteral("txtVerify"), QRect(118, 66, 135, 21), true, this);
    AddLabel(QStringLiteral("Encryption Type:"), QRect(12, 93, 104, 19), this);
    optBlowfish = new QRadioButton(QStringLiteral("Blowfish"), this);
    optBlowfish->setObjectName(QStringLiteral("optBlowfish"));
    optBlowfish->setGeometry(118, 93, 135, 19);
    // Blowfish starts checked; cmdCreateClick only looks at optDiamond2, so any state in which
    // Diamond2 is unchecked means Blowfish.
    optBlowfish->setChecked(true);
    optDiamond2 = new QRadioButton(QStringLiteral("Diamond2"), this);
    optDiamond2->setObjectName(QStringLiteral("optDiamond2"));
    optDiamond2->setGeometry(118, 113, 135, 19);

    auto* where = new QLabel(QStringLiteral("The new password file will be created in:"), this);
    where->setObjectName(QStringLiteral("Label5"));
    where->setGeometry(12, 140, 241, 16);
    lblPath = new QLabel(this);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setWordWrap(true);
    lblPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPath->setGeometry(24, 158, 220, 30);

    cmdCreate = new QPushButton(QStringLiteral("C&reate"), this);
    cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
    // Create is the default button, so Enter in any box triggers it; Cancel is kept from becoming
    // the default when it gets focus.
    cmdCreate->setDefault(true);
    cmdCreate->setGeometry(86, 196, 80, 25);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(173, 196, 80, 25);

    QWidget* order[] = {txtUsername, txtPassword, txtVerify, optBlowfish,
                        optDiamond2, cmdCreate,   cmdCancel};
    // Each pass links an entry to the next one, so Tab moves from the user name box through to
    // Cancel in this list's order.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdCreate, &QPushButton::clicked, this, &TfrmNewUser::cmdCreateClick);
    // Cancel closes the dialog without touching the session.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewUser::cmdCreateClick() {
    ui::MessageBoxes& boxes = services_.boxes;
    NewUserInput input;
    // The cipher name depends only on optDiamond2.
    input.cipherName = std::string(optDiamond2->isChecked() ? kDiamond2 : kBlowfish);
    input.choice = choice_;
    // An empty optional ends the click with nothing created; any message about the refused text is
    // left to ui::StorableText, which is given the message boxes.
    std::optional<std::string> user = ui::StorableText(*txtUsername, boxes);
    if (!user) return;
    input.userNameAsTyped = std::move(*user);
    std::optional<std::string> password = ui::StorableText(*txtPassword, boxes);
    if (!password) return;
    input.passwordBoxText = std::move(*password);
    std::optional<std::string> verify = ui::StorableText(*txtVerify, boxes);
    // The password is already inside input here, so it is wiped before returning.
    if (!verify) {
        WipeAndClear(input.passwordBoxText);
        return;
    }
    input.verifyBoxText = std::move(*verify);
    // Only the alternate folder is checked for Windows-1252: it becomes part of the stored data,
    // and a character outside that code page stops the creation with a message naming it, or '?'
    // when no single character can be found.
    if (choice_ == DataFolderChoice::Alternate) {
        if (!QStringToCp1252(alternatePath_)) {
            WipeAndClear(input.passwordBoxText);
            WipeAndClear(input.verifyBoxText);
            const std::optional<char32_t> bad = FirstUnstorableCharacter(alternatePath_);
            boxes.Error(this, QStringLiteral("Tolvane Error"),
                        UnstorableCharacterMessage(bad.value_or(U'?')));
            return;
        }
        input.alternatePath = alternatePath_;
    }

    // Both password texts are wiped right after the call, whether it succeeded or not.
    const NewUserResult result = CreateNewUser(session_, input);
    WipeAndClear(input.passwordBoxText);
    WipeAndClear(input.verifyBoxText);
    if (result.success) {
        // Accepting only closes the dialog; the new user still has to log on.
        accept();
        return;
    }
    boxes.Error(this, result.title, result.message);
    // NewUserFocus::None leaves the focus where it is.
    switch (result.focus) {
        case NewUserFocus::UserName:
            txtUsername->setFocus();
            break;
        case NewUserFocus::Password:
            txtPassword->setFocus();
            break;
        case NewUserFocus::Verify:
            txtVerify->setFocus();
            break;
        case NewUserFocus::None:
            break;
    }
}

}  // namespace tolvane::app
