#pragma once
// Opening web addresses, mail addresses and folders with the desktop's default
// program. Tests substitute a recorder.

#include <QUrl>

namespace tolvane::ui {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void OpenUrl(const QUrl& url) override;
};

// Opens an address as typed into a record ("www.example.org", "https://...",
// "ftp.example.org") with the desktop's default program; blank text opens nothing.
void OpenAddress(UrlOpener& opener, const QString& text);

// The maker's pages behind the Help menu and the About window.
QUrl WebsiteUrl();
QUrl BugReportUrl();

}  // namespace tolvane::ui
