/*
 * Moves the passwords of one version 3.0 account into the current store inside an ImportRun, so
 * any failure rolls back the lines and the data file. The old values come from LegacyAccounts as
 * Windows-1252 bytes, are decrypted with Diamond2 keyed from the entered password in the second
 * slot, and are encrypted again with the session key field by field. The password counts as right
 * when the decrypted MainPassword equals the user name's bytes. Entry i is read from the values
 * whose names end in i, for i from 1 up to the account's TotalPasswords count.
 */
#include "exchange/migrate.h"

#include <optional>
#include <string>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "exchange/import_run.h"
#include "exchange/legacy_accounts.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/date_time_text.h"
#include "store/header_counter.h"
#include "store/operation_seam.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// A stored value as the bytes it was written with. The old values are
// Windows-1252 text; one that is not cannot have come from version 3.0.
std::string StoredBytes(const LegacyAccounts& accounts, const QString& user, const QString& name) {
    // A value holding a character outside Windows-1252 throws, which rolls the migration back.
    std::optional<std::string> bytes = QStringToCp1252(accounts.Value(user, name));
    if (!bytes) throw TolvaneError("The value " + name.toStdString() + " cannot be read");
    return std::move(*bytes);
}

// A missing count, or one that is not a number, counts as none.
int StoredCount(const LegacyAccounts& accounts, const QString& user) {
    // Only TolvaneError is caught here; any other exception passes on to Guard.
    try {
        return ParseCounter(StoredBytes(accounts, user, QStringLiteral("TotalPasswords")));
    } catch (const TolvaneError&) {
        return 0;
    }
}

}  // namespace

std::string_view MigrationResultMessage(MigrationResult result) {
    switch (result) {
        case MigrationResult::WrongPassword:
            return "The password you entered is incorrect.";
        case MigrationResult::NoPasswords:
            return "The account you are migrating contains no passwords to import.";
        case MigrationResult::Migrated:
        // Both fall through to the empty result, so the dialog shows no text for them.
        case MigrationResult::FailedAndRestored:
            break;
    }
    return {};
}

MigrationResult MigratePasswords(Session& session, const LegacyAccounts& accounts,
                                 const QString& user, std::string_view password,
                                 std::string_view groupName, std::string_view selectedGroupID,
                                 const OperationSeams& seams) {
    ImportRun run(session, seams, "Global.MigratePasswords");
    return run.Guard(MigrationResult::FailedAndRestored, [&]() -> MigrationResult {
        RecordStore& records = session.records;
        FieldCipher& cipher = session.cipher;
        // Reads the stored bytes, decrypts them with the second slot's Diamond2 key and wipes the
        // stored copy; the caller must wipe the plain text it gets back.
        const auto decrypted = [&](const QString& name) {
            std::string stored = StoredBytes(accounts, user, name);
            ScopedWipe wipeStored(stored);
            return cipher.DecryptFieldSecond(stored, kDiamond2);
        };

        run.position = 1;
        run.TakeBackup();
        // Keyed before any value is read, since every old value, MainPassword included, is
        // decrypted with it.
        run.SetSecondKey(kDiamond2, password);

        run.position = 2;
        std::string mainPassword = decrypted(QStringLiteral("MainPassword"));
        const std::optional<std::string> userBytes = QStringToCp1252(user);
        // A user name that cannot be written as Windows-1252 can never match, so it reads as a
        // wrong password.
        const bool rightPassword = userBytes && mainPassword == *userBytes;
        WipeAndClear(mainPassword);
        if (!rightPassword) {
            // An early return is no failure, so nothing is rolled back; no record has been added
            // yet.
            run.ClearSecondKey();
            return MigrationResult::WrongPassword;
        }

        run.position = 3;
        const int count = StoredCount(accounts, user);
        if (count < 1) {
            run.ClearSecondKey();
            return MigrationResult::NoPasswords;
        }

        run.position = 4;
        records.ClearRecordBuffers();
        // With a group name a new top-level group is made; otherwise the entries go into the
        // selected group, and an empty selection throws and rolls back.
        std::string groupID = groupName.empty() ? std::string(selectedGroupID)
                                                : AddNewTopLevelGroup(session, groupName, seams);
        ScopedWipe wipeGroupID(groupID);
        if (groupID.empty()) throw TolvaneError("No group is selected");

        run.position = 5;
        run.OpenProgress("Migrating data...");
        ProgressSteps steps(seams.progress, count);

        run.position = 6;
        // One timestamp serves CreateDate and LastUpdated of every migrated entry.
        const std::string now = DateTimeText(session.clock.NowLocal());
        for (int i = 1; i <= count; ++i) {
            const QString number = QString::number(i);
            records.ClearRecordBuffers();
            PasswordBuffer& buffer = records.Password();
            buffer.GroupID = groupID;
            // The old System value goes into Description; each plain value is wiped after it is
            // encrypted.
            for (auto [name, field] : {std::pair{"Username", &PasswordBuffer::Username},
                                       std::pair{"Password", &PasswordBuffer::Password},
                                       std::pair{"System", &PasswordBuffer::Description},
                                       std::pair{"Comments", &PasswordBuffer::Comments}}) {
                // Value names are the field name followed by the entry number, e.g. Username3 and
                // Comments3 for entry 3.
                std::string plain = decrypted(QLatin1String(name) + number);
                ScopedWipe wipePlain(plain);
                buffer.*field = cipher.EncryptField(plain);
            }
            // The interval is read as bytes, not decrypted, and stored encrypted exactly as read.
            const std::string interval =
                StoredBytes(accounts, user, QStringLiteral("Expiration") + number);
            buffer.ExpirationInterval = cipher.EncryptField(interval);
            buffer.ExpirationDate =
                interval.empty() ? cipher.EncryptField("") : ExpirationDateAfter(session, interval);
            buffer.CreateDate = cipher.EncryptField(now);
            buffer.LastUpdated = cipher.EncryptField(now);
            // The stored ID is not needed and is wiped; saves stay held until Complete.
            std::string added = records.AddPassword("");
            WipeAndClear(added);
            steps.Advance();
        }
        records.ClearRecordBuffers();

        run.position = 7;
        run.Complete(ImportRun::Refresh::Passwords);
        return MigrationResult::Migrated;
    });
}

}  // namespace tolvane
