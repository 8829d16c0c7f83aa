/*
 * Holds the one printer every printout shares, the naming of PDF output files, the painting of
 * coupon marks, and PrinterListing, a ListingSink that draws text lines with a QPainter. A
 * PrinterListing must be opened before Line can write: until then Line returns false. Close may be
 * called more than once, since it ends only a running painter, and the destructor calls it.
 */
#include "output/printing.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "gui/prompts.h"

QPrinter& CurrentPrinter() {
    // Created on the first call and never deleted, so choices made on it persist across printouts.
    // It uses high resolution, and it is switched to PDF output once, at creation, when the system
    // lists no printers.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty()) p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    }();
    return *printer;
}

bool PrintsToPdf() { return CurrentPrinter().outputFormat() == QPrinter::PdfFormat; }

QString AskPdfFileName(QWidget* parent) {
    return AppPrompts().SaveFileName(parent, QStringLiteral("Wydruk do pliku PDF"), QString(),
                                     QStringLiteral("Pliki PDF (*.pdf)"), QStringLiteral("pdf"));
}

QString PdfFileOfJob(const QString& chosen, int job, int jobs) {
    // For example, "a.pdf" for job 0 of 3 gives "a_1.pdf". The suffix test ignores case, so
    // "a.PDF" gives the stem "a". A name without a .pdf suffix keeps its whole text: "a.txt" gives
    // "a.txt_1.pdf".
    if (jobs <= 1) return chosen;
    const QFileInfo info(chosen);
    const QString stem = info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
                             ? chosen.left(chosen.size() - info.suffix().size() - 1)
                             : chosen;
    return stem + QLatin1Char('_') + QString::number(job + 1) + QLatin1String(".pdf");
}

void PaintMarks(QPainter& painter, const std::vector<CouponPoint>& marks, const MarkShape& shape, PrintOffset offset,
                bool horizontal, double dpiX, double dpiY) {
    for (const CouponPoint& p : marks) {
        const PixelRect r = ToPixels(MarkRect(shape, p, offset, horizontal), dpiX, dpiY);
        // The pixel rectangle's edges are turned into a width and a height by subtraction.
        painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::black);
    }
}

PrinterListing::PrinterListing(QPrinter& printer) : m_printer(printer) {}

PrinterListing::~PrinterListing() { Close(); }

bool PrinterListing::Open() {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        return false;
    }
    const QFontMetrics metrics = m_painter->fontMetrics();
    // The line height is at least 1, so m_y always advances.
    m_lineHeight = std::max(1, metrics.lineSpacing());
    m_ascent = metrics.ascent();
    m_y = 0;
    return true;
}

bool PrinterListing::Line(const std::string& utf8) {
    if (!m_painter) return false;
    // The m_y > 0 test prints the first line of a page even when it is taller than the page, so no
    // endless run of empty pages can start. With a page height of 1000 and lines of 40, the 26th
    // line finds m_y = 1000 and opens a new page.
    if (m_y > 0 && m_y + m_lineHeight > m_printer.height()) {
        if (!m_printer.newPage()) return false;
        m_y = 0;
    }
    // The baseline sits at m_y + ascent, so the top of the text lies at m_y.
    m_painter->drawText(0, m_y + m_ascent, QString::fromStdString(utf8));
    m_y += m_lineHeight;
    return true;
}

bool PrinterListing::Close() {
    if (!m_painter) return true;
    const bool ok = m_painter->end();
    // The painter is released even when end() fails, so a second Close returns true.
    m_painter.reset();
    return ok;
}
