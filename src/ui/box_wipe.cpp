#include "ui/box_wipe.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>

#include "platform/secure_wipe_qt.h"

namespace tolvane::ui {

bool WipeBox(QLineEdit& box) {
    // Both buffers are shared with the box until it lets go of them; then
    // these copies are their only holders and can be overwritten in place.
    QString text = box.text();
    QString shown = box.displayText();
    {
        // Nobody listening should take the emptied box for an edit.
        const QSignalBlocker quiet(box);
        box.setText(QString());
    }
    const bool wiped = WipeText(text);
    WipeAndClear(text);
    WipeAndClear(shown);
    return wiped;
}

void WipeBoxes(QWidget& window) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) WipeBox(*box);
}

}  // namespace tolvane::ui
