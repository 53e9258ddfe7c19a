/*
 * Builds the About dialog in code: a centred banner, a version line, a credits paragraph and two
 * link labels, stacked in a vertical layout above an OK button that accepts. Link clicks go to the
 * injected UrlOpener instead of being opened by the label itself, and the fixed-size constraint
 * makes the dialog take its layout's size.
 */
#include "ui/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/banner.h"
#include "ui/url_opener.h"

namespace tolvane::ui {

namespace {

QLabel* LinkLabel(const QString& objectName, const QString& caption, const QUrl& url,
                  UrlOpener& urls, QWidget* parent) {
    // The caption is HTML-escaped so characters such as & or < show as text inside the anchor; the
    // URL is inserted as it is.
    auto* label = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(), caption.toHtmlEscaped()),
        parent);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    // The lambda holds urls by reference, so the opener must outlive the label; parent is the
    // connection's context, so the connection ends when parent is destroyed.
    QObject::connect(label, &QLabel::linkActivated, parent,
                     [&urls](const QString& link) { urls.OpenUrl(QUrl(link)); });
    return label;
}

}  // namespace

TfrmAbout::TfrmAbout(UrlOpener& urls, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tolvane"));
    // Removes the title-bar help button Qt adds to dialogs on some platforms.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // No top or side margins, so the banner reaches the dialog's edges; the text layout below sets
    // its own margins.
    layout->setContentsMargins(0, 0, 0, 10);
    auto* banner = MakeBannerLabel(this);
    banner->setFixedSize(kBannerWidth, kBannerHeight);
    layout->addWidget(banner, 0, Qt::AlignHCenter);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(14, 6, 14, 0);
    auto* version =
        new QLabel(QStringLiteral("<b>Tolvane</b> version %1").arg(kProgramVersion), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    text->addWidget(version);
    auto* credits = new QLabel(
        QStringLiteral("A password manager by Halvern.\n\n"
                       "Values are encrypted with the Diamond2 or the Blowfish block cipher; "
                       "master passwords are checked by their MD5 digest.\n"
                       "Icons and pictures drawn for Tolvane."),
        this);
    credits->setObjectName(QStringLiteral("lblCredits"));
    credits->setWordWrap(true);
    text->addWidget(credits);
    text->addWidget(LinkLabel(QStringLiteral("lblWebsite"), QStringLiteral("Halvern (Website)"),
                              WebsiteUrl(), urls, this));
    text->addWidget(LinkLabel(QStringLiteral("lblReport"),
                              QStringLiteral("Send a Bug Report/Comment (Website)"), BugReportUrl(),
                              urls, this));
    layout->addLayout(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tolvane::ui
