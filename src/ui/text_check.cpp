#include "ui/text_check.h"

#include <QLineEdit>

#include "platform/cp1252.h"
#include "ui/message_boxes.h"

namespace tolvane::ui {

std::optional<std::string> StorableText(QLineEdit& box, MessageBoxes& boxes) {
    if (std::optional<std::string> bytes = QStringToCp1252(box.text())) return bytes;
    const std::optional<char32_t> bad = FirstUnstorableCharacter(box.text());
    boxes.Error(box.window(), QStringLiteral("Tolvane Error"),
                UnstorableCharacterMessage(bad.value_or(U'?')));
    box.setFocus();
    return std::nullopt;
}

}  // namespace tolvane::ui
