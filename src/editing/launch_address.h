#pragma once
// What the desktop's "open" action receives for a password's web or e-mail
// address ("Launch URL", "Launch E-Mail") and for a web link in its comments.
// An empty QUrl means there is nothing to open.

#include <QString>
#include <QUrl>
#include <string_view>

namespace tolvane {

class FieldCipher;

// An address as typed into a record or a comment, blanks trimmed: full
// addresses stay as they are, a bare "www.example.org" becomes a web address
// and "ftp.example.org" an FTP one, as a browser's address bar reads them.
QUrl AddressUrl(const QString& address);

// The "Internet URL" or "E-Mail" cell of the first selected row, as the list
// shows it: with showPasswords off it holds the encrypted value, which is
// decrypted first. The e-mail address gets "mailto:" in front. A blank
// address gives an empty QUrl.
QUrl LaunchUrlTarget(std::string_view urlCell, bool showPasswords, FieldCipher& cipher);
QUrl LaunchEmailTarget(std::string_view emailCell, bool showPasswords, FieldCipher& cipher);

}  // namespace tolvane
