#pragma once
// The font dialog of the options dialog's "Set Font" buttons, behind an
// interface so that tests can choose a font instead of blocking on a modal
// dialog.

#include <QFont>

#include <optional>

class QWidget;

namespace tolvane::ui {

class FontPicker {
public:
    virtual ~FontPicker() = default;
    // Opens preset with initial; the chosen font, or nothing when cancelled.
    virtual std::optional<QFont> PickFont(QWidget* owner, const QFont& initial) = 0;
};

// The real dialog, QFontDialog.
class QtFontPicker final : public FontPicker {
public:
    std::optional<QFont> PickFont(QWidget* owner, const QFont& initial) override;
};

}  // namespace tolvane::ui
