// The pop-up menus of the group tree and the password list, enabled each time
// they open, and the wiring of the two panes' events.

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTextEdit>

#include "store/password_rows.h"
#include "ui/comments_pane.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

// One pop-up entry. Its name becomes the action's objectName and its key in actions_.
struct PopupItem {
    const char* name;  // empty for a separator
    const char* caption;
    QKeyCombination shortcut;  // shown only; the main menu owns the keys
};

// Marks an entry whose caption shows no key.
constexpr QKeyCombination kNone{};

// Entries appear in the group tree's pop-up in this order, with separators where the name is
// empty.
const PopupItem kGroupItems[] = {
    {"popGroupsPaste", "&Paste", Qt::CTRL | Qt::Key_V},
    {"popGroupsDelete", "&Delete", QKeyCombination(Qt::Key_Delete)},
    {"", "", kNone},
    {"popGroupsNewGroup", "&New Group", Qt::CTRL | Qt::Key_G},
    {"popGroupsEditGroup", "&Edit Group", kNone},
    {"popGroupsTopGroup", "&Move Group to Top Level", kNone},
};

// The password list's pop-up entries. Paste, Cut, Copy and Delete reuse the main Edit handlers.
const PopupItem kPasswordItems[] = {
    {"popPasswordsCopyUsername", "Copy Username to Clipboard", Qt::CTRL | Qt::Key_F1},
    {"popPasswordsCopyPassword", "Copy Password to Clipboard", Qt::CTRL | Qt::Key_F2},
    {"", "", kNone},
    {"popPasswordsCut", "Cu&t", Qt::CTRL | Qt::Key_X},
    {"popPasswordsCopy", "&Copy", Qt::CTRL | Qt::Key_C},
    {"popPasswordsPaste", "&Paste", Qt::CTRL | Qt::Key_V},
    {"popPasswordsDelete", "&Delete", QKeyCombination(Qt::Key_Delete)},
    {"", "", kNone},
    {"popPasswordsNewPassword", "&New Password", Qt::CTRL | Qt::Key_N},
    {"popPasswordsEditPassword", "&Edit Password", Qt::CTRL | Qt::Key_E},
    {"", "", kNone},
    {"popPasswordsLaunchURL", "Launch URL", QKeyCombination(Qt::Key_F8)},
};

// The comments pane has a single Copy entry.
const PopupItem kCommentItems[] = {
    {"popCommentsCopy", "&Copy", Qt::CTRL | Qt::Key_C},
};

}  // namespace

// Builds the three pop-ups, each owned by the window, and registers their actions in actions_ so
// that Action() can find them. It connects aboutToShow to the functions that enable their entries,
// and each entry to a main-menu handler.
void TfrmMain::BuildPopups() {
    // A generic lambda, so the three arrays of different lengths go through the same code.
    const auto build = [this](const QString& name, const auto& items) {
        auto* menu = new QMenu(this);
        menu->setObjectName(name);
        for (const PopupItem& item : items) {
            if (!*item.name) {
                menu->addSeparator();
                continue;
            }
            // The key is only written beside the caption: as a real shortcut it
            // would compete with the main menu's.
            QString caption = QString::fromLatin1(item.caption);
            if (item.shortcut != kNone) {
                // QMenu shows the text after a tab as the shortcut column. For example, "&Paste"
                // becomes "&Paste\tCtrl+V" in the platform's notation.
                caption += QLatin1Char('\t') +
                           QKeySequence(item.shortcut).toString(QKeySequence::NativeText);
            }
            QAction* action = menu->addAction(caption);
            action->setObjectName(QString::fromLatin1(item.name));
            actions_.insert(action->objectName(), action);
        }
        return menu;
    };
    popGroups = build(QStringLiteral("popGroups"), kGroupItems);
    popPasswords = build(QStringLiteral("popPasswords"), kPasswordItems);
    popComments = build(QStringLiteral("popComments"), kCommentItems);
    connect(popGroups, &QMenu::aboutToShow, this, &TfrmMain::popGroupsPopup);
    connect(popPasswords, &QMenu::aboutToShow, this, &TfrmMain::popPasswordsPopup);
    connect(popComments, &QMenu::aboutToShow, this, &TfrmMain::popCommentsPopup);

    // popPasswordsDelete goes to mnuEditDeletePasswordClick, not to the general
    // mnuEditDeleteClick. popGroupsDelete is absent because it is connected separately below.
    const QHash<QString, void (TfrmMain::*)()> handlers = {
        {QStringLiteral("popGroupsNewGroup"), &TfrmMain::mnuEditNewGroupClick},
        {QStringLiteral("popGroupsEditGroup"), &TfrmMain::mnuEditEditGroupClick},
        {QStringLiteral("popGroupsTopGroup"), &TfrmMain::mnuEditTopGroupClick},
        {QStringLiteral("popPasswordsCopyUsername"), &TfrmMain::mnuEditCopyUsernameClick},
        {QStringLiteral("popPasswordsCopyPassword"), &TfrmMain::mnuEditCopyPasswordClick},
        {QStringLiteral("popPasswordsNewPassword"), &TfrmMain::mnuEditNewPasswordClick},
        {QStringLiteral("popPasswordsEditPassword"), &TfrmMain::mnuEditEditPasswordClick},
        {QStringLiteral("popPasswordsCut"), &TfrmMain::mnuEditCutClick},
        {QStringLiteral("popPasswordsCopy"), &TfrmMain::mnuEditCopyClick},
        {QStringLiteral("popPasswordsPaste"), &TfrmMain::mnuEditPasteClick},
        {QStringLiteral("popPasswordsDelete"), &TfrmMain::mnuEditDeletePasswordClick},
        {QStringLiteral("popGroupsPaste"), &TfrmMain::mnuEditPasteClick},
        {QStringLiteral("popPasswordsLaunchURL"), &TfrmMain::mnuViewLaunchURLClick},
        {QStringLiteral("popCommentsCopy"), &TfrmMain::mnuEditCopyClick},
    };
    for (QMenu* menu : {popGroups, popPasswords, popComments}) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            if (auto handler = handlers.value(action->objectName(), nullptr)) {
                connect(action, &QAction::triggered, this, handler);
            } else if (action->objectName() != QStringLiteral("popGroupsDelete")) {
                qFatal("No handler for the pop-up command %s", qPrintable(action->objectName()));
            }
        }
    }
    // A node being renamed keeps its Delete key; the group goes only otherwise.
    connect(Action(QStringLiteral("popGroupsDelete")), &QAction::triggered, this, [this] {
        if (!tvGroups->IsEditing()) mnuEditDeleteGroupClick();
    });
}

// Delete needs the tree to have had focus last. Move to Top Level is disabled only when the tree
// has focus and the selected node has no parent. New Group and Edit Group are left as they are.
void TfrmMain::popGroupsPopup() {
    const bool treeFocus = lastFocus_ == MainFocus::Groups;
    const GroupNode* node = SelectedNode();
    const bool topLevel = node && !node->parent();
    Action(QStringLiteral("popGroupsPaste"))->setEnabled(InternalClipboardHasEntries());
    Action(QStringLiteral("popGroupsDelete"))->setEnabled(treeFocus);
    Action(QStringLiteral("popGroupsTopGroup"))->setEnabled(!(treeFocus && topLevel));
}

// Row commands need the list to have had focus last and a selected row. The toolbar's Delete
// follows the same rule. Launch URL also needs a non-empty URL cell, and New Password is always
// enabled.
void TfrmMain::popPasswordsPopup() {
    const bool listFocus = lastFocus_ == MainFocus::Passwords;
    const PasswordListRow* row = lvPasswords->FirstSelectedRow();
    const bool withRow = listFocus && row;
    for (const char* name :
         {"popPasswordsCut", "popPasswordsCopy", "popPasswordsDelete", "popPasswordsCopyUsername",
          "popPasswordsCopyPassword", "popPasswordsEditPassword"}) {
        Action(QString::fromLatin1(name))->setEnabled(withRow);
    }
    Action(QStringLiteral("btnDelete"))->setEnabled(withRow);
    Action(QStringLiteral("popPasswordsPaste"))->setEnabled(InternalClipboardHasEntries());
    Action(QStringLiteral("popPasswordsLaunchURL"))
        ->setEnabled(withRow && !row->Cell(kUrlCell).empty());
    Action(QStringLiteral("popPasswordsNewPassword"))->setEnabled(true);
}

// Copy is offered only for text selected in the focused pane.
void TfrmMain::popCommentsPopup() {
    Action(QStringLiteral("popCommentsCopy"))
        ->setEnabled(lastFocus_ == MainFocus::Comments && reComments->textCursor().hasSelection());
}

// Creates the link pointer for the comments pane and routes the panes' signals and context menus
// to the window's handlers.
void TfrmMain::ConnectPanes() {
    new CommentLinkPointer(*reComments, context_.services.urls);
    reComments->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is mapped from the viewport to global coordinates, so the pop-up opens at the
    // click.
    connect(reComments, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popComments->popup(reComments->viewport()->mapToGlobal(at));
    });
    // Copy follows the text selected in the pane.
    connect(reComments, &QTextEdit::selectionChanged, this, [this] { UpdateCommandStates(); });
    connect(tvGroups, &GroupTreeView::nodePressed, this, &TfrmMain::ShowGroup);
    connect(tvGroups, &GroupTreeView::keyReleased, this, &TfrmMain::tvGroupsKeyUp);
    connect(tvGroups, &GroupTreeView::nodeEdited, this, &TfrmMain::tvGroupsEdited);
    connect(tvGroups, &GroupTreeView::passwordsDropped, this, &TfrmMain::tvGroupsDragDrop);
    connect(tvGroups, &GroupTreeView::groupDropped, this, &TfrmMain::tvGroupsEndDrag);
    // The tree calls this to ask whether a node may be renamed right now.
    tvGroups->mayRename = [this] { return CanRenameGroups(); };
    connect(tvGroups, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popGroups->popup(tvGroups->viewport()->mapToGlobal(at)); });

    // This selection signal is the one that tvGroupsDragDrop blocks while rows are deleted.
    connect(lvPasswords, &QTreeWidget::itemSelectionChanged, this,
            &TfrmMain::lvPasswordsSelectItem);
    connect(lvPasswords, &PasswordListView::mouseReleased, this, &TfrmMain::lvPasswordsMouseUp);
    connect(lvPasswords, &PasswordListView::listDoubleClicked, this,
            &TfrmMain::lvPasswordsDblClick);
    connect(lvPasswords, &PasswordListView::enterPressed, this, &TfrmMain::lvPasswordsEnter);
    // A header click changes and stores the sort order through lvPasswordsColumnClick.
    connect(lvPasswords->header(), &QHeaderView::sectionClicked, this,
            &TfrmMain::lvPasswordsColumnClick);
    connect(lvPasswords, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popPasswords->popup(lvPasswords->viewport()->mapToGlobal(at));
    });
}

}  // namespace tolvane::ui
