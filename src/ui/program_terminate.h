#pragma once
// Ending a session, at close and at Switch User: saves the window layout and the
// last selected group, runs the automatic export, takes the program's own text
// off the clipboard when asked and wipes the session's secrets. Never throws: a failure is shown in
// the error box and the remaining steps are skipped.

namespace tolvane::ui {

class TfrmMain;

void ProgramTerminate(TfrmMain& main);

}  // namespace tolvane::ui
