#include "ui/session_windows.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace tolvane::ui {

namespace {

// Choosers opened by the export, import and options windows, by title; they
// go first so that the windows that opened them can close.
const QStringList kChooserTitles = {
    QStringLiteral("Import Passwords"),
    QStringLiteral("Export Passwords"),
    QStringLiteral("Browse for Folder"),
    QStringLiteral("Font"),
    QStringLiteral("Color"),
};

// The dialogs, by object name, in the order they are closed. The expired
// passwords dialog shows and renews passwords too, so it goes with them.
const QStringList kDialogNames = {
    QStringLiteral("frmAbout"),          QStringLiteral("frmAccount"),
    QStringLiteral("frmExport"),         QStringLiteral("frmImport"),
    QStringLiteral("frmMigrate"),        QStringLiteral("frmModifyGroup"),
    QStringLiteral("frmModifyPassword"), QStringLiteral("frmNewGroup"),
    QStringLiteral("frmNewPassword"),    QStringLiteral("frmOptions"),
    QStringLiteral("frmExpire"),
};

// The first visible top-level window that matches.
template <typename Match>
QWidget* OpenWindow(Match matches) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && matches(*window)) return window;
    }
    return nullptr;
}

QWidget* TitledWindow(const QString& title) {
    return OpenWindow([&title](const QWidget& w) { return w.windowTitle() == title; });
}

}  // namespace

bool LongOperationRunning() {
    return OpenWindow(
        [](const QWidget& w) { return w.objectName() == QLatin1String("frmProgress"); });
}

bool PasswordEditorOpen() {
    return TitledWindow(QStringLiteral("New Password")) ||
           TitledWindow(QStringLiteral("Modify Password"));
}

void CloseSessionWindows() {
    for (const QString& title : kChooserTitles) {
        // The export and import windows carry these titles too; only their
        // choosers are meant here.
        QWidget* chooser = OpenWindow([&title](const QWidget& w) {
            return w.windowTitle() == title && !kDialogNames.contains(w.objectName());
        });
        if (chooser) chooser->close();
    }
    for (const QString& name : kDialogNames) {
        if (QWidget* dialog =
                OpenWindow([&name](const QWidget& w) { return w.objectName() == name; })) {
            dialog->close();
        }
    }
}

}  // namespace tolvane::ui
