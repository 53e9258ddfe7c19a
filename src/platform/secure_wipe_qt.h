#pragma once
// Wiping Qt's texts, beside the helpers for std::string in crypto/secure_wipe.h.
// A QString or QByteArray shares its buffer with its copies; writing through a
// shared one would first detach, that is copy the secret, and leave the
// original for the other holders. So only a buffer this text alone holds is
// overwritten: its whole allocation, since a text that shrank keeps old
// characters beyond its end.

#include <QByteArray>
#include <QString>

#include "crypto/secure_wipe.h"

namespace tolvane {

// Overwrites the text's buffer with '0' characters and releases it, when this
// text is its only holder; returns false, changing nothing, when the buffer is
// shared. Empty and literal texts have nothing of their own to wipe.
bool WipeAndClear(QString& text);
bool WipeAndClear(QByteArray& bytes);

}  // namespace tolvane
