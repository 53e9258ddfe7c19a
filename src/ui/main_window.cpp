/*
 * Builds the main window's panes, status bar, lock panel, timers and tray hookup, and handles its
 * window-wide events. The constructor builds the parts in a fixed order; the show event then runs
 * the first-show sequence while the session has no cipher name, and closing runs Terminate before
 * emitting Closed. A program-wide event filter feeds idle tracking and turns a bare Escape into
 * Minimise. Focus changes record the last pane in lastFocus_ and recompute the command states, and
 * a one-shot timer refreshes the toolbar and may offer the expired-passwords dialog.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/grid_lines.h"
#include "ui/group_tree_view.h"
#include "ui/icons.h"
#include "ui/password_list_view.h"
#include "ui/tray_icon.h"

namespace tolvane::ui {

namespace {

// Labels are two pixels shorter than this so they fit inside the bar.
constexpr int kStatusBarHeight = 20;
// Width of each of panels 2 to 4; LayOutStatusAndLock subtracts three of these from panel 1.
constexpr int kCentredPanelWidth = 95;
constexpr int kLockPanelWidth = 289;
constexpr int kLockPanelHeight = 105;
constexpr int kTimeoutTickMs = 500;

// Labels are children of the panels container with no layout, so their size is set here and their
// position in LayOutStatusAndLock; bevel adds the sunken frame.
QLabel* StatusLabel(const QString& name, int width, bool bevel, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->resize(width, kStatusBarHeight - 2);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    if (bevel) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

}  // namespace

TfrmMain::TfrmMain(MainContext& context)
    : context_(context), desktopClipboard_(context.clipboardTimer) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tolvane"));
    setWindowIcon(ProgramIcon(QStringLiteral("app")));
    resize(612, 454);

    // BuildLockPanel parents its frame to the central widget that BuildPanes creates, so those two
    // must stay in this order.
    BuildPanes();
    BuildStatusBar();
    BuildLockPanel();
    BuildMenus();
    BuildToolbar();
    ConnectCommands();
    BuildPopups();
    ConnectPanes();

    tmrToolbar = new QTimer(this);
    tmrToolbar->setObjectName(QStringLiteral("tmrToolbar"));
    // Single-shot with a 1 ms interval: started by FirstShow, its handler runs once control is
    // back in the event loop after the window is shown.
    tmrToolbar->setSingleShot(true);
    tmrToolbar->setInterval(1);
    connect(tmrToolbar, &QTimer::timeout, this, &TfrmMain::OnToolbarTimer);
    tmrTimeout = new QTimer(this);
    tmrTimeout->setObjectName(QStringLiteral("tmrTimeout"));
    tmrTimeout->setInterval(kTimeoutTickMs);
    connect(tmrTimeout, &QTimer::timeout, this, &TfrmMain::tmrTimeoutTimer);
    // BuildTray reads the window title for the tooltip, so it runs after the title is set above.
    BuildTray();

    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    // Escape is seen before any control of this window acts on it, and every
    // key press and mouse move of the program counts as activity.
    qApp->installEventFilter(this);

    // The stored always-on-top option is applied through the same command the View menu runs.
    if (context_.options.Read(options::kAlwaysOnTop)) mnuViewTopClick();
}

TfrmMain::~TfrmMain() {
    // No focus or selection signal may reach the window while its parts go.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    tmrTimeout->stop();
    tray_->Hide();
    // A tray icon owned by the context outlives this window, while popTray is a child that goes
    // with it, so the icon's menu pointer is cleared.
    if (tray_ == context_.tray) tray_->SetMenu(nullptr);
    tvGroups->disconnect(this);
    lvPasswords->disconnect(this);
    // Nodes and rows are removed while the window is still whole, and the listed group's ID is
    // wiped rather than merely freed.
    DeleteAllGroupNodes();
    lvPasswords->clear();
    WipeAndClear(listedGroupID_);
}

void TfrmMain::BuildPanes() {
    tvGroups = new GroupTreeView;
    tvGroups->setObjectName(QStringLiteral("tvGroups"));
    tvGroups->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every selection change in the tree recomputes the enabled commands.
    connect(tvGroups, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateCommandStates(); });

    lvPasswords = new PasswordListView;
    lvPasswords->setObjectName(QStringLiteral("lvPasswords"));
    lvPasswords->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list keeps a pointer to the session's lock flag and so reads its live value; the session
    // must outlive the list.
    lvPasswords->SetFreezeFlag(&context_.session.locked);
    gridLines_ = new GridLinesDelegate(lvPasswords);
    lvPasswords->setItemDelegate(gridLines_);

    splPasswords = new QSplitter(Qt::Horizontal);
    splPasswords->setObjectName(QStringLiteral("splPasswords"));
    splPasswords->setHandleWidth(3);
    splPasswords->setOpaqueResize(true);
    splPasswords->addWidget(tvGroups);
    splPasswords->addWidget(lvPasswords);
    // Extra width goes to the list and extra height to the tree and list, so the group and comment
    // panes keep their sizes when the window is resized.
    splPasswords->setStretchFactor(0, 0);
    splPasswords->setStretchFactor(1, 1);

    reComments = new QTextEdit;
    reComments->setObjectName(QStringLiteral("reComments"));
    reComments->setReadOnly(true);
    reComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reComments->setMinimumHeight(4);
    QPalette palette = reComments->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    reComments->setPalette(palette);

    splNotes = new QSplitter(Qt::Vertical);
    splNotes->setObjectName(QStringLiteral("splNotes"));
    splNotes->setHandleWidth(3);
    // Neither pane can be dragged to nothing; the comments pane keeps its 4 pixel minimum.
    splNotes->setChildrenCollapsible(false);
    splNotes->addWidget(splPasswords);
    splNotes->addWidget(reComments);
    splNotes->setStretchFactor(0, 1);
    splNotes->setStretchFactor(1, 0);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("pnlClient"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splNotes);
    setCentralWidget(central);
    // Called while the splitters have no real size yet; SetGroupPanelWidth and
    // SetCommentPanelHeight cope with that case.
    SetGroupPanelWidth(125);
    SetCommentPanelHeight(85);
}

void TfrmMain::BuildStatusBar() {
    sbStatus = new QStatusBar;
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    sbStatus->setFixedHeight(kStatusBarHeight);
    // The panels are placed by hand: panel 1 follows the window's width and the
    // last panel may be cut off, which a layout would turn into a minimum width.
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("pnlStatusPanels"));
    panels->setMinimumSize(0, 0);
    // Panel 1's 210 is only a start, since LayOutStatusAndLock resizes it; panels 2 to 4 are
    // centred and panel 5 is 50 wide without a frame.
    statusPanels_[0] = StatusLabel(QStringLiteral("sbStatusPanel1"), 210, true, panels);
    for (int i = 1; i <= 3; ++i) {
        statusPanels_[i] = StatusLabel(QStringLiteral("sbStatusPanel%1").arg(i + 1),
                                       kCentredPanelWidth, true, panels);
        statusPanels_[i]->setAlignment(Qt::AlignCenter);
    }
    statusPanels_[4] = StatusLabel(QStringLiteral("sbStatusPanel5"), 50, false, panels);
    sbStatus->addWidget(panels, 1);
    setStatusBar(sbStatus);
}

void TfrmMain::BuildLockPanel() {
    // Floats over the central widget without a layout: hidden until locking shows it, and centred
    // by LayOutStatusAndLock.
    pnlPasswordLock = new QFrame(centralWidget());
    pnlPasswordLock->setObjectName(QStringLiteral("pnlPasswordLock"));
    pnlPasswordLock->setFrameStyle(QFrame::Box | QFrame::Plain);
    pnlPasswordLock->setAutoFillBackground(true);
    QPalette palette = pnlPasswordLock->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    pnlPasswordLock->setPalette(palette);
    pnlPasswordLock->resize(kLockPanelWidth, kLockPanelHeight);

    auto* picture = new QLabel(pnlPasswordLock);
    picture->setPixmap(ProgramIcon(QStringLiteral("lock32")).pixmap(32, 32));
    picture->setGeometry(10, 10, 32, 32);
    auto* title = new QLabel(QStringLiteral("This account has been locked."), pnlPasswordLock);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(52, 10, 228, 18);
    auto* text =
        new QLabel(QStringLiteral("To continue using Tolvane you must unlock the program first."),
                   pnlPasswordLock);
    text->setWordWrap(true);
    text->setGeometry(52, 30, 228, 36);
    auto* unlock = new QLabel(
        QStringLiteral("<a href=\"unlock\" style=\"font-weight:bold\">Click here to unlock this "
                       "account</a>"),
        pnlPasswordLock);
    unlock->setObjectName(QStringLiteral("lblUnlock"));
    unlock->setCursor(Qt::PointingHandCursor);
    unlock->setGeometry(52, 74, 228, 18);
    // The link runs the View menu's lock command, which handles unlocking.
    connect(unlock, &QLabel::linkActivated, this, &TfrmMain::mnuViewLockClick);
    pnlPasswordLock->hide();
}

QAction* TfrmMain::Action(const QString& name) const {
    // Null when no action was registered under that name.
    return actions_.value(name, nullptr);
}

QLabel* TfrmMain::StatusPanel(int index) const {
    // One-based to match the object names: index 1 gives statusPanels_[0], and anything outside 1
    // to 5 gives null.
    return index >= 1 && index <= 5 ? statusPanels_[index - 1] : nullptr;
}

bool TfrmMain::GridLines() const {
    return gridLines_->Visible();
}

void TfrmMain::SetGridLines(bool visible) {
    gridLines_->SetVisible(visible);
    // Repaints the list so the change shows at once.
    lvPasswords->viewport()->update();
}

int TfrmMain::GroupPanelWidth() const {
    // value(0) yields 0 when the splitter reports no sizes.
    return splPasswords->sizes().value(0);
}

void TfrmMain::SetGroupPanelWidth(int width) {
    // The total is the splitter's width less its handle, but at least width + 1, so the list never
    // gets zero or less. Example: width 600, handle 3, request 125 gives 597 and sizes {125, 472};
    // unsized, 126 and {125, 1}.
    const int total = qMax(splPasswords->width() - splPasswords->handleWidth(), width + 1);
    splPasswords->setSizes({width, total - width});
}

int TfrmMain::CommentPanelHeight() const {
    return splNotes->sizes().value(1);
}

void TfrmMain::SetCommentPanelHeight(int height) {
    // Same rule vertically with the comments pane second: a 400 high splitter, handle 3, height 85
    // gives 397 and sizes {312, 85}.
    const int total = qMax(splNotes->height() - splNotes->handleWidth(), height + 1);
    splNotes->setSizes({total - height, height});
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // An empty cipher name marks a session not yet started; FirstShow's first step sets the name
    // from the session lines, which keeps later shows from running it again.
    if (context_.session.cipher.SessionCipherName().empty()) FirstShow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Terminate returns early once terminated_ is set, so a close after Switch User ends nothing
    // twice; the close is accepted in every case and Closed follows the session's end.
    Terminate();
    event->accept();
    emit Closed();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayOutStatusAndLock();
}

// Panel 1 takes what panels 2 to 4 leave, less 20 pixels; the lock panel stays
// centred in the client area.
void TfrmMain::LayOutStatusAndLock() {
    // Example: a 600 wide bar gives 600 - 285 - 20 = 295 for panel 1; below 305 it clamps to 0.
    // Panels are then placed left to right by width, so panel 5 may run past the bar and be cut
    // off.
    const int first = sbStatus->contentsRect().width() - 3 * kCentredPanelWidth - 20;
    statusPanels_[0]->resize(qMax(0, first), statusPanels_[0]->height());
    int left = 0;
    for (QLabel* panel : statusPanels_) {
        panel->move(left, 0);
        left += panel->width();
    }
    const QWidget* client = centralWidget();
    // Integer halves; a client area smaller than the panel gives negative offsets and cuts the
    // panel on both sides.
    pnlPasswordLock->move((client->width() - pnlPasswordLock->width()) / 2,
                          (client->height() - pnlPasswordLock->height()) / 2);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Every event of every object in the program passes here, so activity is noted before any
    // decision about the event.
    NoteActivity(*event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Escape in the editor of a node being renamed cancels the rename.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget &&
            widget->window() == this && QApplication::activeModalWidget() == nullptr &&
            !tvGroups->IsEditing()) {
            // Returning true swallows the Escape, so the focused control never sees it.
            Minimise();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        // Locking comes first, whether or not the window then goes to the tray.
        LockOnMinimise();
        // Hiding is left until the minimise has run its course.
        if (minimiseToTray_ && tray_->Available()) {
            // A zero-delay shot runs after the current event; the state is checked again because a
            // restore or Terminate may come in between.
            QTimer::singleShot(0, this, [this] {
                if (isMinimized() && !terminated_) GoToTray();
            });
        }
    } else if (isVisible()) {
        // Restored from the taskbar: a new idle period, and no icon left
        // behind from a tray that went away meanwhile.
        if (tray_->IsShown()) tray_->Hide();
        RestartIdleDeadline();
    }
}

void TfrmMain::OnFocusChanged(QWidget* now) {
    // Focus moving into another window such as a dialog or the Find window leaves lastFocus_ as it
    // was, so commands keep following the pane focused before.
    if (!now || now->window() != this) return;
    // isAncestorOf counts child widgets, such as an item editor or a viewport, as their pane.
    if (now == tvGroups || tvGroups->isAncestorOf(now)) {
        lastFocus_ = MainFocus::Groups;
    } else if (now == lvPasswords || lvPasswords->isAncestorOf(now)) {
        lastFocus_ = MainFocus::Passwords;
    } else if (now == reComments || reComments->isAncestorOf(now)) {
        lastFocus_ = MainFocus::Comments;
    } else {
        lastFocus_ = MainFocus::Other;
    }
    UpdateCommandStates();
}

void TfrmMain::OnToolbarTimer() {
    tmrToolbar->stop();
    UpdateToolbar();
    // expiredCount_ was set by FirstShow's UpdateStatusBar before this timer started; the prompt
    // also needs the setting on and a callback present in the context.
    if (expiredCount_ > 0 && context_.settings.display_expiration_dialog &&
        context_.showExpiredPasswords) {
        context_.showExpiredPasswords();
    }
}

}  // namespace tolvane::ui
