#pragma once
// The links in the comments pane: marking them in the link colour, the hand
// pointer over them and opening one when it is clicked.

#include <QColor>
#include <QObject>
#include <QString>

#include "settings/colour_text.h"

class QPalette;
class QTextEdit;

namespace tolvane::ui {

class UrlOpener;

// A colour value as the screen shows it; a system colour is taken from the
// palette, as the desktop theme paints it.
QColor ScreenColour(Colour colour, const QPalette& palette);

// The link colour from its stored text (URLColor); text that names no colour
// gives the highlight colour.
QColor LinkColour(const QString& storedText, const QPalette& palette);

// Gives the whole text the default look, then underlines every link in the
// colour, and puts the caret back at the start.
void HighlightLinks(QTextEdit& pane, const QColor& colour);

// Watches the pane's mouse: the hand pointer over a link, and a left-button
// release over one opens it through the opener.
class CommentLinkPointer final : public QObject {
    Q_OBJECT
public:
    CommentLinkPointer(QTextEdit& pane, UrlOpener& opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PointAt(const QPoint& at);

    QTextEdit& pane_;
    // Kept apart from pane_: while the pane is destroyed its viewport still
    // receives events, and the pane can no longer be asked for it.
    QObject* const viewport_;
    UrlOpener& opener_;
    // The link under the pointer; empty over any other text.
    QString currentLink_;
};

}  // namespace tolvane::ui
