/*
 * Converts Windows-1252 titles and texts to QString and shows them as error boxes; ShowErrorBox
 * always uses kErrorTitle, the sink the caller's title.
 */
#include "ui/error_box.h"

#include "platform/cp1252.h"
#include "ui/message_boxes.h"

namespace tolvane::ui {

void ShowErrorBox(MessageBoxes& boxes, QWidget* owner, std::string_view text) {
    boxes.Error(owner, Cp1252ToQString(kErrorTitle), Cp1252ToQString(text));
}

void BoxMessageSink::ShowError(std::string_view title, std::string_view text) {
    boxes_.Error(owner_, Cp1252ToQString(title), Cp1252ToQString(text));
}

}  // namespace tolvane::ui
