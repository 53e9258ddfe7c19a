// The main window's menus and toolbar, built from tables, and the wiring of
// their commands.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/url_opener.h"

namespace tolvane::ui {

namespace {

// One entry of kMenus. Its name becomes the QAction's objectName and its key in actions_, which
// ConnectCommands and Action() look up. separatorAfter adds a separator below the item.
struct MenuItem {
    const char* name;
    const char* caption;
    QKeyCombination shortcut;
    bool separatorAfter;
};

// One menu-bar popup. Its name becomes the QMenu's objectName, which findChild uses to reach the
// Edit and View menus below.
struct Menu {
    const char* name;
    const char* caption;
    std::initializer_list<MenuItem> items;
};

// A default-constructed combination means the item has no key. BuildMenus compares against it and
// then sets no shortcut at all.
constexpr QKeyCombination kNone{};
// For example, Ctrl(Qt::Key_P) gives the Print key, Ctrl+P.
constexpr QKeyCombination Ctrl(Qt::Key key) {
    return Qt::CTRL | key;
}

// The table order is the order on the menu bar and within each menu. F1 and F2 alone belong to
// Contents and Options, while Ctrl+F1 and Ctrl+F2 copy the user name and the password; the pop-ups
// only display these same keys.
const Menu kMenus[] = {
    {"mnuFile",
     "&File",
     {
         {"mnuFileExport", "&Export Passwords...", Qt::Key_F3, false},
         {"mnuFileImport", "&Import Passwords...", Qt::Key_F4, true},
         {"mnuFileLogoff", "Switch User", kNone, false},
         {"mnuFileProperties", "&Account Properties...", Qt::Key_F10, true},
         {"mnuFilePrint", "Print...", Ctrl(Qt::Key_P), true},
         {"mnuFileExit", "E&xit", kNone, false},
     }},
    {"mnuEdit",
     "&Edit",
     {
         {"mnuEditCut", "Cu&t", Ctrl(Qt::Key_X), false},
         {"mnuEditCopy", "&Copy", Ctrl(Qt::Key_C), false},
         {"mnuEditPaste", "&Paste", Ctrl(Qt::Key_V), false},
         {"mnuEditDelete", "Delete", Qt::Key_Delete, true},
         {"mnuEditCopyUsername", "Copy Username to Clipboard", Ctrl(Qt::Key_F1), false},
         {"mnuEditCopyPassword", "Copy Password to Clipboard", Ctrl(Qt::Key_F2), true},
         {"mnuEditNewGroup", "New Group...", Ctrl(Qt::Key_G), false},
         {"mnuEditEditGroup", "Edit Group...", kNone, false},
         {"mnuEditDeleteGroup", "Delete Group", kNone, false},
         {"mnuEditTopGroup", "Move Group to Top Level", kNone, true},
         {"mnuEditNewPassword", "&New Password...", Ctrl(Qt::Key_N), false},
         {"mnuEditEditPassword", "&Edit Password...", Ctrl(Qt::Key_E), false},
         {"mnuEditDuplicatePassword", "Duplicate Password", Ctrl(Qt::Key_D), false},
         {"mnuEditDeletePassword", "&Delete Password", kNone, true},
         {"mnuEditFind", "&Find", Ctrl(Qt::Key_F), true},
         {"mnuEditSelectAll", "Select A&ll", Ctrl(Qt::Key_A), false},
         {"mnuEditClearClipboard", "Clear Clipboard", Qt::Key_F6, false},
     }},
    {"mnuView",
     "&View",
     {
         {"mnuViewShow", "&Show Passwords", Qt::Key_F12, false},
         {"mnuViewExpired", "Expired &Passwords...", kNone, false},
         {"mnuViewLock", "&Lock Account", Qt::Key_F5, true},
         {"mnuViewLaunchURL", "Launch &URL", Qt::Key_F8, false},
         {"mnuViewLaunchEmail", "Launch &E-Mail", Qt::Key_F9, true},
         {"mnuViewTop", "Always on &Top", kNone, false},
         {"mnuViewOptions", "&Options...", Qt::Key_F2, false},
     }},
    {"mnuHelp",
     "&Help",
     {
         {"mnuHelpContents", "&Contents", Qt::Key_F1, true},
         {"mnuHelpMigrate", "&Migrate Tolvane 3.0 Data...", kNone, false},
         {"mnuHelpWebsite", "Halvern (Website)", kNone, false},
         {"mnuHelpReport", "Send a Bug Report/Comment (Website)", kNone, true},
         {"mnuHelpAbout", "About...", kNone, false},
     }},
};

// One toolbar entry. The first character of name decides whether it is a separator. command names
// the menu item whose handler ConnectCommands attaches to the button.
struct ToolButton {
    const char* name;  // empty for a separator
    const char* hint;
    const char* icon;
    const char* command;  // the menu item it stands for
};

// Entries appear left to right in this order. Each command must be a target that ConnectCommands
// handles, or building the window stops at qFatal.
const ToolButton kToolButtons[] = {
    {"btnNewGroup", "New Password Group", "group_new", "mnuEditNewGroup"},
    {"btnEditGroup", "Edit Password Group", "group_edit", "mnuEditEditGroup"},
    {"btnNewPassword", "New Password", "password_new", "mnuEditNewPassword"},
    {"btnEditPassword", "Edit Password", "password_edit", "mnuEditEditPassword"},
    {"", "", "", ""},
    {"btnExport", "Export Passwords", "export", "mnuFileExport"},
    {"btnImport", "Import Passwords", "import", "mnuFileImport"},
    {"", "", "", ""},
    {"btnFind", "Find", "find", "mnuEditFind"},
    {"btnCut", "Cut", "cut", "mnuEditCut"},
    {"btnCopy", "Copy", "copy", "mnuEditCopy"},
    {"btnPaste", "Paste", "paste", "mnuEditPaste"},
    {"btnDelete", "Delete", "delete", "mnuEditDelete"},
    {"btnOptions", "Program Options", "options", "mnuViewOptions"},
    {"", "", "", ""},
    {"btnLaunchURL", "Launch URL", "launch_url", "mnuViewLaunchURL"},
    {"btnLaunchEmail", "Launch E-Mail", "launch_email", "mnuViewLaunchEmail"},
    {"", "", "", ""},
    {"btnShowPasswords", "Show Passwords", "show_passwords", "mnuViewShow"},
    {"btnLock", "Lock Account", "lock", "mnuViewLock"},
};

}  // namespace

// Every action created here goes into actions_. ConnectCommands connects only the actions present
// when it runs, so this must be called before it.
void TfrmMain::BuildMenus() {
    for (const Menu& menu : kMenus) {
        QMenu* popup = menuBar()->addMenu(QString::fromLatin1(menu.caption));
        popup->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem& item : menu.items) {
            QAction* action = popup->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            // Items marked kNone get no shortcut, so they can be reached only through the menu.
            if (item.shortcut != kNone) action->setShortcut(QKeySequence(item.shortcut));
            // QHash::insert replaces an existing key. A second action with the same name across
            // any of the tables would therefore drop the first one from actions_, and that one
            // would never be connected.
            actions_.insert(action->objectName(), action);
            if (item.separatorAfter) popup->addSeparator();
        }
    }
    // Checkable, so the item shows a check state that flips on each trigger.
    Action(QStringLiteral("mnuViewTop"))->setCheckable(true);
    // The Edit and View menus recompute their items through UpdateEditMenu and UpdateViewMenu just
    // before they open.
    connect(findChild<QMenu*>(QStringLiteral("mnuEdit")), &QMenu::aboutToShow, this,
            &TfrmMain::UpdateEditMenu);
    connect(findChild<QMenu*>(QStringLiteral("mnuView")), &QMenu::aboutToShow, this,
            &TfrmMain::UpdateViewMenu);
}

void TfrmMain::BuildToolbar() {
    // Created without a parent; addToToolBar below gives QMainWindow ownership of it.
    tbToolBar = new QToolBar;
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setFixedHeight(28);
    // Stops a right click on the bar from reaching the main window's own context menu.
    tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    tbToolBar->setFocusPolicy(Qt::NoFocus);
    addToolBar(Qt::TopToolBarArea, tbToolBar);
    for (const ToolButton& button : kToolButtons) {
        // An empty name, whose first character is the terminator, marks a separator row, so no
        // action is made for it.
        if (!*button.name) {
            tbToolBar->addSeparator();
            continue;
        }
        QAction* action =
            tbToolBar->addAction(ProgramIcon(QString::fromLatin1(button.icon)), QString());
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(QString::fromLatin1(button.hint));
        // ConnectCommands reads this property back to give the button the same handler as the menu
        // item it mirrors.
        action->setProperty("command", QString::fromLatin1(button.command));
        // The QToolButton gets the action's name and no focus policy, so clicking a button leaves
        // keyboard focus in the pane that had it.
        if (QWidget* widget = tbToolBar->widgetForAction(action)) {
            widget->setObjectName(action->objectName());
            widget->setFocusPolicy(Qt::NoFocus);
        }
        actions_.insert(action->objectName(), action);
    }
    // Checkable like mnuViewTop, so the button can show the Show Passwords state.
    Action(QStringLiteral("btnShowPasswords"))->setCheckable(true);
}

// Connects every action in actions_, from both the menus and the toolbar, to its command. Pop-up
// actions are absent from this table and would reach qFatal, so this must run before BuildPopups
// adds them to actions_.
void TfrmMain::ConnectCommands() {
    // Maps each command name to the handler that both the menu item and any toolbar button
    // standing for it will trigger.
    const QHash<QString, void (TfrmMain::*)()> implemented = {
        {QStringLiteral("mnuFileLogoff"), &TfrmMain::mnuFileLogoffClick},
        {QStringLiteral("mnuFileProperties"), &TfrmMain::mnuFilePropertiesClick},
        {QStringLiteral("mnuViewLock"), &TfrmMain::mnuViewLockClick},
        {QStringLiteral("mnuViewOptions"), &TfrmMain::mnuViewOptionsClick},
        {QStringLiteral("mnuFileExport"), &TfrmMain::mnuFileExportClick},
        {QStringLiteral("mnuFileImport"), &TfrmMain::mnuFileImportClick},
        {QStringLiteral("mnuFilePrint"), &TfrmMain::mnuFilePrintClick},
        {QStringLiteral("mnuHelpMigrate"), &TfrmMain::mnuHelpMigrateClick},
        {QStringLiteral("mnuEditDelete"), &TfrmMain::mnuEditDeleteClick},
        {QStringLiteral("mnuEditCut"), &TfrmMain::mnuEditCutClick},
        {QStringLiteral("mnuViewLaunchURL"), &TfrmMain::mnuViewLaunchURLClick},
        {QStringLiteral("mnuViewLaunchEmail"), &TfrmMain::mnuViewLaunchEmailClick},
        {QStringLiteral("mnuViewExpired"), &TfrmMain::mnuViewExpiredClick},
        {QStringLiteral("mnuEditFind"), &TfrmMain::mnuEditFindClick},
        {QStringLiteral("mnuEditCopy"), &TfrmMain::mnuEditCopyClick},
        {QStringLiteral("mnuEditPaste"), &TfrmMain::mnuEditPasteClick},
        {QStringLiteral("mnuEditDuplicatePassword"), &TfrmMain::mnuEditDuplicatePasswordClick},
        {QStringLiteral("mnuEditDeletePassword"), &TfrmMain::mnuEditDeletePasswordClick},
        {QStringLiteral("mnuEditCopyUsername"), &TfrmMain::mnuEditCopyUsernameClick},
        {QStringLiteral("mnuEditCopyPassword"), &TfrmMain::mnuEditCopyPasswordClick},
        {QStringLiteral("mnuEditNewGroup"), &TfrmMain::mnuEditNewGroupClick},
        {QStringLiteral("mnuEditEditGroup"), &TfrmMain::mnuEditEditGroupClick},
        {QStringLiteral("mnuEditDeleteGroup"), &TfrmMain::mnuEditDeleteGroupClick},
        {QStringLiteral("mnuEditTopGroup"), &TfrmMain::mnuEditTopGroupClick},
        {QStringLiteral("mnuEditNewPassword"), &TfrmMain::mnuEditNewPasswordClick},
        {QStringLiteral("mnuEditEditPassword"), &TfrmMain::mnuEditEditPasswordClick},
        {QStringLiteral("mnuViewShow"), &TfrmMain::mnuViewShowClick},
        {QStringLiteral("mnuEditSelectAll"), &TfrmMain::mnuEditSelectAllClick},
        {QStringLiteral("mnuEditClearClipboard"), &TfrmMain::mnuEditClearClipboardClick},
        {QStringLiteral("mnuViewTop"), &TfrmMain::mnuViewTopClick},
        {QStringLiteral("mnuHelpContents"), &TfrmMain::mnuHelpContentsClick},
        {QStringLiteral("mnuHelpAbout"), &TfrmMain::mnuHelpAboutClick},
    };
    for (QAction* action : actions_) {
        const QString name = action->objectName();
        const QString command = action->property("command").toString();
        // A menu item has no "command" property, so toString() is empty and the item's own name is
        // used. btnLock has command "mnuViewLock", so it is connected to mnuViewLockClick.
        const QString target = command.isEmpty() ? name : command;
        if (target == QStringLiteral("mnuFileExit")) {
            // Exit goes through QWidget::close, so the window's normal close handling runs.
            connect(action, &QAction::triggered, this, &QWidget::close);
        } else if (target == QStringLiteral("mnuHelpWebsite")) {
            // Website and Bug Report have no handler in the table; each opens its address through
            // the session's URL opener.
            connect(action, &QAction::triggered, this,
                    [this] { context_.services.urls.OpenUrl(WebsiteUrl()); });
        } else if (target == QStringLiteral("mnuHelpReport")) {
            connect(action, &QAction::triggered, this,
                    [this] { context_.services.urls.OpenUrl(BugReportUrl()); });
        } else if (auto handler = implemented.value(target, nullptr)) {
            connect(action, &QAction::triggered, this, handler);
        } else {
            // Every command of the tables has a handler; a new item without one
            // is a programming error that the first window built reveals.
            qFatal("No handler for the command %s", qPrintable(target));
        }
    }
}

}  // namespace tolvane::ui
