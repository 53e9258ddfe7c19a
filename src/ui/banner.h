#pragma once
// The banner picture shown across the top of the logon and About windows. It is
// a JPEG drawn at twice its size, so it stays sharp on high-density screens.

#include <QPixmap>

class QLabel;
class QWidget;

namespace tolvane::ui {

inline constexpr int kBannerWidth = 301;
inline constexpr int kBannerHeight = 151;

// The decoded banner; a null pixmap when the JPEG reader is missing.
QPixmap BannerPixmap();

// A label showing the banner at its logical size.
QLabel* MakeBannerLabel(QWidget* parent);

}  // namespace tolvane::ui
