#pragma once
// The program from the logon to the end of the last session.

class QApplication;

namespace tolvane::app {

// Fixes the process-wide date and time conventions and the application's
// title and look; every date the program writes uses fixed formats.
void PrepareApplication(QApplication& app);

// Shows the logon window and, after a successful logon, the main window until
// it closes. Returns the process exit code.
int RunProgram(QApplication& app);

}  // namespace tolvane::app
