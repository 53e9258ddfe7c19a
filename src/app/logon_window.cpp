/*
 * The logon dialog lays out its controls at fixed pixel positions and restores the last user name,
 * folder choice and alternate path from the options file. It also shows or hides the folder
 * section according to the stored advanced flag. A Logon click checks that each text can be
 * stored, passes it to Logon and wipes the password copy whatever the outcome. Only a successful
 * logon writes the advanced flag. Every close goes through done, which saves the user name, path
 * and folder choice, and wipes the session's lines and master password unless the dialog was
 * accepted.
 */
#include "app/logon_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <exception>

#include "app/new_user_dialog.h"
#include "app/old_settings.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/banner.h"
#include "ui/folder_picker.h"
#include "ui/form_position.h"
#include "ui/help_opener.h"
#include "ui/message_boxes.h"
#include "ui/text_check.h"

namespace tolvane::app {

namespace {

constexpr int kLogonHelpContext = 5;
// The path box and the Browse button share this top. The collapsed client height is 191 (218 minus
// 27), so at 218 both lie outside the window until it is expanded, without being hidden.
constexpr int kAlternateTop = 218;

// Writes one option; failures of the options file are not reported here.
template <typename Key, typename Value>
void WriteQuietly(OptionsFile& options, const Key& key, const Value& value) {
    // Only std::exception and what derives from it is swallowed; any other thrown type still
    // leaves this function.
    try {
        options.Write(key, value);
    } catch (const std::exception&) {
    }
}

QLabel* RightAlignedLabel(const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

// The order matters. The controls must exist before anything reads or positions them. Old settings
// are moved first so LoadStoredChoices reads the moved values. The lines are wiped so nothing of
// an earlier data file stays. SetExpanded fixes the size that the centring then uses.
TfrmLogon::TfrmLogon(Session& session, OptionsFile& options, ui::UiServices services,
                     QWidget* parent)
    : QDialog(parent), session_(session), options_(options), services_(services) {
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("Logon to Tolvane"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    BuildControls();
    new ui::HelpKey(this, services_.help, kLogonHelpContext);

    MoveOldLogonSettings(options_);
    LoadStoredChoices();
    session_.lines.Wipe();
    // Any nonzero stored value opens the window expanded.
    SetExpanded(options_.Read(options::kAdvancedLogon) != 0);
    move(ui::CentredPosition(size(), ui::PrimaryScreenSize()));
}

void TfrmLogon::BuildControls() {
    ui::MakeBannerLabel(this);
    auto* version = new QLabel(QStringLiteral("v4.0.4"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setFont(QFont(QStringLiteral("Small Fonts"), 7));
    QPalette grey = version->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    version->setPalette(grey);
    version->move(16, 56);
    version->adjustSize();

    RightAlignedLabel(QStringLiteral("Username:"), QRect(12, 76, 76, 21), this);
    txtUsername = new QLineEdit(this);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    txtUsername->setGeometry(92, 76, 161, 21);
    RightAlignedLabel(QStringLiteral("Password:"), QRect(12, 103, 76, 21), this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setGeometry(92, 103, 161, 21);
    cmdAdvanced = new QPushButton(QStringLiteral(">>"), this);
    cmdAdvanced->setObjectName(QStringLiteral("cmdAdvanced"));
    cmdAdvanced->setToolTip(QStringLiteral("Advanced Options"));
    cmdAdvanced->setAutoDefault(false);
    cmdAdvanced->setGeometry(258, 103, 29, 21);

    lblLocation_ = new QLabel(QStringLiteral("Password Data File Location"), this);
    lblLocation_->setObjectName(QStringLiteral("lblLocation"));
    lblLocation_->adjustSize();
    lblLocation_->move(12, 134);
    rule_ = new QFrame(this);
    rule_->setFrameShape(QFrame::HLine);
    rule_->setFrameShadow(QFrame::Sunken);
    // The rule starts 6 pixels right of the label and always ends at x = 289: for a label 150 wide
    // it starts at 168 and is 121 wide.
    rule_->setGeometry(lblLocation_->width() + 18, 141, 271 - lblLocation_->width(), 2);
    optLocal = new QRadioButton(QStringLiteral("Use the local My Documents folder"), this);
    optLocal->setObjectName(QStringLiteral("optLocal"));
    optLocal->setGeometry(20, 154, 270, 19);
    optTolvane = new QRadioButton(QStringLiteral("Use the Tolvane program folder"), this);
    optTolvane->setObjectName(QStringLiteral("optTolvane"));
    optTolvane->setGeometry(20, 174, 270, 19);
    optAlternate =
        new QRadioButton(QStringLiteral("Use an alternate password data file folder:"), this);
    optAlternate->setObjectName(QStringLiteral("optAlternate"));
    optAlternate->setGeometry(20, 194, 270, 19);
    txtAlternatePath = new QLineEdit(this);
    txtAlternatePath->setObjectName(QStringLiteral("txtAlternatePath"));
    txtAlternatePath->setGeometry(36, kAlternateTop, 218, 21);
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    cmdBrowse->setGeometry(258, kAlternateTop, 29, 21);

    cmdNew = new QPushButton(QStringLiteral("New User"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdNew->setAutoDefault(false);
    cmdLogon = new QPushButton(QStringLiteral("Logon"), this);
    cmdLogon->setObjectName(QStringLiteral("cmdLogon"));
    cmdLogon->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    QWidget* order[] = {txtUsername, txtPassword,  cmdAdvanced,      optLocal,
                        optTolvane,  optAlternate, txtAlternatePath, cmdBrowse,
                        cmdNew,      cmdLogon,     cmdCancel};
    // Eleven controls give ten links, each tying a control to the one after it in the chain.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdLogon, &QPushButton::clicked, this, &TfrmLogon::cmdLogonClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmLogon::cmdCancelClick);
    connect(cmdNew, &QPushButton::clicked, this, &TfrmLogon::cmdNewClick);
    connect(cmdBrowse, &QPushButton::clicked, this, &TfrmLogon::cmdBrowseClick);
    // Expanded reads advancedLogon_, which SetExpanded has just kept in step, so each click flips
    // the state.
    connect(cmdAdvanced, &QPushButton::clicked, this, [this] { SetExpanded(!Expanded()); });
    for (QRadioButton* option : {optLocal, optTolvane, optAlternate}) {
        // Each change of choice fires toggled on both the button leaving and the button arriving,
        // so the enabled state is recomputed at every change.
        connect(option, &QRadioButton::toggled, this, &TfrmLogon::UpdateAlternateEnabled);
    }
}

void TfrmLogon::LoadStoredChoices() {
    if (options_.Read(options::kSaveUsername)) {
        txtUsername->setText(options_.Read(options::kLastUsedUsername));
    }
    switch (DataFolderChoiceFromOption(options_.Read(options::kLastUsedDBOption))) {
        case DataFolderChoice::Documents:
            optLocal->setChecked(true);
            break;
        case DataFolderChoice::ProgramFolder:
            optTolvane->setChecked(true);
            break;
        case DataFolderChoice::Alternate:
            optAlternate->setChecked(true);
            break;
    }
    // The path is restored whatever the choice, so switching to the alternate folder shows the
    // last one used.
    txtAlternatePath->setText(options_.Read(options::kLastUsedDBPath));
    // When no stored choice checks a button, no toggled signal fires, so this call sets the path
    // box's first state.
    UpdateAlternateEnabled();
}

// With neither of the first two buttons checked, including when none is checked, the choice counts
// as the alternate folder.
DataFolderChoice TfrmLogon::Choice() const {
    if (optLocal->isChecked()) return DataFolderChoice::Documents;
    if (optTolvane->isChecked()) return DataFolderChoice::ProgramFolder;
    return DataFolderChoice::Alternate;
}

void TfrmLogon::SetExpanded(bool expanded) {
    // Kept as 1 or 0; cmdLogonClick stores it in the options file, so the next logon opens in the
    // same shape.
    advancedLogon_ = expanded ? 1 : 0;
    // The client heights are 191 collapsed and 303 expanded; the buttons move by the same 112
    // pixels.
    setFixedSize(kLogonWidth, expanded ? kLogonExpandedHeight : kLogonCollapsedHeight);
    const int buttonsTop = expanded ? kLogonButtonsTopExpanded : kLogonButtonsTopCollapsed;
    cmdNew->setGeometry(12, buttonsTop, 85, 25);
    cmdLogon->setGeometry(112, buttonsTop, 85, 25);
    cmdCancel->setGeometry(204, buttonsTop, 85, 25);
    cmdAdvanced->setText(expanded ? QStringLiteral("<<") : QStringLiteral(">>"));
    for (QWidget* widget : {static_cast<QWidget*>(lblLocation_), static_cast<QWidget*>(rule_),
                            static_cast<QWidget*>(optLocal), static_cast<QWidget*>(optTolvane),
                            static_cast<QWidget*>(optAlternate)}) {
        widget->setVisible(expanded);
    }
    // Collapsed, the path box and its button lie below the visible area and are
    // left out of the tab order.
    const Qt::FocusPolicy policy = expanded ? Qt::StrongFocus : Qt::NoFocus;
    for (QWidget* widget :
         {static_cast<QWidget*>(optLocal), static_cast<QWidget*>(optTolvane),
          static_cast<QWidget*>(optAlternate), static_cast<QWidget*>(txtAlternatePath),
          static_cast<QWidget*>(cmdBrowse)}) {
        widget->setFocusPolicy(policy);
    }
}

void TfrmLogon::UpdateAlternateEnabled() {
    const bool alternate = optAlternate->isChecked();
    txtAlternatePath->setEnabled(alternate);
    cmdBrowse->setEnabled(alternate);
    QPalette palette = txtAlternatePath->palette();
    const QColor background = alternate ? palette.color(QPalette::Active, QPalette::Base)
                                        : palette.color(QPalette::Active, QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The colour is set in all three colour groups so the disabled box shows it too, not only
        // the active one.
        palette.setColor(group, QPalette::Base, background);
    }
    txtAlternatePath->setPalette(palette);
}

void TfrmLogon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The random source is reseeded from the time of day each time the window is shown.
    session_.random.SeedFromTimeOfDay(session_.clock.NowUtc());
    // When a user name was restored, the cursor starts in the password box.
    if (txtUsername->text().trimmed().isEmpty()) {
        txtUsername->setFocus();
    } else {
        txtPassword->setFocus();
    }
}

void TfrmLogon::cmdLogonClick() {
    ui::MessageBoxes& boxes = services_.boxes;
    // A text StorableText refuses gives no value and ends the click. The user name is checked
    // before the password is read.
    std::optional<std::string> user = ui::StorableText(*txtUsername, boxes);
    if (!user) return;
    std::optional<std::string> password = ui::StorableText(*txtPassword, boxes);
    if (!password) return;
    // The folder is remembered in the options file, which holds Windows-1252 only.
    if (Choice() == DataFolderChoice::Alternate && !ui::StorableText(*txtAlternatePath, boxes)) {
        // The password was already copied out of its box, so that copy is wiped before leaving.
        WipeAndClear(*password);
        return;
    }
    // The alternate path goes into the input whatever the choice; Logon receives the choice
    // alongside it.
    LogonInput input{std::move(*user), std::move(*password), Choice(), txtAlternatePath->text()};
    const LogonResult result = Logon(session_, input);
    // The input's password copy is wiped whether Logon succeeded or not.
    WipeAndClear(input.passwordBoxText);
    if (!result.success) {
        ShowLogonFailure(result);
        return;
    }
    // A read-only options file must not keep anyone from logging on.
    WriteQuietly(options_, options::kAdvancedLogon, static_cast<int>(advancedLogon_));
    accept();
}

void TfrmLogon::ShowLogonFailure(const LogonResult& result) {
    services_.boxes.Error(this, QStringLiteral("Tolvane Error"), result.message);
    // The result decides whether the password box is emptied and which box, if either, takes the
    // focus.
    if (result.clearPasswordBox) txtPassword->clear();
    if (result.focus == LogonFocus::UserName) txtUsername->setFocus();
    if (result.focus == LogonFocus::Password) txtPassword->setFocus();
}

void TfrmLogon::cmdCancelClick() {
    reject();
}

void TfrmLogon::cmdNewClick() {
    // Only an empty path stops the new-user dialog here; the other two choices need no path.
    if (Choice() == DataFolderChoice::Alternate && txtAlternatePath->text().isEmpty()) {
        services_.boxes.Error(this, QStringLiteral("Tolvane Error"),
                              QStringLiteral("You must first select an alternate password data "
                                             "file folder."));
        txtAlternatePath->setFocus();
        return;
    }
    // The dialog runs modally over the logon window, which stays open afterwards for signing on.
    TfrmNewUser dialog(session_, services_, Choice(), txtAlternatePath->text(), this);
    dialog.exec();
}

void TfrmLogon::cmdBrowseClick() {
    // The box keeps its text when no folder comes back.
    if (std::optional<QString> folder =
            services_.folders.PickFolder(this, txtAlternatePath->text())) {
        txtAlternatePath->setText(*folder);
    }
}

// Whatever closes the window: remember the user name, the alternate folder and
// the folder choice. Without a successful logon nothing of the session stays.
void TfrmLogon::done(int result) {
    // Cancel, Escape and the close box all arrive here with a result other than Accepted; only
    // accept() from a successful logon keeps the lines and master password.
    if (result != QDialog::Accepted) {
        session_.lines.Wipe();
        session_.DiscardMasterPassword();
    }
    // The name is written whatever kSaveUsername says; LoadStoredChoices only shows it again when
    // that option is set.
    WriteQuietly(options_, options::kLastUsedUsername, txtUsername->text());
    WriteQuietly(options_, options::kLastUsedDBPath, txtAlternatePath->text());
    // The choice is stored as its integer value and read back through DataFolderChoiceFromOption.
    WriteQuietly(options_, options::kLastUsedDBOption, static_cast<int>(Choice()));
    QDialog::done(result);
}

}  // namespace tolvane::app
