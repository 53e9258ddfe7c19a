/*
 * Builds the parts of Options pages: a page is a widget whose vertical layout ends in a stretch,
 * AddSection puts each headed group box just before that stretch, and the other helpers create
 * controls with an object name and caption.
 */
#include "ui/options_page_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::ui {

QWidget* NewOptionsPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    return page;
}

QVBoxLayout* AddSection(QWidget& page, const char* heading) {
    auto* section = new QGroupBox(QString::fromLatin1(heading), &page);
    auto* controls = new QVBoxLayout(section);
    // The cast holds only for pages made by NewOptionsPage, whose layout is a QVBoxLayout with the
    // stretch last.
    auto* pageLayout = static_cast<QVBoxLayout*>(page.layout());
    // Before the closing stretch, so that sections stay at the top.
    pageLayout->insertWidget(pageLayout->count() - 1, section);
    return controls;
}

QCheckBox* AddCheck(QBoxLayout& layout, const char* name, const char* caption) {
    // Created without a parent; it takes the layout's widget as parent once the layout sits on
    // one.
    auto* check = new QCheckBox(QString::fromLatin1(caption));
    check->setObjectName(QString::fromLatin1(name));
    layout.addWidget(check);
    return check;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in the dialog is OK's, whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NewReadOnlyBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace tolvane::ui
