/*
 * Validates the typed user name and password, finds the data file from the folder choice, and
 * signs on by loading and checking that file. LogonToFile records an errorPosition before each
 * stage; FailedLogon turns that number into a cause text, a box to focus, and the clearing of
 * password, cipher name and key. A "4.00" header is verified by its encrypted user name and
 * rewritten with the password digest; later formats are checked against the digest directly. On
 * success the session keeps the master password and lines but holds neither the key nor the cipher
 * name.
 */
#include "app/session/logon.h"

#include <QDir>
#include <exception>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"

namespace tolvane {
namespace {

// The user name becomes the file name, so these characters are refused in it.
constexpr std::string_view kInvalidFileNameCharacters = "\\/:*?<>|\"";

bool IsBlankOrControl(char c) {
    // Every byte up to 0x20 counts, space, tab and newline included; Windows-1252 bytes from 0x80
    // upward stay text because of the unsigned cast.
    return static_cast<unsigned char>(c) <= ' ';
}

QString CauseForPosition(int position) {
    // Positions 0, 3, 4, 6 and 9 give no cause text.
    switch (position) {
        case 1:
            return "The username you entered is incorrect or the password data file could not "
                   "be found.";
        case 2:
        case 5:
            return "The encryption type used by the data file could not be determined. The "
                   "password data file may be corrupt.";
        case 7:
        case 8:
            return "The password you entered is invalid. Please retype the password and try "
                   "again.";
        default:
            return {};
    }
}

LogonResult ValidationFailure(const char* message, LogonFocus focus) {
    LogonResult result;
    // validationFailure tells the caller this is a simple refusal rather than an error box with a
    // position.
    result.validationFailure = true;
    result.message = message;
    result.focus = focus;
    return result;
}

// Replaces the "4.00" header's encrypted user name by the password digest once
// the typed user name has been confirmed, and saves the upgraded file.
void UpgradeLegacyHeader(Session& session, const std::string& userNameAsTyped, int& errorPosition) {
    // The stored user name is decrypted with the session key; a match against the name as typed
    // confirms the password, and the line is replaced at the same index so line order stays
    // unchanged.
    if (session.lines.IndexOfName(kMasterUsernameKey) < 0) {
        errorPosition = 5;
        throw TolvaneError("Username not in Data File");
    }
    errorPosition = 6;
    std::string decrypted = session.cipher.DecryptField(session.lines.Value(kMasterUsernameKey));
    const bool matches = decrypted == userNameAsTyped;
    WipeAndClear(decrypted);
    if (!matches) {
        errorPosition = 7;
        throw TolvaneError("Invalid Password");
    }
    session.lines.Replace(
        session.lines.IndexOfName(kMasterUsernameKey),
        std::string(kMasterPasswordKey) + "=" + MasterPasswordDigest(session.masterPassword));
    session.lines.SetValue(kFileFormatVersionKey, kCurrentFormatVersion);
    session.records.SaveDataFile();
}

// Builds the error box for a failure at errorPosition and leaves no password
// or key behind.
LogonResult FailedLogon(Session& session, const std::exception& error, int errorPosition) {
    LogonResult result;
    result.errorPosition = errorPosition;
    const QString cause = CauseForPosition(errorPosition);
    result.message = QString::fromStdString(FormatErrorMessage(
        error.what(), cause.toStdString(), "frmLogon.cmdLogonClick", errorPosition));
    // Positions 7 and 8 are wrong passwords: the password box is cleared and focused.
    result.wrongPassword = errorPosition == 7 || errorPosition == 8;
    if (errorPosition == 1) result.focus = LogonFocus::UserName;
    if (result.wrongPassword) {
        result.focus = LogonFocus::Password;
        result.clearPasswordBox = true;
    }
    // The session key is set only from position 4 onward, so earlier failures leave it alone; the
    // cipher name and password are cleared in every case.
    if (errorPosition >= 4) session.cipher.ClearSessionKey();
    session.cipher.ClearSessionCipherName();
    WipeAndClear(session.masterPassword);
    return result;
}

}  // namespace

DataFolderChoice DataFolderChoiceFromOption(int stored) {
    // 1 means Documents and 3 the program folder; any other stored number, 0 and 2 included, means
    // the alternate folder.
    if (stored == 1) return DataFolderChoice::Documents;
    if (stored == 3) return DataFolderChoice::ProgramFolder;
    return DataFolderChoice::Alternate;
}

bool IsValidFileName(std::string_view name) {
    // Empty names are refused too.
    return !name.empty() &&
           name.find_first_of(kInvalidFileNameCharacters) == std::string_view::npos;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankOrControl(text[first])) ++first;
    while (last > first && IsBlankOrControl(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

QString DataFileFolder(const Session& session, DataFolderChoice choice,
                       const QString& alternatePath) {
    switch (choice) {
        case DataFolderChoice::Documents: {
            const QString& folder = session.documentsDataFolder;
            // The documents data folder is created when missing; an empty folder is returned as it
            // is.
            if (!folder.isEmpty() && !QDir().mkpath(folder)) {
                throw TolvaneError("Unable to create directory " + folder.toStdString());
            }
            return folder;
        }
        case DataFolderChoice::ProgramFolder:
            return session.programFolder;
        case DataFolderChoice::Alternate:
            break;
    }
    QString folder = alternatePath;
    // A separator is added unless one is already there, so the file name can be appended.
    if (!folder.endsWith('/') && !folder.endsWith(QDir::separator())) folder += '/';
    return folder;
}

QString DataFilePath(const QString& folder, std::string_view userNameAsTyped) {
    // The name as typed is used, not the trimmed one, so " bob" and "bob" give different files.
    return folder + Cp1252ToQString(userNameAsTyped) + ".tv";
}

LogonResult Logon(Session& session, const LogonInput& input) {
    const std::string trimmedName = TrimBlanks(input.userNameAsTyped);
    if (trimmedName.empty()) {
        return ValidationFailure("You must enter a username.", LogonFocus::UserName);
    }
    if (!IsValidFileName(trimmedName)) {
        return ValidationFailure("The username you entered is not valid.", LogonFocus::UserName);
    }
    std::string trimmedPassword = TrimBlanks(input.passwordBoxText);
    if (trimmedPassword.empty()) {
        return ValidationFailure("You must enter a password.", LogonFocus::Password);
    }

    QString path;
    try {
        // Folder errors are reported at position 0, which carries no cause text.
        path = DataFilePath(DataFileFolder(session, input.choice, input.alternatePath),
                            input.userNameAsTyped);
    } catch (const std::exception& error) {
        WipeAndClear(trimmedPassword);
        return FailedLogon(session, error, 0);
    }
    return LogonToFile(session, path, input.userNameAsTyped, std::move(trimmedPassword));
}

LogonResult LogonToFile(Session& session, const QString& dataFilePath,
                        const std::string& userNameAsTyped, std::string trimmedPassword) {
    int errorPosition = 0;
    try {
        session.dataFilePath = dataFilePath;
        session.records.SetDataFilePath(dataFilePath);
        // The password is set on the session before loading so that keying and the digest check
        // can use it.
        WipeAndClear(session.masterPassword);
        session.masterPassword = std::move(trimmedPassword);

        errorPosition = 1;
        session.records.LoadDataFile();

        if (session.lines.IndexOfName(kEncryptionKey) < 0) {
            errorPosition = 2;
            throw TolvaneError("Encryption Type Not Found");
        }
        errorPosition = 3;
        session.cipher.SetSessionCipherName(session.lines.Value(kEncryptionKey));

        errorPosition = 4;
        session.cipher.SetSessionKey(session.cipher.SessionCipherName(), session.masterPassword);

        // Legacy files are checked through the encrypted user name, every other format through the
        // stored digest.
        if (session.lines.Value(kFileFormatVersionKey) == kLegacyFormatVersion) {
            UpgradeLegacyHeader(session, userNameAsTyped, errorPosition);
        } else if (MasterPasswordDigest(session.masterPassword) !=
                   session.lines.Value(kMasterPasswordKey)) {
            errorPosition = 8;
            throw TolvaneError("Invalid Password");
        }

        errorPosition = 9;
        // Once the password is confirmed the key and cipher name are cleared again; the session
        // keeps the password and the lines.
        session.cipher.ClearSessionKey();
        session.cipher.ClearSessionCipherName();
        session.records.ReadTotalsFromHeader();

        WipeAndClear(session.userName);
        // The old user name is wiped before the new one replaces it.
        session.userName = userNameAsTyped;
        session.dataChanged = false;
        session.locked = false;
        LogonResult result;
        result.success = true;
        return result;
    } catch (const std::exception& error) {
        WipeAndClear(trimmedPassword);
        return FailedLogon(session, error, errorPosition);
    }
}

}  // namespace tolvane
