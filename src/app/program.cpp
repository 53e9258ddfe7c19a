/*
 * Sets the process-wide conventions, then runs the program from the logon to the main window's
 * end. RunProgram builds the session, the options file and the UI services on its own stack; the
 * logon dialog runs modally, and only when it leaves a master password in the session does the
 * main window appear. Every object captured by reference in the lambdas lives in RunProgram's
 * frame until app.exec() returns.
 */
#include "app/program.h"

#include <QApplication>
#include <QFont>
#include <QLocale>

#include "app/logon_window.h"
#include "app/program_folders.h"
#include "app/session/session_state.h"
#include "platform/clock.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/export_at_close.h"
#include "ui/folder_picker.h"
#include "ui/help_opener.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/url_opener.h"

namespace tolvane::app {

void PrepareApplication(QApplication& app) {
    // Dates are written with fixed formats; nothing may follow the desktop's
    // regional settings while the program runs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setOrganizationName(QStringLiteral("Halvern"));
    QApplication::setWindowIcon(ui::ProgramIcon(QStringLiteral("app")));
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

int RunProgram(QApplication& app) {
    SystemClock clock;
    Session session(clock);
    const QString programFolder = ProgramFolderPath();
    session.programFolder = programFolder;
    session.documentsDataFolder = DocumentsDataFolderPath();
    // programFolder ends in a separator, so the file name is simply appended.
    OptionsFile options(programFolder +
                        QString::fromLatin1(options::kFileName.data(), options::kFileName.size()));

    ui::QtMessageBoxes boxes;
    ui::QtFolderPicker folders;
    ui::HelpViewerOpener help(programFolder, boxes);
    ui::DesktopUrlOpener urls;
    const ui::UiServices services{boxes, folders, help, urls};

    // A logon counts as successful when the session holds a master password afterwards; the same
    // lambda goes into the main context so that the main window can run the logon again.
    const auto runLogon = [&] {
        TfrmLogon logon(session, options, services);
        logon.exec();
        return !session.masterPassword.empty();
    };
    // Cancelled or failed logon ends the program with exit code 0.
    if (!runLogon()) return 0;

    ui::ExportAtClose automaticExport(boxes);
    ui::MainContext context{session, options, services, {}, &automaticExport, runLogon, {}};
    ui::TfrmMain main(context);
    // Filled in only once main exists, because the lambda captures it.
    context.showExpiredPasswords = [&main] { main.mnuViewExpiredClick(); };
    app.setQuitOnLastWindowClosed(false);
    // With quitting on the last closed window turned off, only the main window's Closed signal
    // ends the event loop; the queued connection lets the emitter finish before quit runs.
    QObject::connect(&main, &ui::TfrmMain::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    main.show();
    return app.exec();
}

}  // namespace tolvane::app
