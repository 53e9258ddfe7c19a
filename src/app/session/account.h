#pragma once
// Changing the signed-on user's master password and cipher, free of widgets:
// the checks of the Account Properties dialog's Update button, the facts it
// shows, and AlterAccount, the re-encryption of every value of the data file
// under a new key, which the import's Replace mode uses too.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

class Session;
struct OperationSeams;

// The box the dialog focuses after a refused change.
enum class AccountFocus { None, OldPassword, NewPassword, Verify };

struct AccountCheck {
    std::string message;  // empty when the change may go ahead
    AccountFocus focus = AccountFocus::None;
};

// The Update button's checks on the three password boxes (texts as typed, in
// Windows-1252): the old password must be the session's, the new one must not
// be empty and must match the verification.
AccountCheck CheckAccountChange(const Session& session, std::string_view oldBox,
                                std::string_view newBox, std::string_view verifyBox);

// The "Database Size:" text for a file of this many bytes: kilobytes with at
// most two decimals and no digit before the separator below 1 KB (".5 KB").
std::string DatabaseSizeText(std::int64_t bytes);

// What the dialog's "Information" section shows, as texts.
struct AccountFacts {
    std::string encryption;   // the session's cipher name
    std::string totalGroups;  // decimal
    std::string totalPasswords;
    std::string databaseSize;  // DatabaseSizeText of the data file
    std::string lastWrite;     // the data file's last write, as a date-time text
};
AccountFacts DescribeAccount(const Session& session);

// The session's master password and cipher name, kept so that a failed change
// can put them back and key the session with them again. Wiped when it goes.
class KeptSessionKey {
public:
    explicit KeptSessionKey(const Session& session);
    ~KeptSessionKey();
    KeptSessionKey(const KeptSessionKey&) = delete;
    KeptSessionKey& operator=(const KeptSessionKey&) = delete;

    const std::string& Password() const { return password_; }
    const std::string& CipherName() const { return cipherName_; }

    // Makes them the session's again and keys the session with them.
    void Restore(Session& session) const;

private:
    std::string password_;
    std::string cipherName_;
};

// Re-encrypts every encrypted value of the LineStore from the session's key to
// newPassword under newCipherName (through the second key slot), sets the
// header's "Encryption" and "MasterPassword", saves the data file and then
// makes the new password and cipher the session's. Progress goes to
// seams.progress ("Re-encrypting data..."); afterwards the views are rebuilt.
//
// Returns true when it failed. Whatever the failure, the session then holds
// the password and key it had before. With restoreAndReport the lines and the
// data file are restored as well and the error is shown through
// seams.messages; without it (the import's use) the caller restores the lines
// and reports, and failureText, when given, receives the failure's text.
bool AlterAccount(Session& session, std::string_view newPassword, std::string_view newCipherName,
                  bool restoreAndReport, const OperationSeams& seams,
                  std::string* failureText = nullptr);

}  // namespace tolvane
