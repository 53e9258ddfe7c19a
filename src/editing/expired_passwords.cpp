/*
 * Serves the expired-passwords dialog from the session's records. The list pass reads every
 * password block at once and keeps the ID and decrypted description of each expired one. The
 * details and renew calls work through the RecordStore's single password buffer, so each reads its
 * record into it first. Decrypted texts are wiped when their holders go away.
 */
#include "editing/expired_passwords.h"

#include <QDate>
#include <algorithm>
#include <cstdint>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "editing/stored_now.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/date_time_text.h"
#include "store/expiry.h"
#include "store/group_tree.h"
#include "store/header_counter.h"
#include "store/record_walk.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// Today plus interval days as a date text; the date must fit the four-digit
// year of the text, or the file would hold a date no one can read back.
std::string RenewedDateText(const Session& session, std::string_view intervalText) {
    // An interval that is not a whole number throws here, before any field of the record is
    // changed.
    const std::int32_t interval = ParseCounter(intervalText);
    const DateTimeParts now = session.clock.NowLocal();
    const QDate date = QDate(now.year, now.month, now.day).addDays(interval);
    // addDays can give an invalid date. The year test rejects a text that needs five digits, such
    // as 9999-12-31 plus 1 day.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        throw TolvaneError("Today plus " + std::to_string(interval) + " days is not a valid date");
    }
    return DateText(date);
}

}  // namespace

ExpiredPassword::~ExpiredPassword() {
    WipeAndClear(storedPasswordID);
    WipeAndClear(description);
}

ExpiredPasswordDetails::~ExpiredPasswordDetails() {
    WipeAndClear(groupName);
    WipeAndClear(oldPassword);
}

std::vector<ExpiredPassword> ListExpiredPasswords(Session& session) {
    std::vector<PasswordBuffer> records = ReadAllPasswords(session.lines);
    std::vector<ExpiredPassword> expired;
    try {
        for (const PasswordBuffer& record : records) {
            std::string date = session.cipher.DecryptField(record.ExpirationDate);
            ScopedWipe wipeDate(date);
            if (!IsExpired(date, session.clock)) continue;
            ExpiredPassword& line = expired.emplace_back();
            line.storedPasswordID = record.PasswordID;
            line.description = session.cipher.DecryptField(record.Description);
        }
    } catch (...) {
        // The read blocks are wiped on failure too, then the error reaches the caller, so no
        // partial list is returned.
        for (PasswordBuffer& record : records) record.WipeAndClear();
        throw;
    }
    for (PasswordBuffer& record : records) record.WipeAndClear();
    // The sort is stable, so equal descriptions keep the data-file order in which the blocks were
    // read.
    std::stable_sort(expired.begin(), expired.end(),
                     [](const ExpiredPassword& a, const ExpiredPassword& b) {
                         return GroupCaptionLess(a.description, b.description);
                     });
    return expired;
}

ExpiredPasswordDetails ReadExpiredPasswordDetails(Session& session,
                                                  std::string_view storedPasswordID) {
    RecordStore& records = session.records;
    if (records.ReadPassword(storedPasswordID)) RaiseDataFileError();
    ExpiredPasswordDetails details;
    details.oldPassword = session.cipher.DecryptField(records.Password().Password);
    // Unlike the password read, a group that cannot be read leaves groupName empty instead of
    // failing.
    if (!records.ReadGroup(records.Password().GroupID)) {
        details.groupName = session.cipher.DecryptField(records.Group().GroupName);
    }
    return details;
}

void RenewExpiredPassword(Session& session, std::string_view storedPasswordID,
                          std::string_view newPassword) {
    RecordStore& records = session.records;
    if (records.ReadPassword(storedPasswordID)) RaiseDataFileError();
    PasswordBuffer& buffer = records.Password();

    std::string interval = session.cipher.DecryptField(buffer.ExpirationInterval);
    ScopedWipe wipeInterval(interval);
    // All three values are prepared before the buffer is touched, so a bad interval or date throws
    // with the record unchanged.
    std::string date = RenewedDateText(session, interval);
    ScopedWipe wipeDate(date);
    std::string password = TrimBlanks(newPassword);
    ScopedWipe wipePassword(password);

    WipeText(buffer.Password);
    buffer.Password = session.cipher.EncryptField(password);
    WipeText(buffer.ExpirationDate);
    buffer.ExpirationDate = session.cipher.EncryptField(date);
    WipeText(buffer.LastUpdated);
    buffer.LastUpdated = StoredNow(session);
    if (records.UpdatePassword(storedPasswordID)) RaiseDataFileError();
    // dataChanged is set before the save, so a save that throws still leaves the change flagged.
    session.dataChanged = true;
    records.SaveDataFile();
}

}  // namespace tolvane
