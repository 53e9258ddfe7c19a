#pragma once
// The "Tolvane Error" box shared by the command handlers, and a MessageSink
// that lets the UI-free layers report through the same boxes.

#include <QString>

#include <string_view>

#include "platform/error_message.h"

class QWidget;

namespace tolvane::ui {

class MessageBoxes;

// Shows a text built by FormatErrorMessage (Windows-1252 bytes).
void ShowErrorBox(MessageBoxes& boxes, QWidget* owner, std::string_view text);

class BoxMessageSink final : public MessageSink {
public:
    BoxMessageSink(MessageBoxes& boxes, QWidget* owner) : boxes_(boxes), owner_(owner) {}
    void ShowError(std::string_view title, std::string_view text) override;

private:
    MessageBoxes& boxes_;
    QWidget* owner_;
};

}  // namespace tolvane::ui
