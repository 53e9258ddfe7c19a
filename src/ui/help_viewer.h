#pragma once
// The window that shows the help file: the list of topics on the left, the
// chosen topic on the right.

#include <QWidget>

#include "ui/help_file.h"

class QListWidget;
class QTextBrowser;
class QUrl;

namespace tolvane::ui {

class HelpViewer final : public QWidget {
    Q_OBJECT
public:
    HelpViewer(HelpFile help, QWidget* owner);

    // Shows the topic of the context number (the first topic when there is none).
    void ShowContext(int context);
    int CurrentContext() const;

private:
    void ShowTopicAt(int row);
    void FollowLink(const QUrl& url);

    HelpFile help_;
    QListWidget* lstTopics_;
    QTextBrowser* txtTopic_;
};

}  // namespace tolvane::ui
