#pragma once
// Where a printout goes: the print dialog's printer choice and the printing
// itself, behind an interface so that tests print to a PDF file instead of
// blocking on the print dialog.

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tolvane::ui {

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // Asks for the printer and its settings; false when the user cancels.
    virtual bool ChoosePrinter(QWidget* owner) = 0;
    // Prints the document to the chosen printer as one job.
    virtual void Print(QTextDocument& document) = 0;
};

// The platform's print dialog and printer.
class QtPrintOutput final : public PrintOutput {
public:
    QtPrintOutput();
    ~QtPrintOutput() override;
    bool ChoosePrinter(QWidget* owner) override;
    void Print(QTextDocument& document) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

// A PDF file at path; the printer choice is always confirmed.
class PdfPrintOutput final : public PrintOutput {
public:
    explicit PdfPrintOutput(QString path) : path_(std::move(path)) {}
    bool ChoosePrinter(QWidget*) override { return true; }
    void Print(QTextDocument& document) override;

private:
    QString path_;
};

}  // namespace tolvane::ui
