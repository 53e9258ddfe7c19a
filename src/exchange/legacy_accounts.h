#pragma once
// Where version 3.0 kept its accounts: one group per user below the key
// "Software\Halvern\Tolvane" of the current user's settings store, each with
// string values (MainPassword, TotalPasswords, Username1, Password1, ...).
// Reading goes through this interface so that tests can supply their own store.

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace tolvane {

class LegacyAccounts {
public:
    virtual ~LegacyAccounts() = default;
    // The names of the groups below the key, as stored.
    virtual QStringList GroupNames() const = 0;
    // A string value of a user's group; empty when missing.
    virtual QString Value(const QString& user, const QString& name) const = 0;
};

// The settings store of organisation "Halvern", application "Tolvane" in the
// platform's native format and the user's scope: the registry key
// HKEY_CURRENT_USER\Software\Halvern\Tolvane on Windows, a settings file
// elsewhere. Only ever read.
class SettingsLegacyAccounts final : public LegacyAccounts {
public:
    SettingsLegacyAccounts();
    // Reads the given store instead (tests).
    explicit SettingsLegacyAccounts(std::unique_ptr<QSettings> settings);
    ~SettingsLegacyAccounts() override;

    QStringList GroupNames() const override;
    QString Value(const QString& user, const QString& name) const override;

private:
    std::unique_ptr<QSettings> settings_;
};

// The version 3.0 user names that can be migrated: every group but "Options".
QStringList MigratableUserNames(const LegacyAccounts& accounts);

}  // namespace tolvane
