#include "ui/colour_picker.h"

#include <QColorDialog>

namespace tolvane::ui {

// Titled "Color" so that the idle time-out finds and closes it.
std::optional<QColor> QtColourPicker::PickColour(QWidget* owner, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, owner, QStringLiteral("Color"));
    if (!colour.isValid()) return std::nullopt;  // cancelled
    return colour;
}

}  // namespace tolvane::ui
