#include "ui/secret_box.h"

#include <QLineEdit>
#include <QString>

#include "crypto/secure_wipe.h"

namespace tolvane::ui {

bool WipeBoxText(QLineEdit& box) {
    QString text = box.text();
    // Setting a new text drops the box's reference (and its undo history), so
    // the taken copy is then the buffer's only holder.
    box.setText(QString());
    if (text.isEmpty() || !text.isDetached()) return false;
    SecureZero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    return true;
}

}  // namespace tolvane::ui
