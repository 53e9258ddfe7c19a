#pragma once
// Creating a new user's data file, free of widgets: the New User dialog and
// tolvane-cli both call it.

#include <string>
#include <string_view>
#include <vector>

#include "app/session/logon.h"

namespace tolvane {

class Session;

// The twenty lines of a new data file: header, one top-level group "My
// Passwords" stamped with the current moment, and an empty password section.
// The session's cipher must be keyed with cipherName and the master password.
std::vector<std::string> BuildNewUserFile(Session& session, std::string_view cipherName);

// Box texts in Windows-1252 (the dialog refuses characters it cannot hold).
struct NewUserInput {
    std::string userNameAsTyped;
    std::string passwordBoxText;
    std::string verifyBoxText;
    std::string cipherName;  // "Diamond2" or "Blowfish"
    DataFolderChoice choice = DataFolderChoice::Documents;
    QString alternatePath;
};

enum class NewUserFocus { None, UserName, Password, Verify };

struct NewUserResult {
    bool success = false;
    QString title;  // "Tolvane Error" for the checks, "Tolvane" for failures
    QString message;
    NewUserFocus focus = NewUserFocus::None;
    QString path;  // the data file's path once it is known
};

// Checks the boxes, refuses an existing file, then writes the new file. The
// session's master password, cipher name and key are empty again afterwards,
// whether it succeeded or not.
NewUserResult CreateNewUser(Session& session, const NewUserInput& input);

// The part of CreateNewUser after the box checks, for a file given by its path:
// refuses an existing file, then writes the new one (owner-only permissions).
NewUserResult CreateNewUserFile(Session& session, const QString& path,
                                std::string_view userNameAsTyped, std::string trimmedPassword,
                                std::string_view cipherName);

}  // namespace tolvane
