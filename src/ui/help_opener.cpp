#include "ui/help_opener.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/help_viewer.h"
#include "ui/message_boxes.h"

namespace tolvane::ui {

void HelpViewerOpener::OpenHelp(QWidget* owner, int context) {
    const QString path = programFolder_ + QString::fromLatin1(kHelpFileName);
    std::optional<HelpFile> help = HelpFile::Load(path);
    if (!help) {
        boxes_.Error(owner, QStringLiteral("Tolvane"),
                     QStringLiteral("The help file \"%1\" could not be opened.").arg(path));
        return;
    }
    HelpViewer* viewer =
        owner ? owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer) viewer = new HelpViewer(std::move(*help), owner);
    viewer->ShowContext(context);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

HelpKey::HelpKey(QWidget* window, HelpOpener& help, int context)
    : QObject(window), window_(window), help_(help), context_(context) {
    // Key events go to the focused control, so the filter watches the whole
    // application and keeps those meant for a control of this window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Shortcut overrides come first, so that no shortcut acts on F1 either.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window_) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) help_.OpenHelp(window_, context_);
    return true;
}

}  // namespace tolvane::ui
