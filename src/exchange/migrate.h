#pragma once
// Migration of one version 3.0 account into the signed-on user's store: its
// master password is checked against the old account, each old entry is
// decrypted with Diamond2 under that password and added as a new password,
// encrypted under the session key, to the selected group or to a new one.
// The old data is only read. A failure midway puts the LineStore and the
// data file back as they were and is reported through seams.messages.

#include <QString>
#include <string_view>

namespace tolvane {

class LegacyAccounts;
class Session;
struct OperationSeams;

enum class MigrationResult {
    Migrated = 0,
    WrongPassword = 1,
    NoPasswords = 2,
    FailedAndRestored = 3,  // already reported; the dialog closes
};

inline constexpr std::string_view kNoLegacyData =
    "No Tolvane 3.0 data could be found in the Windows registry to migrate.";
inline constexpr std::string_view kMigrationGroupName = "Tolvane 3.0 Migration";

// The migrate dialog's message for a result (WrongPassword with the
// exclamation icon, NoPasswords with the information icon); empty otherwise.
std::string_view MigrationResultMessage(MigrationResult result);

// Migrates the account user of accounts. An empty groupName means: into the
// group selectedGroupID (stored form) selected in the tree.
MigrationResult MigratePasswords(Session& session, const LegacyAccounts& accounts,
                                 const QString& user, std::string_view password,
                                 std::string_view groupName, std::string_view selectedGroupID,
                                 const OperationSeams& seams);

}  // namespace tolvane
