#pragma once
// The logon check, free of widgets: validates the user name and password boxes,
// loads the user's data file, verifies the master password against the header
// digest (upgrading a "4.00" file on the way) and leaves the Session signed on.
// The logon window and tolvane-cli both call it.

#include <QString>
#include <string>
#include <string_view>

namespace tolvane {

class Session;

// The three folders a data file can live in; the stored number follows this order.
enum class DataFolderChoice { Documents = 1, Alternate = 2, ProgramFolder = 3 };

// Any stored value other than 1 or 3 selects the alternate folder.
DataFolderChoice DataFolderChoiceFromOption(int stored);

// Non-empty and none of \ / : * ? < > | and the double quote.
bool IsValidFileName(std::string_view name);

// Leading and trailing blanks and control characters removed.
std::string TrimBlanks(std::string_view text);

// The folder of the data file for a choice, ending in a separator. For the
// documents folder the folder is created with its parents first (throws
// TolvaneError when that fails); the alternate path gets a separator added.
QString DataFileFolder(const Session& session, DataFolderChoice choice,
                       const QString& alternatePath);

// Folder + the user name as typed + ".tv".
QString DataFilePath(const QString& folder, std::string_view userNameAsTyped);

// Box texts in Windows-1252 (the window refuses characters it cannot hold).
struct LogonInput {
    std::string userNameAsTyped;
    std::string passwordBoxText;
    DataFolderChoice choice = DataFolderChoice::Documents;
    QString alternatePath;
};

enum class LogonFocus { None, UserName, Password };

struct LogonResult {
    bool success = false;
    // True for the three box checks, whose message is shown without the error wrapper.
    bool validationFailure = false;
    QString message;  // the full text of the "Tolvane Error" box
    int errorPosition = 0;
    LogonFocus focus = LogonFocus::None;
    bool clearPasswordBox = false;
    bool wrongPassword = false;  // positions 7 and 8
};

// Runs the logon. On success the session holds the user name, master password,
// data file path, counters and lines, with the session key cleared and the
// cipher name empty (the main window keys the session). On failure the master
// password is wiped and the session key cleared; the lines keep what was loaded.
LogonResult Logon(Session& session, const LogonInput& input);

// The part of the logon after the box checks, for a data file given by its
// path: loads it, checks the trimmed password, upgrades a "4.00" file and
// leaves the session signed on. tolvane-cli names files directly.
LogonResult LogonToFile(Session& session, const QString& dataFilePath,
                        const std::string& userNameAsTyped, std::string trimmedPassword);

}  // namespace tolvane
