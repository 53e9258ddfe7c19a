#pragma once
// The program's other windows, found among the application's top-level
// widgets: the editing dialogs that hold the idle time-out back, and the
// windows that are closed before the account locks itself away.

namespace tolvane::ui {

// A long operation (re-encryption, import, export, migration) shows its
// progress window. It works with the session key, so the account must not
// lock under it.
bool LongOperationRunning();

// A "New Password" or "Modify Password" window is open.
bool PasswordEditorOpen();

// Asks the open file, folder and font dialogs of the export and import
// windows, then the dialogs that show or change the account's data, to close;
// a window that refuses is left as it is.
void CloseSessionWindows();

}  // namespace tolvane::ui
