/*
 * Builds the Expired Passwords dialog and drives renewal. FillList lists each expired password's
 * description with its stored ID under Qt::UserRole, and selecting a row reads that password's
 * group and old password. Typing a new password shows the save label, and a left click on it runs
 * Save, which renews the entry, calls saved_, drops the line and moves to the first one left. When
 * no line remains the controls are disabled and the shown values cleared, as they are again in the
 * destructor.
 */
#include "ui/expiration_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <string>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "editing/expired_passwords.h"
#include "platform/cp1252.h"
#include "settings/password_generator.h"
#include "ui/error_box.h"
#include "ui/help_opener.h"
#include "ui/main_context.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::ui {

namespace {

constexpr int kHelpTopic = 20;

// Reads the ID FillList stored; it comes back as the same bytes because both directions go through
// UTF-8.
std::string LineID(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toString().toStdString();
}

}  // namespace

TfrmExpire::TfrmExpire(MainContext& context, std::function<void()> saved, QWidget* parent)
    : QDialog(parent), context_(context), saved_(std::move(saved)) {
    setObjectName(QStringLiteral("frmExpire"));
    setWindowTitle(QStringLiteral("Expired Passwords"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    lstPasswords = new QListWidget;
    lstPasswords->setObjectName(QStringLiteral("lstPasswords"));
    lblLocation = new QLabel;
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    lblOldPassword = new QLabel;
    lblOldPassword->setObjectName(QStringLiteral("lblOldPassword"));
    lblOldPassword->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtNewPassword = new QLineEdit;
    txtNewPassword->setObjectName(QStringLiteral("txtNewPassword"));
    cmdGenerate = new QToolButton;
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdGenerate->setText(QStringLiteral("<"));
    cmdGenerate->setToolTip(QStringLiteral("Generate Random Password"));
    lblSave = new QLabel(QStringLiteral("Click here to save the new password"));
    lblSave->setObjectName(QStringLiteral("lblSave"));
    lblSave->setAlignment(Qt::AlignCenter);
    lblSave->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal; eventFilter turns a left release on it into Save.
    lblSave->installEventFilter(this);
    lblSave->hide();
    cmdOK = new QPushButton(QStringLiteral("&OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* newPassword = new QHBoxLayout;
    newPassword->addWidget(txtNewPassword);
    newPassword->addWidget(cmdGenerate);
    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Password Group:"), lblLocation);
    details->addRow(QStringLiteral("Expired Password:"), lblOldPassword);
    details->addRow(QStringLiteral("New Password:"), newPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstPasswords);
    layout->addLayout(details);
    layout->addWidget(lblSave);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstPasswords, &QListWidget::currentRowChanged, this, &TfrmExpire::SelectLine);
    // Any change fires this, including the generator's setText and the clear() calls elsewhere, so
    // those places hide the label again afterwards.
    connect(txtNewPassword, &QLineEdit::textChanged, this, [this] { lblSave->show(); });
    connect(cmdGenerate, &QToolButton::clicked, this, [this] {
        std::string generated = GeneratePassword(context_.options, context_.session.random);
        txtNewPassword->setText(Cp1252ToQString(generated));
        // The generated bytes are wiped once copied into the box; the box's own copy stays.
        WipeAndClear(generated);
    });
    // Filled last, after the currentRowChanged connection, so selecting row 0 already loads its
    // details.
    FillList();
}

TfrmExpire::~TfrmExpire() {
    ClearShownValues();
}

void TfrmExpire::FillList() {
    try {
        for (const ExpiredPassword& expired : ListExpiredPasswords(context_.session)) {
            auto* line = new QListWidgetItem(Cp1252ToQString(expired.description));
            line->setData(Qt::UserRole, QString::fromStdString(expired.storedPasswordID));
            lstPasswords->addItem(line);
        }
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this, error.what());
    }
    if (lstPasswords->count() > 0) {
        lstPasswords->setCurrentRow(0);
    } else {
        DisableControls();
    }
}

void TfrmExpire::SelectLine(int row) {
    QListWidgetItem* line = lstPasswords->item(row);
    // Row -1, sent when the list loses its current row, has no item.
    if (!line) return;
    try {
        const ExpiredPasswordDetails details =
            ReadExpiredPasswordDetails(context_.session, LineID(line));
        lblLocation->setText(Cp1252ToQString(details.groupName));
        lblOldPassword->setText(Cp1252ToQString(details.oldPassword));
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this, error.what());
    }
    // clear() fires textChanged when the box held text, which shows the label, so it is hidden
    // after.
    txtNewPassword->clear();
    lblSave->hide();
}

void TfrmExpire::Save() {
    QListWidgetItem* line = lstPasswords->currentItem();
    if (!line) return;
    // A character the data file cannot hold is refused, not stored as "?".
    std::optional<std::string> typed = StorableText(*txtNewPassword, context_.services.boxes);
    // When the text is refused nothing is renewed and the box keeps its text.
    if (!typed) return;
    std::string newPassword = std::move(*typed);
    try {
        RenewExpiredPassword(context_.session, LineID(line), newPassword);
    } catch (const std::exception& error) {
        // The typed password is wiped on this failure path as well as after success.
        WipeAndClear(newPassword);
        ShowErrorBox(context_.services.boxes, this, error.what());
        return;
    }
    WipeAndClear(newPassword);
    if (saved_) saved_();
    // takeItem only unlinks the item; delete frees it.
    delete lstPasswords->takeItem(lstPasswords->row(line));
    if (lstPasswords->count() > 0) {
        lstPasswords->setCurrentRow(0);
        // setCurrentRow emits nothing when row 0 is already current, which it may be after the
        // removal, so the details are loaded directly.
        SelectLine(0);
    } else {
        DisableControls();
    }
}

void TfrmExpire::ClearShownValues() {
    lblLocation->clear();
    lblOldPassword->clear();
    txtNewPassword->clear();
}

void TfrmExpire::DisableControls() {
    lstPasswords->setEnabled(false);
    txtNewPassword->setEnabled(false);
    cmdGenerate->setEnabled(false);
    for (QWidget* box :
         {static_cast<QWidget*>(lstPasswords), static_cast<QWidget*>(txtNewPassword)}) {
        QPalette palette = box->palette();
        // The list and the new-password box take the button colour as background, so they look
        // greyed out.
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        box->setPalette(palette);
    }
    ClearShownValues();
    // ClearShownValues emptied the box, which shows the label if the box held text.
    lblSave->hide();
}

bool TfrmExpire::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblSave && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Save();
        // The release is consumed, so the label does nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmExpire::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        context_.services.help.OpenHelp(this, kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);  // Esc closes, as OK does
}

}  // namespace tolvane::ui
