#include "app/old_settings.h"

#include <QSettings>
#include <QStringList>

#include <exception>

#include "settings/options_file.h"

namespace tolvane::app {

void MoveOldLogonSettings(OptionsFile& options) {
    QSettings store(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Halvern"),
                    QStringLiteral("Tolvane"));
    // A store that cannot be deleted from would be copied again at every start,
    // each time over newer options; leave it alone instead.
    if (!store.isWritable()) return;
    store.beginGroup(QStringLiteral("Options"));
    const QStringList names = store.childKeys();
    if (names.isEmpty()) return;
    try {
        for (const QString& name : names) {
            options.WriteString(name.toStdString(), store.value(name).toString());
        }
    } catch (const std::exception&) {
        return;  // not reported; the old values stay for the next start
    }
    store.endGroup();
    store.remove(QString());
    store.sync();
}

}  // namespace tolvane::app
