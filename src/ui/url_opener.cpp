#include "ui/url_opener.h"

#include <QDesktopServices>

namespace tolvane::ui {

void DesktopUrlOpener::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

void OpenAddress(UrlOpener& opener, const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty()) return;
    // A bare host name becomes a web address, as a browser's address bar reads it.
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid()) opener.OpenUrl(url);
}

QUrl WebsiteUrl() {
    return QUrl(QStringLiteral("https://halvern.example/"));
}

QUrl BugReportUrl() {
    return QUrl(QStringLiteral("https://halvern.example/tolvane/feedback"));
}

}  // namespace tolvane::ui
