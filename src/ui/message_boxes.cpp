#include "ui/message_boxes.h"

#include <QMessageBox>

namespace tolvane::ui {

namespace {

// The texts use CR LF line breaks, as they are also written to files elsewhere;
// a box shows a lone line feed per break.
QString ForDisplay(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    return shown;
}

int Run(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, ForDisplay(text), buttons, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

}  // namespace

void QtMessageBoxes::Error(QWidget* owner, const QString& title, const QString& text) {
    Run(owner, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxes::Information(QWidget* owner, const QString& title, const QString& text) {
    Run(owner, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageBoxes::Question(QWidget* owner, const QString& title, const QString& text) {
    return Run(owner, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

}  // namespace tolvane::ui
