#pragma once
// A small panel filled with one colour, which the user clicks (or presses
// Space on) to choose another. It keeps the colour as the options file stores
// it, so that a system colour such as the highlight colour stays that system
// colour rather than becoming its current shade.

#include <QFrame>

#include "settings/colour_text.h"

class QColor;

namespace tolvane::ui {

// The fixed colour value of a screen colour (0x00BBGGRR).
Colour FixedColour(const QColor& colour);

class ColourSwatch final : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent);

    Colour Value() const { return value_; }
    void SetValue(Colour value);
    // The colour as the screen shows it.
    QColor Shown() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Colour value_ = kHighlightColour;
};

}  // namespace tolvane::ui
