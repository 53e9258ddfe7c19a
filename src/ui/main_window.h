#pragma once
// The main window: the group tree on the left, the password list on the right,
// the comments pane below them, the toolbar and the status bar. This file
// builds the window and runs its window-wide behaviour; the menus and pop-ups,
// the command enabling, the group tree, the password list, the dialog commands
// and the start-up sequence live in the main_*.cpp files beside it.

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPalette>
#include <QString>

#include <exception>
#include <string>
#include <vector>

#include "editing/internal_clipboard.h"
#include "store/group_tree_seam.h"
#include "store/password_rows.h"
#include "ui/main_context.h"
#include "ui/system_clipboard.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeWidgetItem;

namespace tolvane::ui {

// The columns of the password list, in order (the cells of a row).
inline constexpr int kPasswordColumns = kPasswordCellCount;
inline constexpr int kUrlColumn = kUrlCell;
inline constexpr int kEmailColumn = kEmailCell;

// Which pane of the main window last had the focus; menus and toolbar enable
// their commands by it.
enum class MainFocus { Other, Groups, Passwords, Comments };

class FileDialogs;
class GridLinesDelegate;
class TfrmFind;
class TfrmProtect;
class TrayIcon;
class GroupNode;
class GroupTreeView;
class PasswordListRow;
class PasswordListView;

class TfrmMain final : public QMainWindow, public GroupTreeSeam {
    Q_OBJECT
public:
    explicit TfrmMain(MainContext& context);
    ~TfrmMain() override;

    MainContext& Context() { return context_; }

    // The controls, named as their object names.
    QToolBar* tbToolBar = nullptr;
    QSplitter* splNotes = nullptr;
    QSplitter* splPasswords = nullptr;
    GroupTreeView* tvGroups = nullptr;
    PasswordListView* lvPasswords = nullptr;
    QTextEdit* reComments = nullptr;
    QStatusBar* sbStatus = nullptr;
    QFrame* pnlPasswordLock = nullptr;
    QTimer* tmrToolbar = nullptr;
    QTimer* tmrTimeout = nullptr;
    QMenu* popTray = nullptr;
    QMenu* popGroups = nullptr;
    QMenu* popPasswords = nullptr;
    QMenu* popComments = nullptr;

    // A menu item (mnu...) or toolbar button (btn...) by its object name.
    QAction* Action(const QString& name) const;
    QLabel* StatusPanel(int index) const;  // 1 to 5

    // Grid lines in the password list.
    bool GridLines() const;
    void SetGridLines(bool visible);

    // Pane sizes as the options keep them.
    int GroupPanelWidth() const;
    void SetGroupPanelWidth(int width);
    int CommentPanelHeight() const;
    void SetCommentPanelHeight(int height);

    // Refresh routines shared with the dialogs.
    void UpdateStatusBar();
    void UpdateToolbar();
    void UpdateEditMenu();
    void UpdateViewMenu();
    // All three: the menus' shortcuts act by the items' enabled states, so
    // these follow every change of focus and selection, not only menu opening.
    void UpdateCommandStates();

    // The expired passwords counted by the last UpdateStatusBar.
    int ExpiredCount() const { return expiredCount_; }

    // Group tree: fill it from the data file, sort every level, select and
    // report nodes by their depth-first position (-1: none) or stored GroupID,
    // and delete every node (nodes wipe themselves).
    void DisplayGroupsMaster();
    void SortGroups();
    GroupNode* SelectedNode() const;
    int SelectedGroupPosition() const;
    void SelectGroupAt(int position);
    void SelectGroupByID(const std::string& storedGroupID);
    void DeleteAllGroupNodes();
    // A group's name as the tree shows it: decrypted when passwords or group
    // names are shown, otherwise the stored text.
    std::string GroupCaption(const std::string& storedName);

    // Password list: fill it with a group's passwords (by stored GroupID),
    // keep it sorted, and rebuild tree and list after the display flags change.
    void DisplayPasswords(const std::string& storedGroupID);
    void SortPasswords();
    void RefreshDisplay();
    PasswordCellDisplay CellDisplay() const;
    // Shows a record's comments (stored form) by the display rule.
    void ShowComments(const std::string& storedComments);
    // Shows a changed password again: its row (if listed) and its comments.
    // Throws TolvaneError when the record is gone.
    void RedisplayPassword(const std::string& storedPasswordID);

    // GroupTreeSeam: the steps of adding a group that touch the tree.
    void AddGroupNode(std::string storedGroupID, bool topLevel) override;
    void SelectNewGroupNode() override;

    // The first-show sequence after a logon (runs from the show event while the
    // session's cipher name is empty).
    void FirstShow();
    // Runs ProgramTerminate once; closing and Switch User both come here.
    void Terminate();

    MainFocus LastFocus() const { return lastFocus_; }
    // The passwords cut or copied in this session, waiting for a paste; paste
    // commands are enabled while it holds any.
    InternalClipboard& Clipboard() { return clipboard_; }
    bool InternalClipboardHasEntries() const { return clipboard_.HasEntries(); }
    // The desktop's clipboard, as the copy commands write it and the clear
    // commands empty it.
    SystemClipboard& DesktopClipboard() { return desktopClipboard_; }

    // Commands, also reachable through the menus, the toolbar and the pop-ups.
    void mnuEditNewGroupClick();
    void mnuEditEditGroupClick();
    void mnuEditDeleteGroupClick();
    void mnuEditTopGroupClick();
    void mnuEditNewPasswordClick();
    void mnuEditEditPasswordClick();
    void mnuEditCopyUsernameClick();
    void mnuEditCopyPasswordClick();
    void mnuViewShowClick();

    // Lock and unlock (main_lock.cpp), the Account Properties dialog
    // (main_account.cpp) and the Options dialog (main_options.cpp).
    void mnuViewLockClick();
    void mnuFilePropertiesClick();
    void mnuViewOptionsClick();
    // Whether the caller may go on: true when unlocked, or when the unlock
    // dialog accepted the master password; false when it was cancelled or is
    // already open.
    bool RequestUnlock();
    // Shows the window as the session's lock flag says: locked, the lock
    // panel over disabled, emptied panes; unlocked, the panes rebuilt for the
    // group and password selected when it locked.
    void ApplyLockState();

    // Makes minimising go to the tray and the idle time-out follow the tray
    // settings in the context (after logon and after the Options dialog).
    void ApplyTraySettings();
    TrayIcon& Tray() const { return *tray_; }
    // A click on the tray icon and its "Restore Program": back from the tray
    // through the unlock dialog when locked (main_tray.cpp).
    void RestoreFromTray();
    // The idle time-out's tick (main_idle.cpp), and the moment it fires at (UTC).
    void tmrTimeoutTimer();
    QDateTime IdleDeadline() const { return idleDeadline_; }

    // Export, import, printing and migration (main_exchange.cpp).
    void mnuFileExportClick();
    void mnuFileImportClick();
    void mnuFilePrintClick();
    void mnuHelpMigrateClick();
    // The file dialogs those windows use: the context's, else the real ones.
    FileDialogs& Files();
    // The tree's nodes top to bottom, every node counted.
    std::vector<GroupTreeNode> GroupNodes() const;

    void mnuEditCutClick();
    void mnuEditCopyClick();
    void mnuEditPasteClick();
    void mnuEditDuplicatePasswordClick();
    void mnuEditDeletePasswordClick();
    void mnuViewLaunchURLClick();
    void mnuViewLaunchEmailClick();
    // The Expired Passwords dialog (also offered after logon).
    void mnuViewExpiredClick();
    // The Find window, shown modeless and on top; hidden before every command
    // that changes groups or passwords.
    void mnuEditFindClick();
    void HideFindWindow();
    TfrmFind* FindWindow() const { return frmFind_; }
    // Underlines the links of the comments pane in the link colour.
    void HighlightLinks();

signals:
    // The window has closed and its session has ended.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanes();
    void BuildStatusBar();
    void BuildLockPanel();
    void BuildMenus();
    void BuildToolbar();
    void BuildPopups();
    void ConnectCommands();
    void ConnectPanes();
    void LayOutStatusAndLock();
    void OnFocusChanged(QWidget* now);
    void OnToolbarTimer();
    void Minimise();

    // Lock (main_lock.cpp): the lock command's locking, locking when the
    // window is minimised or goes to the tray, and emptying the panes while
    // locked. The disabled menus keep their items' shortcuts quiet meanwhile.
    void LockAccount();
    void LockOnMinimise();
    void HidePaneContents();

    // Tray (main_tray.cpp).
    void BuildTray();
    void GoToTray();
    void ShowFromTray();
    void OnTrayLost();
    // Idle time-out (main_idle.cpp): a key press or mouse move moves the deadline.
    void RestartIdleDeadline();
    void NoteActivity(const QEvent& event);

    // Group tree events and the group commands behind them.
    void ShowGroup(QTreeWidgetItem* node);
    void tvGroupsKeyUp(int key);
    bool CanRenameGroups() const;
    void tvGroupsEdited(QTreeWidgetItem* item, const QString& text);
    void tvGroupsDragDrop(QTreeWidgetItem* target);
    void tvGroupsEndDrag(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    void ReparentGroup(const std::string& storedGroupID, const std::string& storedParentID,
                       int firstPosition, int& position);
    void MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent);
    // Rebuilds tree and list from the lines, selecting the same group and
    // password (stored IDs; the current ones without arguments).
    void RebuildPanes();
    void RebuildPanes(const std::string& storedGroupID, const std::string& storedPasswordID);

    // Password list events.
    void lvPasswordsSelectItem();
    void lvPasswordsMouseUp(Qt::MouseButton button, int x);
    void lvPasswordsDblClick();
    void lvPasswordsEnter();
    void lvPasswordsColumnClick(int column);
    void CopyToClipboard(std::string PasswordBuffer::*field, const char* routine);

    // Cut, copy, paste, duplicate and delete: the selected rows' stored
    // PasswordIDs in list order (and the first one's position), the list
    // refilled after a change, and a failure reported.
    std::vector<std::string> SelectedPasswordIDs(int* firstPosition = nullptr) const;
    void ShowChangedPasswords();
    void ReportCommandError(const std::exception& error);
    // Opens the first selected row's address of the URL or e-mail column.
    void LaunchAddress(int column, const char* routine);

    // Pop-up menus, enabled each time they open.
    void popGroupsPopup();
    void popPasswordsPopup();
    void popCommentsPopup();

    // Commands.
    void mnuEditDeleteClick();
    void mnuFileLogoffClick();
    void mnuEditSelectAllClick();
    void mnuEditClearClipboardClick();
    void mnuViewTopClick();
    void mnuHelpContentsClick();
    void mnuHelpAboutClick();

    MainContext& context_;
    QHash<QString, QAction*> actions_;
    GridLinesDelegate* gridLines_ = nullptr;
    QLabel* statusPanels_[5] = {};
    int expiredCount_ = 0;
    MainFocus lastFocus_ = MainFocus::Other;
    bool terminated_ = false;
    // A multi-row delete is running (it lets paint events through).
    bool deleting_ = false;
    InternalClipboard clipboard_;
    SystemClipboard desktopClipboard_;
    TfrmFind* frmFind_ = nullptr;
    // The group whose passwords the list shows (stored GroupID).
    std::string listedGroupID_;
    // A new group's place after every group of the file, for the sibling order.
    int nextFileIndex_ = 0;
    GroupNode* newNode_ = nullptr;

    // The tray icon (the context's, or a SystemTrayIcon of the window's own)
    // and whether minimising goes to it.
    TrayIcon* tray_ = nullptr;
    bool minimiseToTray_ = false;
    QDateTime idleDeadline_;
    // The unlock dialog while it is open.
    TfrmProtect* frmProtect_ = nullptr;
    // While locked: the first selected password (stored ID) to select again,
    // and the panes' colours to give back.
    std::string lockedPasswordID_;
    QPalette unlockedTreePalette_;
    QPalette unlockedListPalette_;
};

}  // namespace tolvane::ui
