#include "ui/font_picker.h"

#include <QFontDialog>

namespace tolvane::ui {

std::optional<QFont> QtFontPicker::PickFont(QWidget* owner, const QFont& initial) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, owner);
    if (!chosen) return std::nullopt;
    return font;
}

}  // namespace tolvane::ui
