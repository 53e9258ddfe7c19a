/*
 * Holds the widget-free logic behind changing the master password and cipher: the dialog's checks,
 * its facts, a snapshot of the session key, and AlterAccount's re-encryption. AlterAccount records
 * a position number before each stage so the error message can say where it failed; its failure
 * path uses that position and two flags to decide which steps to undo. KeptSessionKey is taken
 * before anything changes and is what puts the old password and cipher back on the session. Local
 * password copies are held by ScopedWipe guards.
 */
#include "app/session/account.h"

#include <QDateTime>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <exception>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/date_time_text.h"
#include "store/line_backup.h"
#include "store/line_rules.h"
#include "store/operation_seam.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// Routine name placed in the error message together with the failure position.
constexpr std::string_view kRoutine = "Global.AlterAccount";
constexpr std::string_view kRestoredCause =
    "There was a problem altering your account information. Since the alter may have only "
    "been partially completed, your password data has been restored to the point prior to "
    "the change.";
constexpr std::string_view kProgressMessage = "Re-encrypting data...";

// Every key whose value is encrypted, wherever it stands in the file.
constexpr std::array<std::string_view, 14> kEncryptedKeys = {
    "GroupID",    "ParentGroupID",  "GroupName",          "CreateDate", "LastUpdated",
    "PasswordID", "Description",    "Username",           "Password",   "URL",
    "Email",      "ExpirationDate", "ExpirationInterval", "Comments",
};

// Exact, case-sensitive comparison against each of the fourteen names.
bool IsEncryptedKey(std::string_view name) {
    for (std::string_view key : kEncryptedKeys) {
        if (name == key) return true;
    }
    return false;
}

// The line with its value moved from the session key to the second key.
std::string Reencrypted(FieldCipher& cipher, std::string_view line, std::string_view cipherName) {
    // Decrypts with the session key and encrypts again through the second key slot under
    // cipherName; the line's name is kept, and the plain text is guarded by wipePlain even when
    // the encryption throws.
    std::string plain = cipher.DecryptField(ValueOfLine(line));
    ScopedWipe wipePlain(plain);
    std::string result(NameOfLine(line));
    result += '=';
    result += cipher.EncryptFieldSecond(plain, cipherName);
    return result;
}

// Runs a clean-up step of the failure path; a second failure there must not
// hide the first one.
template <typename Step>
void Quietly(Step step) {
    // Every exception is swallowed, so the failure being reported stays the first one.
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

AccountCheck CheckAccountChange(const Session& session, std::string_view oldBox,
                                std::string_view newBox, std::string_view verifyBox) {
    // All three boxes are trimmed first, so leading and trailing blanks or control characters
    // never count as part of a password.
    std::string oldPassword = TrimBlanks(oldBox);
    std::string newPassword = TrimBlanks(newBox);
    std::string verify = TrimBlanks(verifyBox);
    ScopedWipe wipeOld(oldPassword);
    ScopedWipe wipeNew(newPassword);
    ScopedWipe wipeVerify(verify);
    // The checks run in a fixed order: old password, then an empty new one, then the verification,
    // and the first failing check decides the message and focus.
    if (oldPassword != session.masterPassword) {
        return {"The old password you entered is incorrect.", AccountFocus::OldPassword};
    }
    if (newPassword.empty()) return {"You must enter a password.", AccountFocus::NewPassword};
    if (newPassword != verify) {
        return {"The password and verify password do not match", AccountFocus::Verify};
    }
    return {};
}

std::string DatabaseSizeText(std::int64_t bytes) {
    // Rounds to hundredths of a kilobyte: 1536 bytes give 150 hundredths, so "1" plus ".50", whose
    // trailing zero is dropped, giving "1.5 KB"; 512 bytes give ".5 KB"; 1034 bytes give 101, so
    // "1.01 KB"; 0 bytes give "0 KB".
    const long long hundredths = std::llround(static_cast<double>(bytes) / 1024.0 * 100.0);
    const long long whole = hundredths / 100;
    int fraction = static_cast<int>(hundredths % 100);
    std::string text = whole > 0 ? std::to_string(whole) : std::string();
    if (fraction > 0) {
        std::string digits = {static_cast<char>('0' + fraction / 10),
                              static_cast<char>('0' + fraction % 10)};
        if (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    if (text.empty()) text = "0";
    return text + " KB";
}

AccountFacts DescribeAccount(const Session& session) {
    const QFileInfo file(session.dataFilePath);
    // The last write is shown in local time.
    const QDateTime written = file.lastModified().toLocalTime();
    const DateTimeParts moment{written.date().year(),   written.date().month(),
                               written.date().day(),    written.time().hour(),
                               written.time().minute(), written.time().second(),
                               written.time().msec()};
    return {session.cipher.SessionCipherName(), std::to_string(session.records.TotalGroups()),
            std::to_string(session.records.TotalPasswords()), DatabaseSizeText(file.size()),
            DateTimeText(moment)};
}

// Copies are taken at construction, before any change to the session.
KeptSessionKey::KeptSessionKey(const Session& session)
    : password_(session.masterPassword), cipherName_(session.cipher.SessionCipherName()) {}

KeptSessionKey::~KeptSessionKey() {
    WipeAndClear(password_);
}

void KeptSessionKey::Restore(Session& session) const {
    // The slot may hold an engine of the other cipher by now; it goes first.
    session.cipher.ClearSessionKey();
    // The current password is overwritten before the kept one replaces it.
    WipeAndClear(session.masterPassword);
    session.masterPassword = password_;
    session.cipher.SetSessionCipherName(cipherName_);
    session.cipher.SetSessionKey(cipherName_, password_);
}

bool AlterAccount(Session& session, std::string_view newPassword, std::string_view newCipherName,
                  bool restoreAndReport, const OperationSeams& seams, std::string* failureText) {
    // Own copies: the caller may pass texts that this routine overwrites.
    std::string password(newPassword);
    // Guards the copy; the other local texts here hold no password.
    ScopedWipe wipePassword(password);
    const std::string cipherName(newCipherName);
    // Snapshot of the password and cipher name before any step, used when the failure path
    // restores the session.
    const KeptSessionKey before(session);
    LineBackup backup;
    // These flags tell the failure path whether the progress display must be closed and whether
    // the session key had already been switched.
    bool progressOpen = false;
    bool sessionSwitched = false;
    int position = 0;
    std::string failedWith;
    try {
        position = 1;
        // All lines are backed up before any of them changes.
        backup.Take(session.lines);

        position = 2;
        // An unknown name would encrypt every value to an empty text.
        if (cipherName != kDiamond2 && cipherName != kBlowfish) {
            throw TolvaneError("'" + cipherName + "' is not a known encryption type");
        }
        // The new key goes into the second slot while the session key still decrypts the old
        // values.
        session.cipher.SetSecondKey(cipherName, password);

        position = 3;
        // Sized to the line count; the loop below advances it once for every line.
        ProgressSteps steps(seams.progress, session.lines.Count());

        position = 4;
        seams.progress.Open(kProgressMessage);
        progressOpen = true;

        position = 5;
        session.lines.SetValue(kEncryptionKey, cipherName);
        const std::string digest = MasterPasswordDigest(password);

        position = 6;
        session.lines.SetValue(kMasterPasswordKey, digest);

        position = 7;
        // Count is read again on every pass; Replace keeps the number of lines unchanged, and
        // lines whose names are not in the list stay as they are.
        for (int i = 0; i < session.lines.Count(); ++i) {
            const std::string& line = session.lines.Line(i);
            if (IsEncryptedKey(NameOfLine(line))) {
                session.lines.Replace(i, Reencrypted(session.cipher, line, cipherName));
            }
            steps.Advance();
        }

        position = 8;
        // Cleared before Close, so a Close that throws is not attempted a second time on the
        // failure path.
        progressOpen = false;
        seams.progress.Close();

        position = 9;
        // Saved while the session still holds its old key, so a failed save needs no key switch
        // undone.
        session.records.SaveDataFile();

        position = 10;
        session.cipher.ClearSecondKey(cipherName);

        // Positions 11 and 12 wipe and release the backup. It is kept until the
        // views show the new data instead, so that a failure at 13 to 17 can
        // still put the old lines back together with the old key.

        position = 13;
        // Set before the session key is cleared, so any failure from here on restores the kept
        // password and key.
        sessionSwitched = true;
        session.cipher.ClearSessionKey();

        position = 14;
        WipeAndClear(session.masterPassword);
        session.masterPassword = password;
        session.cipher.SetSessionCipherName(cipherName);

        position = 15;
        session.cipher.SetSessionKey(cipherName, session.masterPassword);

        position = 16;
        seams.views.RebuildGroupsAndPasswords();

        position = 17;
        seams.views.UpdateStatusBar();
        session.dataChanged = true;
        backup.Discard();
        // false means success.
        return false;
    } catch (const std::exception& error) {
        failedWith = error.what();
    } catch (...) {
        failedWith = "Unknown error";
    }
    std::string restoreFailure;
    // The session gets back the key it had, whatever happened afterwards.
    if (sessionSwitched) Quietly([&] { before.Restore(session); });
    if (restoreAndReport) {
        // Restore returns a failure text, which the error message appends after the cause.
        restoreFailure = backup.Restore(session.lines, session.records);
        Quietly([&] { seams.views.RebuildGroupsAndPasswords(); });
    }
    backup.Discard();
    // From position 2 onward the second key may already have been set.
    if (position > 1) Quietly([&] { session.cipher.ClearSecondKey(cipherName); });
    if (restoreAndReport) {
        seams.messages.ShowError(
            kErrorTitle,
            FormatErrorMessage(failedWith,
                               std::string(kRestoredCause) + RestoreFailureNote(restoreFailure),
                               kRoutine, position));
    }
    if (progressOpen) Quietly([&] { seams.progress.Close(); });
    // failureText receives the same text used in the error message.
    if (failureText != nullptr) *failureText = failedWith;
    return true;
}

}  // namespace tolvane
