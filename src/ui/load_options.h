#pragma once
// Applying the options file to the main window and the session after a logon.

namespace tolvane::ui {

class TfrmMain;

// Window position and size, pane sizes, session settings, list columns, sort
// marker and fonts, then keys the session with its cipher name and master
// password and applies the tray settings (minimising to the tray, the idle
// time-out).
void LoadOptions(TfrmMain& main);

// The password list's and the comments pane's fonts from ListFontName/Size and
// CommentsFontName/Size; text already in the pane takes the font too. Used at
// logon and when the Options dialog changes them.
void ApplyFontOptions(TfrmMain& main);

}  // namespace tolvane::ui
