// Locking and unlocking the account: the lock command, locking on minimise,
// the unlock dialog, and how the window looks and behaves while locked.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include "app/session/lock.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "store/scoped_wipe.h"
#include "ui/group_node.h"
#include "ui/group_tree_view.h"
#include "ui/main_window.h"
#include "ui/password_list_row.h"
#include "ui/password_list_view.h"
#include "ui/protect_dialog.h"
#include "ui/session_windows.h"

namespace tolvane::ui {

namespace {

const char* const kMenuNames[] = {"mnuFile", "mnuEdit", "mnuView", "mnuHelp"};

// How often a lock held back by a running operation tries again.
constexpr int kLockRetryMs = 250;

// The pane shows neither background nor text: both in the button face colour.
QPalette Unreadable(QPalette palette) {
    const QColor face = palette.color(QPalette::Button);
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window,
                                           QPalette::WindowText, QPalette::AlternateBase}) {
        palette.setColor(role, face);
    }
    return palette;
}

}  // namespace

void TfrmMain::mnuViewLockClick() {
    HideFindWindow();
    const bool wasLocked = context_.session.locked;
    if (!RequestUnlock()) return;
    if (wasLocked) {
        ApplyLockState();
        UpdateToolbar();
    } else {
        LockAccount();
    }
}

bool TfrmMain::RequestUnlock() {
    if (frmProtect_) return false;  // the dialog is already asking
    if (!context_.session.locked) return true;
    TfrmProtect dialog(context_.session, context_.services, this);
    frmProtect_ = &dialog;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    frmProtect_ = nullptr;
    return accepted;
}

void TfrmMain::LockAccount() {
    reComments->clear();
    LockSession(context_.session);
    ApplyLockState();
}

// Minimising or going to the tray locks the account when TrayProtect asks for
// it. The windows that show or change entries close first, so that nothing
// readable stays behind and no dialog works on without a key.
void TfrmMain::LockOnMinimise() {
    if (!context_.settings.tray_protect || context_.session.locked || terminated_) return;
    if (LongOperationRunning()) {
        // The operation still needs the key: lock as soon as it has finished.
        QTimer::singleShot(kLockRetryMs, this, &TfrmMain::LockOnMinimise);
        return;
    }
    HideFindWindow();
    CloseSessionWindows();
    LockSession(context_.session);
    ApplyLockState();
}

void TfrmMain::ApplyLockState() {
    const bool locked = context_.session.locked;
    const bool lockShown = !pnlPasswordLock->isHidden();
    if (locked) {
        HidePaneContents();
        if (!lockShown) {
            unlockedTreePalette_ = tvGroups->palette();
            unlockedListPalette_ = lvPasswords->palette();
            tvGroups->setPalette(Unreadable(unlockedTreePalette_));
            lvPasswords->setPalette(Unreadable(unlockedListPalette_));
        }
        pnlPasswordLock->show();
        pnlPasswordLock->raise();
    } else if (lockShown) {
        pnlPasswordLock->hide();
        tvGroups->setPalette(unlockedTreePalette_);
        lvPasswords->setPalette(unlockedListPalette_);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{tvGroups, lvPasswords, reComments,
                                                           tbToolBar, splNotes, splPasswords}) {
        widget->setEnabled(!locked);
    }
    for (const char* name : kMenuNames) {
        findChild<QMenu*>(QString::fromLatin1(name))->setEnabled(!locked);
    }
    LayOutStatusAndLock();
    if (locked) return;

    const GroupNode* node = SelectedNode();
    std::string group = node ? node->StoredGroupID() : std::string();
    ScopedWipe wipeGroup(group);
    RebuildPanes(group, lockedPasswordID_);
    WipeAndClear(lockedPasswordID_);
    UpdateStatusBar();
    lvPasswords->setFocus();
}

// Nothing decrypted stays in a widget while locked: the list's rows and the
// comments go, and the tree keeps its nodes (so the selected group's position
// is still known at close) with empty captions.
void TfrmMain::HidePaneContents() {
    if (const PasswordListRow* row = lvPasswords->FirstSelectedRow()) {
        WipeAndClear(lockedPasswordID_);
        lockedPasswordID_ = row->StoredPasswordID();
    }
    lvPasswords->clearSelection();
    lvPasswords->clear();
    reComments->clear();
    for (QTreeWidgetItemIterator it(tvGroups); *it; ++it) {
        if (GroupNode* node = GroupNode::Of(*it)) node->SetCaption(std::string());
    }
}

}  // namespace tolvane::ui
