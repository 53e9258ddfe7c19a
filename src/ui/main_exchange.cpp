// The main window's commands that move data in and out of the data file:
// export, import, printing and migration.

#include "exchange/legacy_accounts.h"
#include "exchange/migrate.h"
#include "platform/cp1252.h"
#include "ui/export_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/import_dialog.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/migrate_dialog.h"
#include "ui/print_options_window.h"
#include "ui/print_output.h"

namespace tolvane::ui {

FileDialogs& TfrmMain::Files() {
    static QtFileDialogs real;
    return context_.files ? *context_.files : real;
}

void TfrmMain::mnuFileExportClick() {
    TfrmExport dialog(*this);
    dialog.exec();
}

void TfrmMain::mnuFileImportClick() {
    TfrmImport dialog(*this);
    dialog.exec();
}

void TfrmMain::mnuFilePrintClick() {
    QtPrintOutput printer;
    TfrmPrintOptions dialog(*this, context_.printer ? *context_.printer : printer);
    dialog.exec();
}

// Version 3.0 accounts are read from the user's settings store; without
// any there is nothing to offer.
void TfrmMain::mnuHelpMigrateClick() {
    const SettingsLegacyAccounts accounts;
    if (MigratableUserNames(accounts).isEmpty()) {
        context_.services.boxes.Error(this, QStringLiteral("Tolvane Error"),
                                      Cp1252ToQString(kNoLegacyData));
        return;
    }
    TfrmMigrate dialog(*this, accounts);
    dialog.exec();
}

}  // namespace tolvane::ui
