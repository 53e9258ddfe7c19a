/*
 * Builds and runs the form that the New Password and Modify Password dialogs share. BuildControls
 * lays out a grid of boxes and connects the expiry check, the generator button and Cancel, while
 * OK is left to the dialogs. The protected helpers form a chain. ReadBoxes turns the boxes into
 * Windows-1252 bytes, CheckDescription and CheckExpiry test those bytes and derive the expiry date
 * and interval, and FillPasswordBuffer encrypts the trimmed results into a record. Clear-text
 * copies are wiped by the destructors of PasswordBoxes, ExpiryValues and the form, and the window
 * position is loaded on first show and saved on close.
 */
#include "ui/password_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValidator>

#include <charconv>
#include <exception>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "settings/password_generator.h"
#include "store/date_time_text.h"
#include "store/record_buffers.h"
#include "store/scoped_wipe.h"
#include "ui/box_wipe.h"
#include "ui/comments_text.h"
#include "ui/form_position.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::ui {

namespace {

// Number of characters a user may type into either expiry box. Text that the program puts there
// can be longer (see TypedLengthLimit).
constexpr int kShortBoxLength = 3;

// Typing stops at a limit, while a longer text put into the box by the
// program stays whole (a length limit of the box itself would cut it, and a
// shortened "days till expiration" would silently move the expiration date).
class TypedLengthLimit final : public QValidator {
public:
    // accepted_ follows every change of the text, including setText, which QLineEdit does not run
    // through the validator.
    TypedLengthLimit(QLineEdit* box, int limit) : QValidator(box), limit_(limit) {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { accepted_ = text.size(); });
    }
    // Allows input up to the larger of the limit and the length of the text last accepted. Example
    // with limit 3: after the program sets "1000", accepted_ is 4, so edits within four characters
    // pass and a fifth character is refused. Once the user deletes down to "100", accepted_ is 3
    // and the box is back to three characters.
    State validate(QString& input, int&) const override {
        return input.size() <= qMax<qsizetype>(limit_, accepted_) ? Acceptable : Invalid;
    }

private:
    int limit_;
    qsizetype accepted_ = 0;
};

// An optional sign and decimal digits; nullopt for anything else.
std::optional<int> WholeNumber(std::string_view text) {
    // A single leading '+' is dropped here because std::from_chars accepts '-' but not '+'. A bare
    // "+" or a second '+' such as "++5" gives nullopt.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects parse errors, values beyond int (result_out_of_range) and trailing characters, so
    // "12a" and "1 2" give nullopt. "-4" passes here and is refused by the callers' lower bound of
    // 1.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

QLineEdit* AddBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

// Wipes every string, so a PasswordBoxes that ReadBoxes abandons halfway leaves no clear text
// behind.
PasswordBoxes::~PasswordBoxes() {
    for (std::string* text : {&description, &username, &password, &url, &email, &expireDays,
                              &daysTillExpiration, &comments}) {
        WipeAndClear(*text);
    }
}

ExpiryValues::~ExpiryValues() {
    WipeAndClear(date);
    WipeAndClear(interval);
}

// withDates adds the Created and Last Updated labels. The help key is attached only after all
// controls exist.
TPasswordForm::TPasswordForm(TfrmMain& main, const QString& name, const QString& caption,
                             int helpContext, bool withDates)
    : QDialog(&main), main_(main), context_(main.Context()) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls(withDates);
    new HelpKey(this, context_.services.help, helpContext);
}

TPasswordForm::~TPasswordForm() {
    WipeBoxes(*this);
}

void TPasswordForm::BuildControls(bool withDates) {
    auto* grid = new QGridLayout(this);
    const auto label = [this, grid](const QString& text, int row) {
        grid->addWidget(new QLabel(text, this), row, 0);
    };
    label(QStringLiteral("Description:"), 0);
    txtDescription = AddBox(QStringLiteral("txtDescription"), this);
    grid->addWidget(txtDescription, 0, 1, 1, 3);
    label(QStringLiteral("Username:"), 1);
    txtUsername = AddBox(QStringLiteral("txtUsername"), this);
    grid->addWidget(txtUsername, 1, 1, 1, 3);
    label(QStringLiteral("Password:"), 2);
    txtPassword = AddBox(QStringLiteral("txtPassword"), this);  // shown in clear
    grid->addWidget(txtPassword, 2, 1, 1, 2);
    cmdGenerate = new QPushButton(QStringLiteral("<"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdGenerate->setToolTip(QStringLiteral("Generate Random Password"));
    // Without auto-default, this button never takes over Enter when it has focus, so Enter keeps
    // going to OK, the default button.
    cmdGenerate->setAutoDefault(false);
    cmdGenerate->setFixedWidth(24);
    grid->addWidget(cmdGenerate, 2, 3);
    label(QStringLiteral("Internet URL:"), 3);
    txtURL = AddBox(QStringLiteral("txtURL"), this);
    grid->addWidget(txtURL, 3, 1, 1, 3);
    label(QStringLiteral("E-Mail:"), 4);
    txtEmail = AddBox(QStringLiteral("txtEmail"), this);
    grid->addWidget(txtEmail, 4, 1, 1, 3);

    chkExpire = new QCheckBox(QStringLiteral("This password expires every"), this);
    chkExpire->setObjectName(QStringLiteral("chkExpire"));
    grid->addWidget(chkExpire, 5, 0, 1, 2);
    txtExpireDays = AddBox(QStringLiteral("txtExpireDays"), this);
    txtExpireDays->setValidator(new TypedLengthLimit(txtExpireDays, kShortBoxLength));
    txtExpireDays->setFixedWidth(40);
    // Both expiry boxes start disabled; chkExpireClick enables them together with the check.
    txtExpireDays->setEnabled(false);
    grid->addWidget(txtExpireDays, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("days"), this), 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("Current days till expiration:"), this), 6, 0, 1, 2);
    txtDaysTillExpiration = AddBox(QStringLiteral("txtDaysTillExpiration"), this);
    txtDaysTillExpiration->setValidator(
        new TypedLengthLimit(txtDaysTillExpiration, kShortBoxLength));
    txtDaysTillExpiration->setFixedWidth(40);
    txtDaysTillExpiration->setEnabled(false);
    grid->addWidget(txtDaysTillExpiration, 6, 2);

    label(QStringLiteral("Comments"), 7);
    memComments = new QPlainTextEdit(this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComments->setTabChangesFocus(true);
    grid->addWidget(memComments, 8, 0, 1, 4);

    int row = 9;
    // When requested, the date labels take rows 9 and 10 and push the buttons to row 11; otherwise
    // the buttons sit in row 9.
    if (withDates) {
        lblCreated = new QLabel(QStringLiteral("Created:"), this);
        lblCreated->setObjectName(QStringLiteral("lblCreated"));
        grid->addWidget(lblCreated, row++, 0, 1, 4);
        lblUpdated = new QLabel(QStringLiteral("Last Updated:"), this);
        lblUpdated->setObjectName(QStringLiteral("lblUpdated"));
        grid->addWidget(lblUpdated, row++, 0, 1, 4);
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    resize(360, sizeHint().height());

    QWidget* order[] = {
        txtDescription, txtUsername,   txtPassword,           cmdGenerate, txtURL, txtEmail,
        chkExpire,      txtExpireDays, txtDaysTillExpiration, memComments, cmdOK,  cmdCancel};
    // Links each widget to the next, so Tab moves through the list above from Description to
    // Cancel.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // toggled, unlike clicked, also fires when the program checks the box, so loading an expiring
    // password enables its boxes as well.
    connect(chkExpire, &QCheckBox::toggled, this, &TPasswordForm::chkExpireClick);
    connect(cmdGenerate, &QPushButton::clicked, this, &TPasswordForm::cmdGenerateClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasswordForm::SetBoxText(QLineEdit& box, const std::string& value) {
    box.setText(Cp1252ToQString(value));
}

void TPasswordForm::chkExpireClick() {
    const bool expires = chkExpire->isChecked();
    txtExpireDays->setEnabled(expires);
    txtDaysTillExpiration->setEnabled(expires);
}

void TPasswordForm::cmdGenerateClick() {
    // The generated password sits in a byte string that ScopedWipe clears when this method ends,
    // after its text has gone into the box.
    std::string password = GeneratePassword(context_.options, context_.session.random);
    ScopedWipe wipePassword(password);
    txtPassword->setText(Cp1252ToQString(password));
}

// With refuse set, each box goes through StorableText, which may show a message; otherwise the
// conversion fails silently with nullopt. Boxes are read in the listed order, and the first
// failure ends the read; the partly filled result is then wiped by its destructor.
std::optional<PasswordBoxes> TPasswordForm::ReadBoxes(bool refuse) {
    PasswordBoxes boxes;
    MessageBoxes& messages = context_.services.boxes;
    const std::pair<QLineEdit*, std::string*> lines[] = {
        {txtDescription, &boxes.description},
        {txtUsername, &boxes.username},
        {txtPassword, &boxes.password},
        {txtURL, &boxes.url},
        {txtEmail, &boxes.email},
        {txtExpireDays, &boxes.expireDays},
        {txtDaysTillExpiration, &boxes.daysTillExpiration},
    };
    for (const auto& [box, text] : lines) {
        std::optional<std::string> bytes =
            refuse ? StorableText(*box, messages) : QStringToCp1252(box->text());
        if (!bytes) return std::nullopt;
        *text = std::move(*bytes);
    }
    // The refuse path takes the memo's text from StorableText. The other path converts MemoText,
    // passes it through CommentsForStorage and then wipes the intermediate copy.
    if (refuse) {
        std::optional<std::string> comments = StorableText(*memComments, messages);
        if (!comments) return std::nullopt;
        boxes.comments = std::move(*comments);
        return boxes;
    }
    std::optional<std::string> typed = QStringToCp1252(MemoText(*memComments));
    if (!typed) return std::nullopt;
    boxes.comments = CommentsForStorage(*typed);
    WipeAndClear(*typed);
    return boxes;
}

// The message is shown first, and focus then goes to the box at fault.
void TPasswordForm::ShowValidation(const QString& text, QWidget* focus) {
    context_.services.boxes.Error(this, QStringLiteral("Tolvane Error"), text);
    focus->setFocus();
}

bool TPasswordForm::CheckDescription(const PasswordBoxes& boxes) {
    // A description made only of blanks counts as empty.
    if (!TrimBlanks(boxes.description).empty()) return true;
    ShowValidation(QStringLiteral("You must provide a description for the password."),
                   txtDescription);
    return false;
}

std::optional<ExpiryValues> TPasswordForm::CheckExpiry(const PasswordBoxes& boxes) {
    ExpiryValues expiry;
    // When the box is unchecked, both values stay empty and neither expiry box is read or checked.
    if (!chkExpire->isChecked()) return expiry;
    std::string interval = TrimBlanks(boxes.expireDays);
    const std::optional<int> every = WholeNumber(interval);
    // Example: " 30 " trims to "30" and passes. "0", "-5", "abc" or an empty box show the message
    // and focus the interval box, and the trimmed interval is wiped on each refusal.
    if (!every || *every < 1) {
        WipeAndClear(interval);
        ShowValidation(QStringLiteral("The number of days that a password can be set to expire "
                                      "for must be a valid number greater than zero."),
                       txtExpireDays);
        return std::nullopt;
    }
    const std::optional<int> days = WholeNumber(TrimBlanks(boxes.daysTillExpiration));
    if (!days || *days < 1) {
        WipeAndClear(interval);
        ShowValidation(
            QStringLiteral("The days till expiration must be a valid number greater than zero."),
            txtDaysTillExpiration);
        return std::nullopt;
    }
    // The expiry date is today's local date plus the days still to run, so 45 gives the date 45
    // days from today. The interval is kept as the trimmed text.
    const DateTimeParts now = context_.session.clock.NowLocal();
    expiry.date = DateText(QDate(now.year, now.month, now.day).addDays(*days));
    expiry.interval = std::move(interval);
    return expiry;
}

void TPasswordForm::FillPasswordBuffer(PasswordBuffer& buffer, const PasswordBoxes& boxes,
                                       const ExpiryValues& expiry) {
    FieldCipher& cipher = context_.session.cipher;
    // Each field is trimmed before encryption, and the trimmed copy is wiped once it has been
    // encrypted. The empty date and interval of a password that does not expire are encrypted like
    // any other value.
    const auto encrypt = [&cipher](const std::string& text) {
        std::string trimmed = TrimBlanks(text);
        ScopedWipe wipeTrimmed(trimmed);
        return cipher.EncryptField(trimmed);
    };
    buffer.Description = encrypt(boxes.description);
    buffer.Username = encrypt(boxes.username);
    buffer.Password = encrypt(boxes.password);
    buffer.URL = encrypt(boxes.url);
    buffer.Email = encrypt(boxes.email);
    buffer.ExpirationDate = encrypt(expiry.date);
    buffer.ExpirationInterval = encrypt(expiry.interval);
    buffer.Comments = encrypt(boxes.comments);
}

void TPasswordForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Positions the window only on its first show, so a dialog shown again stays where it is.
    // KeepFormOnScreen runs after LoadFormPosition so that it acts on the loaded position.
    if (positioned_) return;
    positioned_ = true;
    LoadFormPosition(*this, context_.options);
    KeepFormOnScreen(*this);
}

void TPasswordForm::done(int result) {
    try {
        // Runs for every result, OK or Cancel alike, because accept and reject both end in done.
        SaveFormPosition(*this, context_.options);
    } catch (const std::exception&) {
        // A position that cannot be remembered is no reason to keep the dialog open.
    }
    QDialog::done(result);
}

}  // namespace tolvane::ui
