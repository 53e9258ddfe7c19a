#include "ui/clipboard_wipe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/secure_wipe_qt.h"

namespace tolvane::ui {

namespace {

// The text this program put on the clipboard, shared with the clipboard's own
// copy; empty when the clipboard holds another program's data. Those come as
// subclasses of QMimeData that fetch on demand, which could block.
QString OwnText(QClipboard& clipboard) {
    const QMimeData* data = clipboard.mimeData();
    if (!data || data->metaObject() != &QMimeData::staticMetaObject || !data->hasText()) {
        return {};
    }
    return data->text();
}

// Runs the change, then wipes the text it made the clipboard let go of.
template <typename Change>
void ChangeWiping(Change change) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    QString previous = OwnText(clipboard);
    change(clipboard);
    WipeAndClear(previous);
}

}  // namespace

void ClearSystemClipboard() {
    ChangeWiping([](QClipboard& clipboard) { clipboard.clear(); });
}

void SetSystemClipboardText(const QString& text) {
    ChangeWiping([&text](QClipboard& clipboard) { clipboard.setText(text); });
}

}  // namespace tolvane::ui
