#pragma once
// The two folders the session knows from the start: the program's own folder
// (options.ini and the help file live there) and "Tolvane Data" in the user's
// documents folder. Both end in a path separator.

#include <QString>

namespace tolvane::app {

// The running executable's folder.
QString ProgramFolderPath();

// The documents folder + "Tolvane Data" + separator; empty when the documents
// folder cannot be determined.
QString DocumentsDataFolderPath();

// The folder with a separator added when it has none.
QString WithTrailingSeparator(const QString& folder);

}  // namespace tolvane::app
