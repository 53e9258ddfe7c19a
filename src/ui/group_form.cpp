/*
 * Builds the shared group dialog, with the name row above the body layout and the OK and Cancel
 * row below it. It gives the derived dialogs a name check and an encrypted timestamp. Cancel
 * rejects here, while OK is left for each derived dialog to connect. The position is loaded on the
 * first show only and saved whenever the dialog closes.
 */
#include "ui/group_form.h"
#include "ui/dialog_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "store/date_time_text.h"
#include "ui/form_position.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::ui {

TGroupForm::TGroupForm(TfrmMain& main, const QString& name, const QString& caption, int helpContext)
    : QDialog(&main), main_(main), context_(main.Context()) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Group Name:"), this));
    txtGroup = new QLineEdit(this);
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    nameRow->addWidget(txtGroup, 1);
    layout->addLayout(nameRow);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    const OkCancelButtons okCancel = AddOkCancelRow(*this, *layout);
    cmdOK = okCancel.ok;
    cmdCancel = okCancel.cancel;
    // Width 300, height taken from the layout's content.
    resize(300, sizeHint().height());

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    new HelpKey(this, context_.services.help, helpContext);
}

std::optional<std::string> TGroupForm::CheckedName() {
    // StorableText reports a character that cannot be stored itself, so no second message is
    // needed here.
    std::optional<std::string> typed = StorableText(*txtGroup, context_.services.boxes);
    if (!typed) return std::nullopt;
    std::string name = TrimBlanks(*typed);
    // The untrimmed copy is wiped once the trimmed name exists; a name made only of blanks ends up
    // empty and is refused.
    WipeAndClear(*typed);
    if (name.empty()) {
        context_.services.boxes.Error(this, QStringLiteral("Tolvane Error"),
                                      QStringLiteral("You must provide a name for the group."));
        txtGroup->setFocus();
        return std::nullopt;
    }
    return name;
}

std::string TGroupForm::EncryptedNow() {
    Session& session = context_.session;
    // The current local time as text, encrypted as a field by the session's cipher.
    return session.cipher.EncryptField(DateTimeText(session.clock.NowLocal()));
}

void TGroupForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows keep the dialog where it was instead of reloading the stored position.
    if (positioned_) return;
    positioned_ = true;
    LoadFormPosition(*this, context_.options);
    KeepFormOnScreen(*this);
}

void TGroupForm::done(int result) {
    try {
        // Runs for OK, Cancel and Escape alike, since each of them ends in done.
        SaveFormPosition(*this, context_.options);
    } catch (const std::exception&) {
        // A position that cannot be remembered is no reason to keep the dialog open.
    }
    QDialog::done(result);
}

}  // namespace tolvane::ui
