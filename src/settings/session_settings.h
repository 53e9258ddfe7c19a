#pragma once
// The options that the session consults in memory instead of the file. They
// are read once after each logon; the options dialog and the sort commands
// change both this copy and the file.

#include "settings/colour_text.h"
#include "settings/options_keys.h"

#include <QLatin1String>
#include <QString>

namespace tolvane {

class OptionsFile;

// Starts out with the defaults of the key table.
struct SessionSettings {
    bool delete_warning = options::kDeleteWarning.default_value;
    bool no_timeout_edit = options::kNoTimeoutEdit.default_value;
    bool show_comments = options::kShowComments.default_value;
    bool show_descriptions = options::kShowDescriptions.default_value;
    bool show_group_names = options::kShowGroupNames.default_value;
    bool show_passwords = options::kShowPasswords.default_value;
    QString url_color =  // the colour's stored text
        QString::fromStdString(ColourToText(options::kUrlColor.default_value));
    bool display_expiration_dialog = options::kDisplayExpirationDialog.default_value;
    bool tray_minimize = options::kTrayMinimize.default_value;
    bool tray_timeout = options::kTrayTimeout.default_value;
    int tray_timeout_time = options::kTrayTimeoutTime.default_value;  // minutes
    bool tray_protect = options::kTrayProtect.default_value;
    bool clipboard_timed_clear = options::kClipboardTimedClear.default_value;
    int clipboard_clear_seconds = options::kClipboardClearSeconds.default_value;
    int sort_column = options::kSortColumn.default_value;
    QString sort_direction = QLatin1String(options::kSortDirection.default_value.data(),
                                           options::kSortDirection.default_value.size());
};

// Reads every session setting with its default. A stored SortColumn of 6 (one
// past the last column) reads as 0, and a URLColor that is no colour as the
// default, so later drawing never meets a colour it cannot show.
SessionSettings ReadSessionSettings(const OptionsFile& file);

}  // namespace tolvane
