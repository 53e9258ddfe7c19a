#include "ui/url_opener.h"

#include <QDesktopServices>

namespace tolvane::ui {

void DesktopUrlOpener::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

QUrl WebsiteUrl() {
    return QUrl(QStringLiteral("https://halvern.example/"));
}

QUrl BugReportUrl() {
    return QUrl(QStringLiteral("https://halvern.example/tolvane/feedback"));
}

}  // namespace tolvane::ui
