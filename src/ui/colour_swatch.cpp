/*
 * Implements the colour swatch: SetValue stores the options-file value and paints its screen
 * colour into the frame's Window role, which setAutoFillBackground fills. A left click released
 * inside the frame, or Space with no modifier, emits clicked; the owner then picks a colour and
 * calls SetValue with it.
 */
#include "ui/colour_swatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/comments_pane.h"

namespace tolvane::ui {

Colour FixedColour(const QColor& colour) {
    // Red goes in the low byte: QColor(0x12, 0x34, 0x56) gives 0x563412, and alpha is dropped.
    return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
           static_cast<Colour>(colour.blue()) << 16;
}

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    SetValue(kHighlightColour);
}

void ColourSwatch::SetValue(Colour value) {
    value_ = value;
    QPalette filled = palette();
    filled.setColor(QPalette::Window, Shown());
    setPalette(filled);
}

// System colours come from the application's palette: the swatch's own has
// its Window role overwritten.
QColor ColourSwatch::Shown() const {
    return ScreenColour(value_, QApplication::palette());
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A release outside the frame, after dragging away from it, does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ColourSwatch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace tolvane::ui
