#pragma once
// Error reporting shared by every command: the one builder of the standard error
// text, and the interface through which messages reach the user (a real message
// box in the program, a recorder in tests, standard error in the command-line tool).

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane {

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kErrorTitle = "Tolvane Error";
inline constexpr std::string_view kContactText = "Contact Halvern about this error if necessary.";
inline constexpr std::string_view kDataFileError = "Data File Error";

// "An error has occurred: " + what + CR LF CR LF + cause (or the contact text
// when cause is empty) + CR LF CR LF + "[Error occurred in: " + routine +
// " - Error Position: " + position + "]".
std::string FormatErrorMessage(std::string_view what, std::string_view cause,
                               std::string_view routine, int position);

// A failure that carries the text the user is shown ("Data File Error", ...).
class TolvaneError : public std::exception {
public:
    explicit TolvaneError(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // An OK box with the exclamation icon.
    virtual void ShowError(std::string_view title, std::string_view text) = 0;
};

}  // namespace tolvane
