#pragma once
// The wipe helper of crypto/secure_wipe.h for Qt's texts. Qt shares text
// buffers between copies: a buffer that another copy still holds cannot be
// overwritten without destroying that copy's value (and writing to it would
// only make a fresh copy first), so only a buffer the text alone holds is
// overwritten; a shared one is left to its last holder.

class QByteArray;
class QString;

namespace tolvane {

// Overwrites the text with '0' characters of its own length when it alone
// holds its buffer; returns whether it did.
bool WipeText(QString& text);
bool WipeText(QByteArray& bytes);

// WipeText, then empties the text and gives its buffer back.
void WipeAndClear(QString& text);
void WipeAndClear(QByteArray& bytes);

}  // namespace tolvane
