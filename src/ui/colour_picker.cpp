#include "ui/colour_picker.h"

#include <QColorDialog>

namespace tolvane::ui {

std::optional<QColor> QtColourPicker::PickColour(QWidget* owner, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, owner);
    if (!colour.isValid()) return std::nullopt;  // cancelled
    return colour;
}

}  // namespace tolvane::ui
