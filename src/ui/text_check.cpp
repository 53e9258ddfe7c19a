/*
 * Converts a line box's or memo's text to Windows-1252 bytes and refuses the whole text at its
 * first character outside the set.
 */
#include "ui/text_check.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "ui/comments_text.h"
#include "ui/message_boxes.h"

namespace tolvane::ui {

namespace {

std::optional<std::string> Storable(const QString& text, QWidget& box, MessageBoxes& boxes) {
    if (std::optional<std::string> bytes = QStringToCp1252(text)) return bytes;
    const std::optional<char32_t> bad = FirstUnstorableCharacter(text);
    // Names the first unstorable character; if none can be found, the message shows "?".
    boxes.Error(box.window(), QStringLiteral("Tolvane Error"),
                UnstorableCharacterMessage(bad.value_or(U'?')));
    box.setFocus();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StorableText(QLineEdit& box, MessageBoxes& boxes) {
    return Storable(box.text(), box, boxes);
}

std::optional<std::string> StorableText(QPlainTextEdit& memo, MessageBoxes& boxes) {
    std::optional<std::string> bytes = Storable(MemoText(memo), memo, boxes);
    if (!bytes) return bytes;
    // The memo bytes are reshaped for storage, then the intermediate bytes are wiped so only the
    // stored form remains.
    std::string stored = CommentsForStorage(*bytes);
    WipeAndClear(*bytes);
    return stored;
}

}  // namespace tolvane::ui
