/*
 * Builds the fixed-size unlock dialog and checks the typed master password against the session.
 * The OK click converts the text to storable bytes, hands them to UnlockSession and wipes its copy
 * whatever the outcome. Only an accepted password closes the dialog with accept. Every way out
 * goes through done, which empties the password box.
 */
#include "ui/protect_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <string>

#include "app/session/lock.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "ui/box_wipe.h"
#include "ui/dialog_buttons.h"
#include "ui/error_box.h"
#include "ui/help_opener.h"
#include "ui/icons.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"
#include "ui/ui_services.h"

namespace tolvane::ui {

namespace {

constexpr int kHelpContext = 21;

}  // namespace

TfrmProtect::TfrmProtect(Session& session, const UiServices& services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      session_(session),
      services_(services) {
    setObjectName(QStringLiteral("frmProtect"));
    setWindowTitle(QStringLiteral("Enter Password"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(ProgramIcon(QStringLiteral("lock32")).pixmap(32, 32));
    picture->setFixedSize(32, 32);
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QLabel(QStringLiteral("This account has been locked. To unlock it, please "
                                           "enter your logon password below:"),
                            this);
    text->setObjectName(QStringLiteral("lblMessage"));
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(txtPassword);

    const OkCancelButtons buttons = AddOkCancelRow(*this, *layout);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &TfrmProtect::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, services_.help, kHelpContext);

    setFixedSize(313, 135);
}

void TfrmProtect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centers on the primary screen's available area each time the dialog is shown; with no
    // primary screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The dialog may come up while the main window sits in the tray.
    raise();
    activateWindow();
    txtPassword->setFocus();
}

void TfrmProtect::Refuse(const QString& message) {
    services_.boxes.Error(this, QStringLiteral("Tolvane"), message);
    // After the error box closes, focus goes back to the password box so the user can retype.
    txtPassword->setFocus();
}

void TfrmProtect::cmdOKClick() {
    // An empty box is refused before any conversion or unlock attempt.
    if (txtPassword->text().isEmpty()) {
        Refuse(QStringLiteral("You must enter your master password to unlock the program."));
        return;
    }
    std::optional<std::string> typed = StorableText(*txtPassword, services_.boxes);
    // StorableText has already shown why the text cannot be stored, so the dialog just stays open.
    if (!typed) return;
    bool accepted = false;
    try {
        accepted = UnlockSession(session_, *typed);
    } catch (const std::exception& error) {
        // The typed copy is wiped on the error path as well, before the error box is shown.
        WipeAndClear(*typed);
        ShowErrorBox(services_.boxes, this,
                     FormatErrorMessage(error.what(), {}, "frmProtect.cmdOKClick", 1));
        return;
    }
    WipeAndClear(*typed);
    // A rejected password leaves the dialog open with the typed text still in the box.
    if (!accepted) {
        Refuse(QStringLiteral(
            "The password you entered is incorrect. Please re-type it and try again."));
        return;
    }
    // Closes with Accepted only after the session has been unlocked.
    accept();
}

// However the dialog ends, the typed password does not stay in the box.
void TfrmProtect::done(int result) {
    WipeBox(*txtPassword);
    QDialog::done(result);
}

}  // namespace tolvane::ui
