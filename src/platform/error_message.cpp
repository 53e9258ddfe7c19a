/*
 * Builds the standard error text as one string, appending each part in a fixed order with a blank
 * CR LF line between the parts.
 */
#include "platform/error_message.h"

namespace tolvane {

std::string FormatErrorMessage(std::string_view what, std::string_view cause,
                               std::string_view routine, int position) {
    std::string text = "An error has occurred: ";
    text += what;
    text += kCrLf;
    text += kCrLf;
    // An empty cause prints the shared contact text instead.
    text += cause.empty() ? kContactText : cause;
    text += kCrLf;
    text += kCrLf;
    text += "[Error occurred in: ";
    text += routine;
    text += " - Error Position: ";
    text += std::to_string(position);
    text += "]";
    return text;
}

}  // namespace tolvane
