#include "ui/font_picker.h"

#include <QFontDialog>

namespace tolvane::ui {

// Titled "Font" so that the idle time-out finds and closes it.
std::optional<QFont> QtFontPicker::PickFont(QWidget* owner, const QFont& initial) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, owner, QStringLiteral("Font"));
    if (!chosen) return std::nullopt;
    return font;
}

}  // namespace tolvane::ui
