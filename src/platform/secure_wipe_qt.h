#pragma once
// Wiping Qt's texts, beside the helpers for std::string in crypto/secure_wipe.h.
// A QString or QByteArray shares its buffer with its copies; writing through a
// shared one would first detach, that is copy the secret, and destroy nothing
// of the original the other holders keep. So only a buffer this text alone
// holds is overwritten: its whole allocation, since a text that shrank keeps
// old characters beyond its end.

#include <QByteArray>
#include <QString>

#include "crypto/secure_wipe.h"  // the same helpers for std::string

namespace tolvane {

// Overwrites the text's own buffer with '0' characters (the text keeps its
// length and reads as zeros); returns false, changing nothing, when the buffer
// is shared or static (a literal), and for empty texts.
bool WipeText(QString& text);
bool WipeText(QByteArray& bytes);

// Wipes the text's own buffer as WipeText does and then empties the text in
// every case, giving its buffer (or its share of one) back. Returns false when
// a shared buffer was only released, not wiped: its last holder must wipe it.
bool WipeAndClear(QString& text);
bool WipeAndClear(QByteArray& bytes);

}  // namespace tolvane
