/*
 * Turns the composed printout paragraphs into a rich-text document and paints it page by page onto
 * a printer or into a PDF file. BuildPrintDocument decodes each Windows-1252 paragraph and gives
 * the first one a bold title run. PrintDocument lays the document out for the printer's page
 * rectangle and draws each page through a shifted, clipped view. PrintToPdf creates the target
 * file owner-only before printing into it.
 */
#include "print/print_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "print/print_text.h"
#include "store/path_text.h"

namespace tolvane {
namespace {

constexpr int kTitlePointSize = 14;
constexpr int kBodyPointSize = 8;

QTextCharFormat CharFormat(int pointSize, bool bold) {
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// Creates a new file empty and owner-only, so that the printer's output
// never exists with wider permissions. An existing file keeps its own.
void PrepareOwnerOnlyFile(const QString& path) {
    // An existing path returns at once, so its current permissions stay as they are.
    if (QFileInfo::exists(path)) return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw TolvaneError("Cannot write the file " + FileAndReason(path, file.errorString()));
    }
}

}  // namespace

std::unique_ptr<QTextDocument> BuildPrintDocument(const PrintText& text) {
    auto document = std::make_unique<QTextDocument>();
    QFont font = document->defaultFont();
    font.setPointSize(kBodyPointSize);
    document->setDefaultFont(font);
    const QTextCharFormat body = CharFormat(kBodyPointSize, false);
    QTextCursor cursor(document.get());
    cursor.setBlockCharFormat(body);
    for (std::size_t i = 0; i < text.paragraphs.size(); ++i) {
        const QString paragraph = Cp1252ToQString(text.paragraphs[i]);
        if (i == 0) {
            // boldLength counts bytes, and each Windows-1252 byte decodes to exactly one UTF-16
            // unit, so the split falls at the same place; a boldLength of 27 bolds the first 27
            // characters.
            const auto bold = static_cast<qsizetype>(text.boldLength);
            cursor.insertText(paragraph.left(bold), CharFormat(kTitlePointSize, true));
            cursor.insertText(paragraph.mid(bold), body);
        } else {
            // Each later paragraph opens a block of its own, so an empty string still prints as an
            // empty line.
            cursor.insertBlock(QTextBlockFormat(), body);
            cursor.insertText(paragraph, body);
        }
    }
    return document;
}

void PrintDocument(QTextDocument& document, QPrinter& printer) {
    printer.setDocName(QString());
    // Laid out for the printer itself, so that point sizes print true.
    document.documentLayout()->setPaintDevice(&printer);
    // The document's page size is set to this device-pixel rectangle, so pageCount() splits the
    // layout into printer pages.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    document.setPageSize(page.size());
    QPainter painter;
    if (!painter.begin(&printer)) throw TolvaneError("The printer could not be started");
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.newPage();
        // Page i is the strip of the continuous layout from i times the page height; the third
        // page (i = 2) of 1000-pixel pages covers 2000 to 3000, and translating by -2000 draws it
        // at the page's top.
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text is drawn black whatever the default palette holds.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
}

void PrintToPdf(QTextDocument& document, const QString& path) {
    PrepareOwnerOnlyFile(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintDocument(document, printer);
}

}  // namespace tolvane
