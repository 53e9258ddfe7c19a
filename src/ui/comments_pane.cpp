/*
 * Turns stored colour values into screen colours, and marks and follows the links in a comments
 * text edit. HighlightLinks formats the ranges FindCommentLinks finds in the plain text, using
 * them as document positions. CommentLinkPointer filters the viewport's mouse events: each move or
 * release maps the pointer into the document, records the link under it and sets the pointer
 * shape, and a left release on a link opens it.
 */
#include "ui/comments_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "editing/comment_links.h"
#include "editing/link_target.h"
#include "settings/colour_text.h"
#include "ui/url_opener.h"

namespace tolvane::ui {

namespace {

// The desktop's system colour numbers that have a palette role.
QPalette::ColorRole SystemColourRole(Colour number) {
    switch (number) {
        case 5:
            return QPalette::Base;
        case 8:
            return QPalette::Text;
        case 14:
            return QPalette::HighlightedText;
        case 15:
            return QPalette::Button;
        case 18:
            return QPalette::ButtonText;
        default:
            return QPalette::Highlight;
    }
}

}  // namespace

QColor ScreenColour(Colour colour, const QPalette& palette) {
    // Only a value carrying every bit of kSystemColourFlag is a system colour; its low byte then
    // picks the palette role.
    if ((colour & kSystemColourFlag) == kSystemColourFlag) {
        return palette.color(SystemColourRole(colour & 0xFF));
    }
    // A fixed colour is 0x00BBGGRR: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QColor LinkColour(const QString& storedText, const QPalette& palette) {
    return ScreenColour(ColourFromText(storedText.toStdString()).value_or(kHighlightColour),
                        palette);
}

void HighlightLinks(QTextEdit& pane, const QColor& colour) {
    const bool updates = pane.updatesEnabled();
    // Repainting is held off while every link is formatted, and the earlier state, not simply on,
    // is put back at the end.
    pane.setUpdatesEnabled(false);
    QTextCursor cursor(pane.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setFontUnderline(false);
    plain.clearForeground();
    // Links formatted by an earlier call, or text that has stopped being a link, lose their
    // underline and colour here before the current links are marked.
    cursor.mergeCharFormat(plain);
    QTextCharFormat link;
    link.setFontUnderline(true);
    link.setForeground(colour);
    for (const CommentLink& found : FindCommentLinks(pane.toPlainText())) {
        cursor.setPosition(found.range.start);
        cursor.setPosition(found.range.start + found.range.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
    }
    QTextCursor start(pane.document());
    pane.setTextCursor(start);
    pane.setUpdatesEnabled(updates);
}

CommentLinkPointer::CommentLinkPointer(QTextEdit& pane, UrlOpener& opener)
    : QObject(&pane), pane_(pane), viewport_(pane.viewport()), opener_(opener) {
    // Without mouse tracking the viewport gets move events only while a button is held, so the
    // hand pointer would not follow hovering.
    pane.viewport()->setMouseTracking(true);
    pane.viewport()->installEventFilter(this);
}

void CommentLinkPointer::PointAt(const QPoint& at) {
    // Viewport coordinates plus the scroll offsets give document coordinates; hitTest with
    // ExactHit returns -1 when the point is off the text.
    const QPoint inDocument(at.x() + pane_.horizontalScrollBar()->value(),
                            at.y() + pane_.verticalScrollBar()->value());
    const int position = pane_.document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    const std::optional<CommentLink> link =
        position < 0 ? std::nullopt : CommentLinkAt(pane_.toPlainText(), position);
    currentLink_ = link ? link->target : QString();
    if (link) {
        pane_.viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        pane_.viewport()->unsetCursor();
    }
}

bool CommentLinkPointer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_) return false;
    if (event->type() == QEvent::MouseMove) {
        PointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        PointAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && !currentLink_.isEmpty() &&
            !pane_.textCursor().hasSelection()) {
            const QUrl url = CommentLinkUrl(currentLink_);
            if (!url.isEmpty()) opener_.OpenUrl(url);
        }
    }
    return false;
}

}  // namespace tolvane::ui
