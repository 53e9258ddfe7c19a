/*
 * Reads version 3.0 account data through QSettings. The default constructor opens the user-scope
 * store in native format under fixed organisation and application names, while the other
 * constructor adopts any store it is given; both lookups only read. MigratableUserNames lists the
 * accounts by dropping the options group from the store's child groups.
 */
#include "exchange/legacy_accounts.h"

#include <QSettings>

namespace tolvane {

SettingsLegacyAccounts::SettingsLegacyAccounts()
    : SettingsLegacyAccounts(
          std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                      QStringLiteral("Halvern"), QStringLiteral("Tolvane"))) {}

SettingsLegacyAccounts::SettingsLegacyAccounts(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

SettingsLegacyAccounts::~SettingsLegacyAccounts() = default;

QStringList SettingsLegacyAccounts::GroupNames() const {
    return settings_->childGroups();
}

QString SettingsLegacyAccounts::Value(const QString& user, const QString& name) const {
    // A value is addressed as user/name; a missing one converts to an empty QString.
    return settings_->value(user + u'/' + name).toString();
}

QStringList MigratableUserNames(const LegacyAccounts& accounts) {
    QStringList names = accounts.GroupNames();
    // Registry key names ignore letter case, so "options" is the options key too.
    names.removeIf([](const QString& name) {
        return name.compare(QStringLiteral("Options"), Qt::CaseInsensitive) == 0;
    });
    return names;
}

}  // namespace tolvane
