// The Options dialog's Passwords, Security and Tray Icon pages.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/options_dialog.h"
#include "ui/options_page_parts.h"

namespace tolvane::ui {

namespace {

// Radio buttons are auto-exclusive among siblings of one parent, so options added to the same
// section form a single choice.
QRadioButton* AddOption(QBoxLayout& layout, const char* name, const char* caption) {
    auto* option = new QRadioButton(QString::fromLatin1(caption));
    option->setObjectName(QString::fromLatin1(name));
    layout.addWidget(option);
    return option;
}

// A combo box listing the numbers first, first + step, ... last.
QComboBox* NewNumberList(QWidget* parent, const char* name, int first, int last, int step) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    // For 4, 20, 1 this lists 17 entries, index 0 showing "4"; for 5, 30, 5 it lists six, "5" to
    // "30". A first number above the last gives an empty list.
    for (int number = first; number <= last; number += step) list->addItem(QString::number(number));
    return list;
}

}  // namespace

QWidget* TfrmOptions::BuildPasswordsPage() {
    // The page's controls are assigned to the dialog's members here, which LoadControls and the
    // command handlers then use.
    QWidget* page = NewOptionsPage(tabOptions);
    QVBoxLayout* section = AddSection(*page, "Password Generator");
    // In the order of PasswordGeneratorType's values 0 to 3.
    optNum = AddOption(*section, "optNum", "Numbers only");
    optChar = AddOption(*section, "optChar", "Letters only");
    optNumChar = AddOption(*section, "optNumChar", "Numbers, letters");
    optNumCharSpec = AddOption(*section, "optNumCharSpec", "Numbers, letters, special characters");
    chkMixedCase = AddCheck(*section, "chkMixedCase", "Mixed Case");

    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(new QLabel(QStringLiteral("Password Length:"), page));
    // The stored key is the list index, so index 0 means length 4; changing the first number would
    // change what stored indexes mean.
    cboPasswordLength = NewNumberList(page, "cboPasswordLength", 4, 20, 1);
    lengthRow->addWidget(cboPasswordLength);
    lengthRow->addStretch(1);
    Button1 = NewButton(page, "Button1", "View Sample");
    lengthRow->addWidget(Button1);
    section->addLayout(lengthRow);

    auto* sampleRow = new QHBoxLayout;
    lblSampleMessage = new QLabel(QStringLiteral("Sample Password:"), page);
    lblSampleMessage->setObjectName(QStringLiteral("lblSampleMessage"));
    lblSample = new QLabel(page);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    // Plain text so that a sample holding characters such as '<' or '&' shows as generated, and
    // selectable so it can be copied.
    lblSample->setTextFormat(Qt::PlainText);
    lblSample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sampleRow->addWidget(lblSampleMessage);
    sampleRow->addWidget(lblSample, 1);
    section->addLayout(sampleRow);
    // Hidden until Button1Click produces a sample without an error.
    lblSampleMessage->hide();
    lblSample->hide();

    connect(Button1, &QPushButton::clicked, this, &TfrmOptions::Button1Click);
    return page;
}

QWidget* TfrmOptions::BuildSecurityPage() {
    QWidget* page = NewOptionsPage(tabOptions);
    QVBoxLayout* general = AddSection(*page, "General");
    chkClearClipboard = AddCheck(*general, "chkClearClipboard", "Clear clipboard contents on exit");
    chkSaveUsername =
        AddCheck(*general, "chkSaveUsername", "Remember last used username when logging on");
    chkExpirationDialog =
        AddCheck(*general, "chkExpirationDialog", "Display password expiration dialog on startup");
    auto* clearRow = new QHBoxLayout;
    // Placed in a row with the spin box; the row joins the section once the spin box has been
    // added.
    chkTimedClear =
        AddCheck(*clearRow, "chkTimedClear", "Clear copied user names and passwords after");
    spnClearSeconds = new QSpinBox(page);
    spnClearSeconds->setObjectName(QStringLiteral("spnClearSeconds"));
    // A stored number outside 5 to 600 is clamped by QSpinBox when LoadControls sets it.
    spnClearSeconds->setRange(5, 600);
    spnClearSeconds->setSuffix(QStringLiteral(" seconds"));
    clearRow->addWidget(spnClearSeconds);
    clearRow->addStretch(1);
    general->addLayout(clearRow);

    QVBoxLayout* plain = AddSection(*page, "Plain Text Display");
    chkShowGroupNames = AddCheck(*plain, "chkShowGroupNames", "Group Names");
    chkShowDescriptions = AddCheck(*plain, "chkShowDescriptions", "Descriptions");
    chkShowComments = AddCheck(*plain, "chkShowComments", "Comments");

    // Keeps the spin box usable only while timed clearing is checked; LoadControls also sets this
    // once, since a check loaded as unchecked emits no toggle.
    connect(chkTimedClear, &QCheckBox::toggled, spnClearSeconds, &QSpinBox::setEnabled);
    return page;
}

QWidget* TfrmOptions::BuildTrayPage() {
    QWidget* page = NewOptionsPage(tabOptions);
    QVBoxLayout* options = AddSection(*page, "Tray Icon Options");
    chkMinimize = AddCheck(*options, "chkMinimize", "Minimize to Taskbar Tray");
    auto* timeoutRow = new QHBoxLayout;
    chkTimeout = AddCheck(*timeoutRow, "chkTimeout", "Timeout to Taskbar Tray after");
    // Unlike the length list, this list's text is stored: WriteTrayPage saves the minutes
    // themselves, and TimeoutIndex maps them back to an entry.
    cboTimeout = NewNumberList(page, "cboTimeout", 5, 30, 5);
    timeoutRow->addWidget(cboTimeout);
    timeoutRow->addWidget(new QLabel(QStringLiteral("minutes"), page));
    timeoutRow->addStretch(1);
    options->addLayout(timeoutRow);
    chkNoTimeoutEdit =
        AddCheck(*options, "chkNoTimeoutEdit", "Don't timeout when creating/editing passwords");

    QVBoxLayout* security = AddSection(*page, "Tray Security Options");
    chkProtect = AddCheck(*security, "chkProtect", "Password protect while in the Taskbar Tray");
    return page;
}

}  // namespace tolvane::ui
