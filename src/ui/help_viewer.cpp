/*
 * Builds a window with the topic list and a text browser side by side. Titles are listed in file
 * order, so a list row is also the index of its topic in the help file. Choosing a row shows that
 * topic, and clicked links come to FollowLink instead of the browser, so a "topic:" link jumps to
 * another context. The window deletes itself when closed, and Escape closes it.
 */
#include "ui/help_viewer.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

namespace tolvane::ui {

HelpViewer::HelpViewer(HelpFile help, QWidget* owner)
    : QWidget(owner, Qt::Window), help_(std::move(help)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Tolvane Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 460);

    lstTopics_ = new QListWidget;
    lstTopics_->setObjectName(QStringLiteral("lstTopics"));
    for (const HelpTopic& topic : help_.Topics()) lstTopics_->addItem(topic.title);

    txtTopic_ = new QTextBrowser;
    txtTopic_->setObjectName(QStringLiteral("txtTopic"));
    txtTopic_->setOpenLinks(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(lstTopics_);
    splitter->addWidget(txtTopic_);
    splitter->setSizes({180, 460});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(lstTopics_, &QListWidget::currentRowChanged, this, &HelpViewer::ShowTopicAt);
    connect(txtTopic_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
}

void HelpViewer::ShowContext(int context) {
    const auto& topics = help_.Topics();
    for (int row = 0; row < static_cast<int>(topics.size()); ++row) {
        if (topics[row].context == context) {
            // setCurrentRow emits currentRowChanged only when the row actually changes, so
            // ShowTopicAt is also called directly to redraw a topic whose row is already current.
            lstTopics_->setCurrentRow(row);
            ShowTopicAt(row);
            return;
        }
    }
    // With no match, the first row is selected. The signal may show that topic for a moment before
    // the message below replaces it.
    lstTopics_->setCurrentRow(topics.empty() ? -1 : 0);
    txtTopic_->setHtml(
        QStringLiteral("<p>There is no help topic for this window (context %1).</p>").arg(context));
}

int HelpViewer::CurrentContext() const {
    const int row = lstTopics_->currentRow();
    if (row < 0 || row >= static_cast<int>(help_.Topics().size())) return 0;
    return help_.Topics()[row].context;
}

void HelpViewer::ShowTopicAt(int row) {
    if (row < 0 || row >= static_cast<int>(help_.Topics().size())) return;
    const HelpTopic& topic = help_.Topics()[row];
    txtTopic_->setHtml(
        QStringLiteral("<h2>%1</h2>%2").arg(topic.title.toHtmlEscaped(), topic.body));
}

void HelpViewer::FollowLink(const QUrl& url) {
    // For "topic:7" the path is "7". A path that is not a number gives 0, which shows the no-topic
    // message unless some topic has context 0.
    if (url.scheme() == QStringLiteral("topic")) ShowContext(url.path().toInt());
}

}  // namespace tolvane::ui
