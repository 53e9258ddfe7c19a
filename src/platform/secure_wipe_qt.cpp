#include "platform/secure_wipe_qt.h"

#include <QByteArray>
#include <QString>

#include "crypto/secure_wipe.h"

namespace tolvane {

// isDetached() is false for shared and for static (literal) buffers alike;
// data() on either would copy the buffer before writing.
bool WipeText(QString& text) {
    if (!text.isDetached()) return false;
    WipeCharacters(reinterpret_cast<char16_t*>(text.data()), std::size_t(text.size()));
    return true;
}

bool WipeText(QByteArray& bytes) {
    if (!bytes.isDetached()) return false;
    WipeCharacters(bytes.data(), std::size_t(bytes.size()));
    return true;
}

void WipeAndClear(QString& text) {
    WipeText(text);
    text = QString();
}

void WipeAndClear(QByteArray& bytes) {
    WipeText(bytes);
    bytes = QByteArray();
}

}  // namespace tolvane
