/*
 * Turns a record's URL or e-mail cell, or an address typed in a comment, into the QUrl the desktop
 * opens. A cell is decrypted first when the list holds it encrypted, and blank or invalid input
 * gives an empty QUrl.
 */
#include "editing/launch_address.h"

#include "crypto/field_cipher.h"
#include "platform/cp1252.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// The cell's value in plain text, blanks trimmed.
QString PlainCell(std::string_view cell, bool showPasswords, FieldCipher& cipher) {
    // With showPasswords on, the cell already holds plain text; otherwise it is decrypted. Either
    // way the plain copy is wiped when the function returns.
    std::string plain = showPasswords ? std::string(cell) : cipher.DecryptField(cell);
    ScopedWipe wipePlain(plain);
    return Cp1252ToQString(plain).trimmed();
}

}  // namespace

QUrl AddressUrl(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return {};
    // fromUserInput supplies a scheme for bare host names; a result it cannot make valid is
    // treated like blank input.
    const QUrl url = QUrl::fromUserInput(trimmed);
    return url.isValid() ? url : QUrl();
}

QUrl LaunchUrlTarget(std::string_view urlCell, bool showPasswords, FieldCipher& cipher) {
    return AddressUrl(PlainCell(urlCell, showPasswords, cipher));
}

QUrl LaunchEmailTarget(std::string_view emailCell, bool showPasswords, FieldCipher& cipher) {
    const QString address = PlainCell(emailCell, showPasswords, cipher);
    if (address.isEmpty()) return {};
    const QUrl url(QStringLiteral("mailto:") + address, QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

}  // namespace tolvane
