/*
 * Creates a new user's data file. CreateNewUser trims and checks the user name and the two
 * password boxes, builds the path from the chosen folder, then hands over to CreateNewUserFile.
 * CreateNewUserFile refuses an existing file, puts the password and cipher into the session so
 * BuildNewUserFile can write the digest and the encrypted group fields, and saves a separate
 * LineStore. On every path after the existence check it clears the session's key, cipher name and
 * master password. Box-check failures carry the error title and a focus; caught exceptions carry
 * the title "Tolvane" and the exception text.
 */
#include "app/session/new_user.h"

#include <QFileInfo>
#include <exception>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/date_time_text.h"
#include "store/line_store.h"

namespace tolvane {
namespace {

// success stays false from the default, so every result built here is a failure.
NewUserResult CheckFailure(const QString& message, NewUserFocus focus) {
    NewUserResult result;
    result.title = QString::fromUtf8(kErrorTitle.data(), static_cast<int>(kErrorTitle.size()));
    result.message = message;
    result.focus = focus;
    return result;
}

// Joins as "name=value"; an empty value still keeps the "=", as in "ParentGroupID=".
std::string Line(std::string_view name, std::string_view value) {
    std::string line(name);
    line += '=';
    line += value;
    return line;
}

}  // namespace

// The header counts one group and no passwords, which matches the single group written below;
// EncryptField uses whatever key the session's cipher holds.
std::vector<std::string> BuildNewUserFile(Session& session, std::string_view cipherName) {
    FieldCipher& cipher = session.cipher;
    std::vector<std::string> lines = {
        std::string(kGeneralSection),
        Line(kFileFormatVersionKey, kCurrentFormatVersion),
        Line(kEncryptionKey, cipherName),
        Line(kMasterPasswordKey, MasterPasswordDigest(session.masterPassword)),
        Line(kTotalGroupsKey, "1"),
        Line(kTotalPasswordsKey, "0"),
        Line(kLastGroupKey, "0"),
        "",
        std::string(kGroups),
        std::string(kBeginGroup),
    };
    // Each stamp is taken anew, so the three may differ by a second.
    lines.push_back(Line("GroupID", session.records.NewIdentifier()));
    // The empty parent identifier is what makes the group top-level.
    lines.push_back(Line("ParentGroupID", ""));
    lines.push_back(Line("GroupName", cipher.EncryptField("My Passwords")));
    lines.push_back(
        Line("CreateDate", cipher.EncryptField(DateTimeText(session.clock.NowLocal()))));
    lines.push_back(
        Line("LastUpdated", cipher.EncryptField(DateTimeText(session.clock.NowLocal()))));
    // The empty view becomes the blank line between the groups and passwords sections.
    for (std::string_view fixed :
         {kEndGroup, kEndGroups, std::string_view(), kPasswords, kEndPasswords}) {
        lines.emplace_back(fixed);
    }
    return lines;
}

NewUserResult CreateNewUser(Session& session, const NewUserInput& input) {
    const std::string trimmedName = TrimBlanks(input.userNameAsTyped);
    if (trimmedName.empty()) {
        return CheckFailure("You must enter a username.", NewUserFocus::UserName);
    }
    if (!IsValidFileName(trimmedName)) {
        return CheckFailure(
            "The username may not contain any of the following characters:\r\\/:*?<>|\"",
            NewUserFocus::UserName);
    }
    std::string password = TrimBlanks(input.passwordBoxText);
    std::string verify = TrimBlanks(input.verifyBoxText);
    const bool empty = password.empty();
    // The comparison is taken before verify is wiped, so verify is gone on every path from here
    // on.
    const bool matching = password == verify;
    WipeAndClear(verify);
    if (empty) return CheckFailure("You must enter a password.", NewUserFocus::Password);
    if (!matching) {
        WipeAndClear(password);
        return CheckFailure("The password and verify password do not match", NewUserFocus::Verify);
    }

    QString path;
    try {
        // DataFileFolder can throw for the documents folder; the password is wiped before the
        // error result returns.
        path = DataFilePath(DataFileFolder(session, input.choice, input.alternatePath),
                            input.userNameAsTyped);
    } catch (const std::exception& error) {
        WipeAndClear(password);
        NewUserResult failed;
        failed.title = "Tolvane";
        failed.message = QString::fromUtf8(error.what());
        return failed;
    }
    // Any cipher name other than Diamond2 becomes Blowfish; for example, an empty name gives
    // Blowfish.
    return CreateNewUserFile(session, path, input.userNameAsTyped, std::move(password),
                             input.cipherName == kDiamond2 ? kDiamond2 : kBlowfish);
}

NewUserResult CreateNewUserFile(Session& session, const QString& path,
                                std::string_view userNameAsTyped, std::string trimmedPassword,
                                std::string_view cipherName) {
    // An existing file is never overwritten; its path is still returned so the caller can show it.
    if (QFileInfo::exists(path)) {
        WipeAndClear(trimmedPassword);
        NewUserResult exists = CheckFailure(
            "A password file already exists with the username '" +
                Cp1252ToQString(userNameAsTyped) + "' in " + path +
                ". Please select a different username or change the data file path to a "
                "different folder.",
            NewUserFocus::None);
        exists.path = path;
        return exists;
    }
    NewUserResult result;
    result.path = path;
    try {
        // The previous master password is wiped before it is replaced, so no copy is left behind.
        WipeAndClear(session.masterPassword);
        session.masterPassword = std::move(trimmedPassword);
        session.cipher.SetSessionCipherName(cipherName);
        session.cipher.SetSessionKey(cipherName, session.masterPassword);

        // A line list of its own: the session's LineStore is not touched.
        LineStore newFile;
        // Needs the key set just above: the digest and the group fields are computed from it.
        newFile.SetLines(BuildNewUserFile(session, cipherName));
        newFile.SaveDataFile(path);
        result.success = true;
    } catch (const std::exception& error) {
        result.title = "Tolvane";
        result.message = QString::fromUtf8(error.what());
    }
    // The catch does not return, so this cleanup runs after both success and failure.
    session.cipher.ClearSessionKey();
    session.cipher.ClearSessionCipherName();
    WipeAndClear(session.masterPassword);
    WipeAndClear(trimmedPassword);
    return result;
}

}  // namespace tolvane
