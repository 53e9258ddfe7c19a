#pragma once
// Remembered window positions: "<window name>Left" and "<window name>Top" in
// the options file, where the window name is the window's object name
// ("frmMain", "frmFind", ...). A window without stored keys opens centred on
// the primary screen, and a stored position that would put it partly off the
// screen is pulled back.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tolvane {
class OptionsFile;
}

namespace tolvane::ui {

// The primary screen's full pixel size.
QSize PrimaryScreenSize();

// round((screen - window) / 2) in each direction, halves rounded to even.
QPoint CentredPosition(QSize window, QSize screen);

// The top-left corner that keeps a window of this frame inside the screen:
// first the right and left edges, then the bottom and top edges.
QPoint KeptOnScreen(const QRect& frame, QSize screen);

void LoadFormPosition(QWidget& form, const OptionsFile& options, QSize screen);
void LoadFormPosition(QWidget& form, const OptionsFile& options);
void SaveFormPosition(const QWidget& form, OptionsFile& options);
void KeepFormOnScreen(QWidget& form, QSize screen);
void KeepFormOnScreen(QWidget& form);

}  // namespace tolvane::ui
