#pragma once
// The main window: the group tree on the left, the password list on the right,
// the comments pane below them, the toolbar and the status bar. This file
// builds the window and runs its window-wide behaviour; the menus, the command
// enabling, the group tree filling and the start-up sequence live in the
// main_*.cpp files beside it.

#include <QHash>
#include <QMainWindow>
#include <QString>

#include "ui/main_context.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace tolvane::ui {

// The columns of the password list, in order.
inline constexpr int kPasswordColumns = 6;
inline constexpr int kUrlColumn = 3;
inline constexpr int kEmailColumn = 4;

// Which pane of the main window last had the focus; menus and toolbar enable
// their commands by it.
enum class MainFocus { Other, Groups, Passwords, Comments };

class GridLinesDelegate;

class TfrmMain final : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(MainContext& context);
    ~TfrmMain() override;

    MainContext& Context() { return context_; }

    // The controls, named as their object names.
    QToolBar* tbToolBar = nullptr;
    QSplitter* splNotes = nullptr;
    QSplitter* splPasswords = nullptr;
    QTreeWidget* tvGroups = nullptr;
    QTreeWidget* lvPasswords = nullptr;
    QTextEdit* reComments = nullptr;
    QStatusBar* sbStatus = nullptr;
    QFrame* pnlPasswordLock = nullptr;
    QTimer* tmrToolbar = nullptr;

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

    // The expired passwords counted by the last UpdateStatusBar.
    int ExpiredCount() const { return expiredCount_; }

    // Group tree: fill it from the data file, select and report nodes by their
    // depth-first position (-1: none), and delete every node, wiping captions.
    void DisplayGroupsMaster();
    int SelectedGroupPosition() const;
    void SelectGroupAt(int position);
    void DeleteAllGroupNodes();

    // The first-show sequence after a logon (runs from the show event while the
    // session's cipher name is empty).
    void FirstShow();
    // Runs ProgramTerminate once; closing and Switch User both come here.
    void Terminate();

    MainFocus LastFocus() const { return lastFocus_; }
    // The internal clipboard of copied passwords is not part of this window yet;
    // paste commands stay disabled until it is.
    bool InternalClipboardHasEntries() const { return false; }

signals:
    // The window has closed and its session has ended.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanes();
    void BuildStatusBar();
    void BuildLockPanel();
    void BuildMenus();
    void BuildToolbar();
    void ConnectCommands();
    void LayOutStatusAndLock();
    void OnFocusChanged(QWidget* now);
    void OnToolbarTimer();
    void Minimise();

    // Commands.
    void NotAvailableYet(const QString& command);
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
};

}  // namespace tolvane::ui
