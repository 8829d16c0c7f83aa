#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "output/coupon_geometry.h"
#include "output/listing_text.h"

class QPainter;
class QPrinter;
class QWidget;

// The printer every printout goes to: the system's default printer, or, on a machine without an
// installed printer, PDF output into a file the user names for each printout.
QPrinter& CurrentPrinter();
// True when the printouts go into PDF files: no printer is installed, or the printer setup chose
// PDF output.
bool PrintsToPdf();
// Asks for the PDF file a printout goes to; empty when the user cancelled.
QString AskPdfFileName(QWidget* parent);
// The file of print job `job` (0-based) of `jobs` when each job needs a PDF file of its own:
// the chosen name for a single job, otherwise "<name>_<job + 1>.pdf".
QString PdfFileOfJob(const QString& chosen, int job, int jobs);

// Fills the marks as black rectangles at the device's resolution; the painter's origin is the
// printable area's top-left corner.
void PaintMarks(QPainter& painter, const std::vector<CouponPoint>& marks, const MarkShape& shape, PrintOffset offset,
                bool horizontal, double dpiX, double dpiY);

// Plain text lines on the printer, a new page whenever the page is full. Open() starts the print
// job and Close() ends it; a failure to start is reported by Open().
class PrinterListing final : public ListingSink {
public:
    explicit PrinterListing(QPrinter& printer);
    ~PrinterListing() override;
    bool Open();
    bool Line(const std::string& utf8) override;
    bool Close();

private:
    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_y = 0;
    int m_lineHeight = 0;
    int m_ascent = 0;
};
