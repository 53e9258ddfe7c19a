/*
 * Ends a session in a fixed order: first the window layout and the last group, then the automatic
 * export and the clipboard, and last the wipe of keys, decrypted text and credentials. The step
 * counter records how far the run got, so an exception reports its step in the error box. Only a
 * failure while the last group is saved adds the list of write causes. Every step after the one
 * that threw is skipped.
 */
#include "ui/program_terminate.h"

#include <QTextEdit>

#include <exception>
#include <string>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "store/data_file_layout.h"
#include "ui/clipboard_wipe.h"
#include "ui/error_box.h"
#include "ui/form_position.h"
#include "ui/main_window.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

namespace {

// Must match the value that step holds around WriteLastGroup, or a write failure loses its
// explanation.
constexpr int kLastGroupStep = 3;

const char kWriteCause[] =
    "There was a problem writing to your password data file. Possible Causes:\r\n\r\n"
    "- The data file is read-only or locked by another application\r\n"
    "- The path to the data file has changed\r\n"
    "- Network drive connection has been lost (if stored on a network)\r\n"
    "- There is a problem with the disk or the disk is full\r\n"
    "- The data file is corrupt or invalid";

// Stores the selected node's depth-first position as "LastGroup" and saves.
// With no node selected (an empty tree) nothing is written. An existing
// "LastGroup" line is rewritten in place even when its value is empty, so the
// header never holds two of them.
void WriteLastGroup(TfrmMain& main) {
    const int position = main.SelectedGroupPosition();
    if (position < 0) return;
    Session& session = main.Context().session;
    const std::string value = std::to_string(position);
    if (session.lines.IndexOfName(kLastGroupKey) >= 0) {
        session.lines.SetValue(kLastGroupKey, value);
    } else {
        // A header without the key gets the line right after the total-passwords line; position 3,
        // for example, gives "LastGroup=3".
        session.lines.InsertAfterName(kTotalPasswordsKey, std::string(kLastGroupKey) + "=" + value);
    }
    // The data file is saved here even when nothing else changed, so a write failure is reported
    // as step 3.
    session.records.SaveDataFile();
}

}  // namespace

void ProgramTerminate(TfrmMain& main) {
    MainContext& context = main.Context();
    Session& session = context.session;
    OptionsFile& options = context.options;
    int step = 1;
    try {
        SaveFormPosition(main, options);
        step = 2;
        step = kLastGroupStep;
        if (options.Read(options::kRememberLastGroup)) WriteLastGroup(main);
        step = 4;
        options.Write(options::kFrmMainWidth, main.width());
        options.Write(options::kFrmMainHeight, main.height());
        step = 5;
        options.Write(options::kGroupPanelWidth, qMax(1, main.GroupPanelWidth()));
        options.Write(options::kCommentPanelHeight, main.CommentPanelHeight());
        step = 6;
        for (int column = 0; column < kPasswordColumns; ++column) {
            options.Write(options::kColumnWidths[column], main.lvPasswords->columnWidth(column));
        }
        step = 7;
        // Exports only when the option is on, the data changed, a master password is set and an
        // exporter exists; it has to run before the key and the records are wiped below.
        if (options.Read(options::kAutoExport) && session.dataChanged &&
            !session.masterPassword.empty() && context.automaticExport) {
            context.automaticExport->Run(session, options);
        }
        step = 8;
        if (options.Read(options::kClearClipboard)) ClearSystemClipboard();
        step = 9;
        step = 10;
        if (!session.masterPassword.empty()) session.cipher.ClearSessionKey();
        step = 11;
        session.lines.Wipe();
        step = 12;
        main.DeleteAllGroupNodes();
        // The list's rows and the comments hold decrypted values too.
        main.lvPasswords->clear();
        main.reComments->clear();
        step = 13;
        session.records.ClearRecordBuffers();
        step = 14;
        // The credentials go last, after the export that reads the master password has run.
        WipeAndClear(session.masterPassword);
        WipeAndClear(session.userName);
        step = 15;
        main.Clipboard().Clear();
    } catch (const std::exception& error) {
        // Passes no owner window; kWriteCause is added only when the failure came while the last
        // group was being saved.
        ShowErrorBox(context.services.boxes, nullptr,
                     FormatErrorMessage(error.what(), step == kLastGroupStep ? kWriteCause : "",
                                        "global.ProgramTerminate", step));
    }
}

}  // namespace tolvane::ui
