#include "ui/progress_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/cp1252.h"

namespace tolvane::ui {

TfrmProgress::TfrmProgress(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    // The operation ends the window itself; the user cannot close it halfway.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Events run while the bar moves; no other window may start a second run.
    setWindowModality(Qt::ApplicationModal);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(pbProgress);
    setMinimumWidth(320);
}

void TfrmProgress::Open(std::string_view message) {
    lblMessage->setText(Cp1252ToQString(message));
    pbProgress->setValue(0);
    if (!isVisible()) show();
    QCoreApplication::processEvents();
}

void TfrmProgress::Set(int percent) {
    pbProgress->setValue(qBound(0, percent, 100));
    QCoreApplication::processEvents();
}

void TfrmProgress::Close() {
    hide();
}

}  // namespace tolvane::ui
