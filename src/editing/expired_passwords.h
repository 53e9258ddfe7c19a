#pragma once
// The "Expired Passwords" dialog's work on the records: listing every expired
// password, reading the one selected, and renewing it with a new password
// and a new expiration date of today plus its interval.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class Session;

struct ExpiredPassword {
    std::string storedPasswordID;
    std::string description;  // decrypted: the dialog's list line

    ExpiredPassword() = default;
    ExpiredPassword(ExpiredPassword&&) = default;
    ExpiredPassword& operator=(ExpiredPassword&&) = default;
    ~ExpiredPassword();  // wipes both texts
};

// Every password whose expiration date is today or past, sorted by
// description as the dialog's list shows them (ASCII letters without regard
// to case; equal descriptions in data-file order). Throws TolvaneError when a
// block is broken or an expiration date is not a valid date text.
std::vector<ExpiredPassword> ListExpiredPasswords(Session& session);

// What the dialog shows for the selected password.
struct ExpiredPasswordDetails {
    std::string groupName;    // decrypted; empty when the group is missing
    std::string oldPassword;  // decrypted, shown in clear whatever the display flags

    ExpiredPasswordDetails() = default;
    ExpiredPasswordDetails(ExpiredPasswordDetails&&) = default;
    ~ExpiredPasswordDetails();  // wipes both texts
};

// Throws TolvaneError("Data File Error") when the password cannot be read.
ExpiredPasswordDetails ReadExpiredPasswordDetails(Session& session,
                                                  std::string_view storedPasswordID);

// Saves newPassword (trimmed; an empty one is accepted) as the password's
// Password, today plus its ExpirationInterval days as its ExpirationDate and
// now as LastUpdated, writes the data file and sets dataChanged.
// Throws TolvaneError, before anything is written, when the password cannot
// be read ("Data File Error"), when its interval is not a whole number
// ("'x' is not a valid integer value") or when the new date would not be a
// valid date text.
void RenewExpiredPassword(Session& session, std::string_view storedPasswordID,
                          std::string_view newPassword);

}  // namespace tolvane
