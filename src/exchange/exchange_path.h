#pragma once
// The paths that export and import work with: splitting a typed path into its
// folder and file name, and the checks the export and import dialogs make
// before they start.

#include <QString>
#include <string>
#include <string_view>

namespace tolvane {

struct PathParts {
    // Everything before the last separator, without a trailing separator
    // unless it is a root ("/", "C:/"); empty when the path has no separator.
    QString folder;
    // Everything after the last separator.
    QString fileName;
};

PathParts SplitPath(const QString& path);

// The OK button's checks for a target ("export") or source ("import") file:
// a path must be given, its folder must exist and its file name must not hold
// any of < > : ? * / \ | or the double quote. Surrounding blanks are ignored.
// Returns the message to show, empty when the path passes.
std::string CheckExchangePath(const QString& path, std::string_view noun);

}  // namespace tolvane
