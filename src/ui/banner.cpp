/*
 * Loads the banner JPEG from the resources and shows it on a label of fixed logical size; the
 * device pixel ratio ties the picture's real width to kBannerWidth.
 */
#include "ui/banner.h"

#include <QImageReader>
#include <QLabel>

namespace tolvane::ui {

QPixmap BannerPixmap() {
    QImageReader reader(QStringLiteral(":/tolvane/banner.jpg"), "jpeg");
    const QImage image = reader.read();
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    // An image 602 pixels wide gives 602 / 301 = 2.0, so it is laid out 301 logical pixels wide.
    pixmap.setDevicePixelRatio(static_cast<qreal>(image.width()) / kBannerWidth);
    return pixmap;
}

QLabel* MakeBannerLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("imgBanner"));
    label->setGeometry(0, 0, kBannerWidth, kBannerHeight);
    label->setPixmap(BannerPixmap());
    return label;
}

}  // namespace tolvane::ui
