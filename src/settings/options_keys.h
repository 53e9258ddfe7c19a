#pragma once
// Every key of the options file with its type and the value used when the key
// (or the whole file) is missing. Callers name keys by these constants so that
// a key's spelling and default live in one place.

#include "settings/colour_text.h"

#include <string>
#include <string_view>

namespace tolvane {

struct IntegerKey {
    std::string_view name;
    int default_value;
};
struct BoolKey {
    std::string_view name;
    bool default_value;
};
struct TextKey {
    std::string_view name;
    std::string_view default_value;
};
struct ColourKey {
    std::string_view name;
    Colour default_value;
};

namespace options {

inline constexpr std::string_view kSection = "Options";
inline constexpr std::string_view kFileName = "options.ini";

// Main window layout.
inline constexpr IntegerKey kFrmMainWidth{"frmMainWidth", 585};
inline constexpr IntegerKey kFrmMainHeight{"frmMainHeight", 495};
inline constexpr IntegerKey kGroupPanelWidth{"GroupPanelWidth", 125};
inline constexpr IntegerKey kCommentPanelHeight{"CommentPanelHeight", 90};
inline constexpr IntegerKey kCol01Width{"Col01Width", 125};
inline constexpr IntegerKey kCol02Width{"Col02Width", 75};
inline constexpr IntegerKey kCol03Width{"Col03Width", 75};
inline constexpr IntegerKey kCol04Width{"Col04Width", 75};
inline constexpr IntegerKey kCol05Width{"Col05Width", 75};
inline constexpr IntegerKey kCol06Width{"Col06Width", 75};
inline constexpr IntegerKey kColumnWidths[] = {kCol01Width, kCol02Width, kCol03Width,
                                               kCol04Width, kCol05Width, kCol06Width};

// Password list and comments pane.
inline constexpr BoolKey kShowGridLines{"ShowGridLines", true};
inline constexpr IntegerKey kSortColumn{"SortColumn", 0};
inline constexpr TextKey kSortDirection{"SortDirection", "Ascending"};
inline constexpr TextKey kListFontName{"ListFontName", "Tahoma"};
inline constexpr IntegerKey kListFontSize{"ListFontSize", 8};
inline constexpr TextKey kCommentsFontName{"CommentsFontName", "Tahoma"};
inline constexpr IntegerKey kCommentsFontSize{"CommentsFontSize", 8};
inline constexpr ColourKey kUrlColor{"URLColor", kHighlightColour};

// Display and security.
inline constexpr BoolKey kShowPasswords{"ShowPasswords", true};
inline constexpr BoolKey kShowGroupNames{"ShowGroupNames", true};
inline constexpr BoolKey kShowDescriptions{"ShowDescriptions", true};
inline constexpr BoolKey kShowComments{"ShowComments", true};
inline constexpr BoolKey kDeleteWarning{"DeleteWarning", true};
inline constexpr BoolKey kDisplayExpirationDialog{"DisplayExpirationDialog", true};
inline constexpr BoolKey kRememberLastGroup{"RememberLastGroup", true};
inline constexpr BoolKey kClearClipboard{"ClearClipboard", true};
// A copied user name or password is taken off the clipboard after this many
// seconds when ClipboardTimedClear is on (and the clipboard still holds it).
inline constexpr BoolKey kClipboardTimedClear{"ClipboardTimedClear", false};
inline constexpr IntegerKey kClipboardClearSeconds{"ClipboardClearSeconds", 30};
inline constexpr BoolKey kTrayMinimize{"TrayMinimize", false};
inline constexpr BoolKey kTrayTimeout{"TrayTimeout", false};
inline constexpr IntegerKey kTrayTimeoutTime{"TrayTimeoutTime", 5};
inline constexpr BoolKey kTrayProtect{"TrayProtect", false};
inline constexpr BoolKey kNoTimeoutEdit{"NoTimeoutEdit", false};

// Automatic export. The empty default of AutoExportPath is the options
// dialog's; at close a missing path means the data file's own path.
inline constexpr BoolKey kAutoExport{"AutoExport", false};
inline constexpr TextKey kAutoExportPath{"AutoExportPath", ""};
inline constexpr BoolKey kAutoExportAppend{"AutoExportAppend", false};

// Password generator. The length key holds the length minus 4.
inline constexpr IntegerKey kPasswordGeneratorType{"PasswordGeneratorType", 0};
inline constexpr BoolKey kPasswordGeneratorCase{"PasswordGeneratorCase", true};
inline constexpr IntegerKey kPasswordGeneratorLength{"PasswordGeneratorLength", 4};

// Main window behaviour and logon conveniences.
inline constexpr BoolKey kAlwaysOnTop{"AlwaysOnTop", false};
inline constexpr BoolKey kSaveUsername{"SaveUsername", false};
inline constexpr TextKey kLastUsedUsername{"LastUsedUsername", ""};
inline constexpr IntegerKey kLastUsedDBOption{"LastUsedDBOption", 1};
inline constexpr TextKey kLastUsedDBPath{"LastUsedDBPath", ""};
inline constexpr IntegerKey kAdvancedLogon{"AdvancedLogon", 0};

// Windows whose position is remembered under <name>Left and <name>Top. Those
// keys have no fixed default: a missing one means "centred on the screen",
// which the caller computes from the window and screen sizes.
inline constexpr std::string_view kFrmMain = "frmMain";
inline constexpr std::string_view kFrmNewPassword = "frmNewPassword";
inline constexpr std::string_view kFrmModifyPassword = "frmModifyPassword";
inline constexpr std::string_view kFrmNewGroup = "frmNewGroup";
inline constexpr std::string_view kFrmModifyGroup = "frmModifyGroup";
inline constexpr std::string_view kFrmOptions = "frmOptions";
inline constexpr std::string_view kFrmFind = "frmFind";

inline std::string LeftKey(std::string_view window) {
    return std::string(window) + "Left";
}
inline std::string TopKey(std::string_view window) {
    return std::string(window) + "Top";
}

}  // namespace options
}  // namespace tolvane
