/*
 * Positions windows from the options file. LoadFormPosition reads the Left and Top keys named
 * after the object name and falls back to the centred position. SaveFormPosition writes the
 * frame's top-left back, and KeepFormOnScreen pulls a window inside the screen. The overloads
 * without a screen size use the primary screen.
 */
#include "ui/form_position.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "settings/options_file.h"
#include "settings/options_keys.h"

namespace tolvane::ui {

namespace {

std::string WindowName(const QWidget& form) {
    return form.objectName().toStdString();
}

// Halves go to the even neighbour, as the positions were always computed.
int RoundHalfToEven(double value) {
    // nearbyint uses the default round-to-nearest mode, so 361.5 becomes 362 and 360.5 becomes
    // 360.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

QSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1024 by 768 when there is no primary screen.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QPoint CentredPosition(QSize window, QSize screen) {
    return {RoundHalfToEven((screen.width() - window.width()) / 2.0),
            RoundHalfToEven((screen.height() - window.height()) / 2.0)};
}

QPoint KeptOnScreen(const QRect& frame, QSize screen) {
    int left = frame.left();
    int top = frame.top();
    if (left + frame.width() > screen.width()) left = screen.width() - frame.width();
    // Checked after the right edge, so a frame wider than the screen ends at left 0: width 1200 on
    // 1024 gives -176, then 0.
    if (left < 0) left = 0;
    if (top + frame.height() > screen.height()) top = screen.height() - frame.height();
    if (top < 0) top = 0;
    return {left, top};
}

void LoadFormPosition(QWidget& form, const OptionsFile& options, QSize screen) {
    const std::string name = WindowName(form);
    const QPoint centred = CentredPosition(form.frameGeometry().size(), screen);
    const int left = options.ReadInteger(options::LeftKey(name), centred.x());
    const int top = options.ReadInteger(options::TopKey(name), centred.y());
    form.move(left, top);
}

void LoadFormPosition(QWidget& form, const OptionsFile& options) {
    LoadFormPosition(form, options, PrimaryScreenSize());
}

void SaveFormPosition(const QWidget& form, OptionsFile& options) {
    const std::string name = WindowName(form);
    const QPoint position = form.frameGeometry().topLeft();
    options.WriteInteger(options::LeftKey(name), position.x());
    options.WriteInteger(options::TopKey(name), position.y());
}

void KeepFormOnScreen(QWidget& form, QSize screen) {
    form.move(KeptOnScreen(form.frameGeometry(), screen));
}

void KeepFormOnScreen(QWidget& form) {
    KeepFormOnScreen(form, PrimaryScreenSize());
}

}  // namespace tolvane::ui
