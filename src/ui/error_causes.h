/*
 * Holds the cause texts as inline constexpr string views, so every file including the header
 * shares one definition. CR LF pairs break the lines, and the doubled pair leaves a blank line
 * between the heading sentence and the dash-led list of causes.
 */
#pragma once
// The cause texts that error boxes of several windows share; each names what
// failed and what may have caused it.

#include <string_view>

namespace tolvane::ui {

inline constexpr std::string_view kGroupReadCause =
    "There was a problem updating the group in the data file. Possible Causes:\r\n\r\n"
    "- The data file is corrupt or invalid";
inline constexpr std::string_view kGroupUpdateCause =
    "There was a problem updating the group info in the data file. Possible Causes:\r\n\r\n"
    "- The data file is corrupt or invalid";
// The only text here whose causes are the disk or another application rather than the file's
// content.
inline constexpr std::string_view kGroupSaveCause =
    "There was a problem saving the group info to the data file. Possible Causes:\r\n\r\n"
    "- The data file is read-only or locked by another application\r\n"
    "- There is a problem with the disk or the disk is full";
// The literal is split across lines for width only; the pieces join into one sentence.
inline constexpr std::string_view kEndGroupsCause =
    "There was a problem locating the [EndGroups] marker in the data file. Possible "
    "Causes:\r\n\r\n"
    "- The data file is corrupt or invalid";
inline constexpr std::string_view kReadGroupDataCause =
    "There was a problem reading group data from the data file. Possible Causes:\r\n\r\n"
    "- The data file is corrupt or invalid";
inline constexpr std::string_view kShowCommentsCause =
    "There was a problem displaying comments for the selected Password. Possible "
    "Causes:\r\n\r\n"
    "- The data file is corrupt or invalid";

}  // namespace tolvane::ui
