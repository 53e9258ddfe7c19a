/*
 * Builds the modeless Find window and runs each Find Next. The typed text and check boxes become a
 * FindRequest, together with the session's display and sort settings, the main window's group
 * nodes, the selected group and the last hit, and FindNextPassword returns the next hit or
 * nothing. A hit selects its group and row in the main window and marks the text in the comments
 * pane. lastHit_ carries the position from one click to the next, and showing the window or
 * finding nothing resets it to -1. The window position is loaded on each show and saved on each
 * hide.
 */
#include "ui/find_window.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <string>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "editing/find_passwords.h"
#include "editing/text_search.h"
#include "platform/cp1252.h"
#include "ui/error_box.h"
#include "ui/form_position.h"
#include "ui/group_node.h"
#include "ui/help_opener.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

constexpr int kHelpTopic = 16;

QCheckBox* Box(const char* name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// Wipes the typed text when the search ends, however it ends.
struct WipedRequest {
    FindRequest request;
    // Runs on every exit from FindNext, including the error return, so the search text is wiped on
    // every path.
    ~WipedRequest() { WipeAndClear(request.options.text); }
};

}  // namespace

TfrmFind::TfrmFind(TfrmMain& main)
    : QDialog(&main, Qt::Tool | Qt::WindowStaysOnTopHint), main_(main) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find Password"));
    setModal(false);

    txtFindWhat = new QLineEdit;
    txtFindWhat->setObjectName(QStringLiteral("txtFindWhat"));
    chkMatchCase = Box("chkMatchCase", QStringLiteral("Match Case"), false);
    chkDescription = Box("chkDescription", QStringLiteral("Description"), true);
    chkUsername = Box("chkUsername", QStringLiteral("Username"), true);
    chkPassword = Box("chkPassword", QStringLiteral("Password"), true);
    chkURL = Box("chkURL", QStringLiteral("Internet URL"), true);
    chkEmail = Box("chkEmail", QStringLiteral("E-Mail"), true);
    chkComments = Box("chkComments", QStringLiteral("Comments"), true);
    cmdFindNext = new QPushButton(QStringLiteral("&Find Next"));
    cmdFindNext->setObjectName(QStringLiteral("cmdFindNext"));
    cmdFindNext->setDefault(true);
    // Enabled only once the box holds non-blank text, by the textChanged handler below.
    cmdFindNext->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* findWhat = new QGroupBox(QStringLiteral("Find What"));
    auto* findLayout = new QVBoxLayout(findWhat);
    findLayout->addWidget(new QLabel(QStringLiteral("Search Text:")));
    findLayout->addWidget(txtFindWhat);
    findLayout->addWidget(chkMatchCase);
    auto* searchWhat = new QGroupBox(QStringLiteral("Search What"));
    auto* searchLayout = new QGridLayout(searchWhat);
    const QCheckBox* order[] = {chkDescription, chkUsername, chkPassword,
                                chkURL,         chkEmail,    chkComments};
    for (int i = 0; i < 6; ++i) {
        // i % 3 is the row and i / 3 the column, so the first three boxes fill column 0 and the
        // rest fill column 1; chkURL, at i = 3, lands at row 0, column 1. The cast only undoes the
        // const of the array.
        searchLayout->addWidget(const_cast<QCheckBox*>(order[i]), i % 3, i / 3);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFindNext);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(findWhat);
    boxes->addWidget(searchWhat);
    top->addLayout(boxes);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(
        new QLabel(QStringLiteral("- Only fields displayed in plain text will be searched")));
    layout->addWidget(
        new QLabel(QStringLiteral("- Text found in the Comments field will appear in red")));

    connect(txtFindWhat, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdFindNext->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdFindNext, &QPushButton::clicked, this, &TfrmFind::FindNext);
    // Cancel only hides the window; it stays alive, with its text and boxes, for the next show.
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::hide);
}

void TfrmFind::FindNext() {
    MainContext& context = main_.Context();
    const SessionSettings& settings = context.settings;
    // Nothing when the text holds a character outside Windows-1252.
    std::optional<std::string> typed = QStringToCp1252(txtFindWhat->text());
    // Text the data file cannot hold cannot be in it either.
    const bool storable = typed.has_value();
    WipedRequest search;
    FindRequest& request = search.request;
    if (typed) request.options.text = std::move(*typed);
    request.options.matchCase = chkMatchCase->isChecked();
    request.options.description = chkDescription->isChecked();
    request.options.username = chkUsername->isChecked();
    request.options.password = chkPassword->isChecked();
    request.options.url = chkURL->isChecked();
    request.options.email = chkEmail->isChecked();
    request.options.comments = chkComments->isChecked();
    request.display = {settings.show_passwords, settings.show_descriptions, settings.show_comments};
    // The direction is true only for the exact text Ascending.
    request.order = {settings.sort_column, settings.sort_direction == QStringLiteral("Ascending")};
    request.groups = main_.GroupNodes();
    // A negative position, meaning no selection, becomes group 0.
    request.selectedGroup = qMax(0, main_.SelectedGroupPosition());
    request.lastHit = lastHit_;

    std::optional<FindHit> hit;
    try {
        // Text that cannot be stored, or an empty tree, skips the search and counts as no hit.
        if (storable && !request.groups.empty()) hit = FindNextPassword(context.session, request);
    } catch (const std::exception& error) {
        ShowErrorBox(context.services.boxes, this, error.what());
        return;
    }
    if (!hit) {
        // Reset so that the next Find Next starts over.
        lastHit_ = -1;
        if (const GroupNode* node = main_.SelectedNode()) {
            main_.DisplayPasswords(node->StoredGroupID());
        }
        context.services.boxes.Information(
            this, QStringLiteral("Tolvane"),
            QString::fromLatin1(kNoPasswordsFound.data(), kNoPasswordsFound.size()));
        return;
    }
    // The group is selected and its passwords displayed first, so the row can then be looked up by
    // its stored password identifier.
    main_.SelectGroupAt(hit->group);
    if (const GroupNode* node = main_.SelectedNode()) main_.DisplayPasswords(node->StoredGroupID());
    // If the row is not found, the list selection stays as it is, but marking and the update of
    // lastHit_ still go ahead.
    if (PasswordListRow* row = main_.lvPasswords->RowOf(hit->storedPasswordID)) {
        main_.lvPasswords->clearSelection();
        main_.lvPasswords->setCurrentItem(row);
        row->setSelected(true);
        main_.lvPasswords->scrollToItem(row);
    }
    MarkHits();
    lastHit_ = hit->row;
    main_.UpdateStatusBar();
}

void TfrmFind::MarkHits() {
    QTextEdit& pane = *main_.reComments;
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setForeground(Qt::red);
    QTextCursor cursor(pane.document());
    for (const TextRange& range :
         OccurrencesIgnoringCase(pane.toPlainText(), txtFindWhat->text())) {
        // Each range is selected by anchoring at its start and moving to start + length, and the
        // bold red format is merged onto it, keeping the rest of the character format.
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
    // Puts the pane's caret at the start of the document with nothing selected.
    pane.setTextCursor(QTextCursor(pane.document()));
}

void TfrmFind::showEvent(QShowEvent* event) {
    // Loaded on every show, then pulled back inside the screen.
    LoadFormPosition(*this, main_.Context().options);
    KeepFormOnScreen(*this);
    txtFindWhat->setFocus();
    // Each showing starts the search over.
    lastHit_ = -1;
    QDialog::showEvent(event);
}

void TfrmFind::hideEvent(QHideEvent* event) {
    try {
        // A failed save is reported, but the window still hides.
        SaveFormPosition(*this, main_.Context().options);
    } catch (const std::exception& error) {
        ShowErrorBox(main_.Context().services.boxes, this, error.what());
    }
    QDialog::hideEvent(event);
}

void TfrmFind::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help topic and is not passed on to the dialog's own handling.
    if (event->key() == Qt::Key_F1) {
        main_.Context().services.help.OpenHelp(this, kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);  // Escape hides the window
}

}  // namespace tolvane::ui
