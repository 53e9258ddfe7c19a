/*
 * Works out the user name, reads the master password and signs on to a data file for the commands,
 * printing errors on standard error. SignOn creates the clock before the session because the
 * session is built on a reference to it. Both stay in the returned struct, so the clock lives as
 * long as the session.
 */
#include "cli_session.h"

#include <QFileInfo>
#include <iostream>

#include "app/session/logon.h"
#include "platform/cp1252.h"
#include "secret_input.h"

namespace tolvane::cli {

std::string UserNameFor(const Args& args, const QString& file) {
    // Only the file name counts: "/tmp/alice.tv" gives "alice". A --user name replaces it as
    // given, with no ".tv" removed.
    QString name = QFileInfo(file).fileName();
    if (auto given = args.Option("--user"))
        name = QString::fromStdString(*given);
    else if (name.endsWith(".tv"))
        name.chop(3);
    auto bytes = QStringToCp1252(name);
    if (!bytes) throw UsageError("the user name holds a character Windows-1252 cannot store");
    return *bytes;
}

void PrintError(const QString& text) {
    QString printable = text;
    // CRLF and a lone CR both become LF, so each line break prints once.
    printable.replace("\r\n", "\n").replace('\r', '\n');
    std::cerr << printable.toStdString() << "\n";
}

SignedOn SignOn(const QString& file, const std::string& userName) {
    SignedOn result;
    std::string password = TrimBlanks(ReadSecretLine("Master password: "));
    // An empty or all-blank password is refused before the file is touched.
    if (password.empty()) {
        PrintError("You must enter a password.");
        result.exitCode = kExitRefused;
        return result;
    }
    result.clock = std::make_unique<SystemClock>();
    result.session = std::make_unique<Session>(*result.clock);
    const LogonResult logon = LogonToFile(*result.session, file, userName, std::move(password));
    if (!logon.success) {
        PrintError(logon.message);
        result.exitCode = logon.wrongPassword ? kExitWrongPassword : kExitRefused;
        result.session.reset();
    }
    return result;
}

}  // namespace tolvane::cli
