#pragma once
// Logon settings of an older version lived in the machine-wide settings store
// (organisation "Halvern", application "Tolvane", group "Options"). They are
// moved into the options file once: every value is copied as text under its
// own name, then the application's whole key is deleted. Failures are silent.

namespace tolvane {
class OptionsFile;
}

namespace tolvane::app {

void MoveOldLogonSettings(OptionsFile& options);

}  // namespace tolvane::app
