/*
 * Implements both print outputs: the Qt output keeps one high-resolution printer that the dialog
 * configures and later printing uses.
 */
#include "ui/print_output.h"

#include <QPrintDialog>
#include <QPrinter>

#include "print/print_document.h"

namespace tolvane::ui {

QtPrintOutput::QtPrintOutput() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrintOutput::~QtPrintOutput() = default;

bool QtPrintOutput::ChoosePrinter(QWidget* owner) {
    QPrintDialog dialog(printer_.get(), owner);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintOutput::Print(QTextDocument& document) {
    // Prints with whatever settings ChoosePrinter left on the shared printer; without that call,
    // the printer's defaults apply.
    PrintDocument(document, *printer_);
}

void PdfPrintOutput::Print(QTextDocument& document) {
    PrintToPdf(document, path_);
}

}  // namespace tolvane::ui
