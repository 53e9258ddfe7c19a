#pragma once
// The printout as a rich-text document and its printing: the title's leading
// part 14-point bold, everything else 8-point regular, in the document's
// default font face, paginated over the printer's printable area with no
// header, footer or page number.

#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

namespace tolvane {

struct PrintText;

std::unique_ptr<QTextDocument> BuildPrintDocument(const PrintText& text);

// Prints the document as one job with an empty title.
void PrintDocument(QTextDocument& document, QPrinter& printer);

// Prints to a PDF file at path; a new file is readable by its owner only,
// since it holds passwords in clear. Throws TolvaneError when it cannot be written.
void PrintToPdf(QTextDocument& document, const QString& path);

}  // namespace tolvane
