#pragma once
// The colour dialog of the options dialog's link colour swatch, behind an
// interface so that tests can choose a colour instead of blocking on a modal
// dialog.

#include <QColor>

#include <optional>

class QWidget;

namespace tolvane::ui {

class ColourPicker {
public:
    virtual ~ColourPicker() = default;
    // Opens preset with initial; the chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> PickColour(QWidget* owner, const QColor& initial) = 0;
};

// The real dialog, QColorDialog.
class QtColourPicker final : public ColourPicker {
public:
    std::optional<QColor> PickColour(QWidget* owner, const QColor& initial) override;
};

}  // namespace tolvane::ui
