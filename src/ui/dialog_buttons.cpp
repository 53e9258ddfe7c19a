/*
 * Builds the right-aligned OK and Cancel row; both buttons are children of the dialog, and the row
 * layout belongs to the given layout.
 */
#include "ui/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace tolvane::ui {

OkCancelButtons AddOkCancelRow(QDialog& dialog, QBoxLayout& layout) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Cancel from becoming the button Enter presses while it has focus.
    cancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return {ok, cancel};
}

}  // namespace tolvane::ui
