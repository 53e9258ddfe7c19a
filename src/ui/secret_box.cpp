#include "ui/secret_box.h"

#include <QLineEdit>
#include <QString>

#include "crypto/secure_wipe.h"

namespace tolvane::ui {

void ClearSecretBox(QLineEdit& box) {
    QString text = box.text();
    // Once the box lets go of its text, this copy is the buffer's only owner,
    // so data() does not detach and the wipe reaches the typed characters.
    box.clear();
    if (text.isEmpty()) return;
    SecureZero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
}

}  // namespace tolvane::ui
