/*
 * Tdialog_druk is a modal dialog that places bets onto paper coupons and prints them. Each show
 * that the application itself causes loads CouponSettings for the current edition, fills the
 * controls and draws a scaled preview of the page with the coupon on it. The arrow buttons move
 * the offset in steps of 0.1 mm or 1 mm, and the radio buttons change the orientation in
 * m_settings and the coupon kind in m_kind. Each offset or kind change recomputes the coupon count
 * from LiczbaT's row count and the layout, then moves the preview widgets. Printing runs one job
 * per coupon, or a single test page, through PrintJobs. Hiding the dialog writes the settings
 * back.
 */
#include "output/d_druk.h"

#include <QEvent>
#include <QPainter>
#include <QPrinter>
#include <QShowEvent>

#include "app/edition.h"
#include "data/baza.h"
#include "gui/error_text.h"
#include "gui/help.h"
#include "gui/prompts.h"
#include "gui/window_placement.h"
#include "output/printing.h"
#include "ui_d_druk.h"

namespace {

constexpr int kHelpContext = 6;

// A length with one decimal and a decimal comma: "0,0", "297,0".
QString OneDecimal(double value) { return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString TenthsText(int tenths) { return OneDecimal(tenths / 10.0); }

// The arrow of the preview: points the way the coupon goes into the printer, to the left for a
// lying coupon; a standing one takes it turned a quarter to point up.
QPixmap Arrow(bool pointingLeft) {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // The seven points trace a left-pointing arrow in the 64-pixel square. Its tip is at x=4, its
    // head is 56 pixels tall and its shaft runs from x=40 to x=60.
    const QPointF points[] = {{4, 32}, {40, 4}, {40, 20}, {60, 20}, {60, 44}, {40, 44}, {40, 60}};
    p.drawPolygon(points, 7);
    p.end();
    return pointingLeft ? pixmap : pixmap.transformed(QTransform().rotate(90));
}

// Fetches the number fields of range.count rows of LiczbaT, starting at index range.first in keys;
// the range must lie within keys. A value that is not an integer leaves that slot at the NumberRow
// default, and integers are narrowed to int16_t.
std::vector<NumberRow> ReadBets(TBaza& baza, const std::vector<int64_t>& keys, BetRange range) {
    std::vector<std::string> fields;
    for (int i = 1; i <= kNumberFieldCount; ++i) fields.push_back(NumberFieldName(i));
    const auto rows =
        baza.FetchRows(TableId::Liczba, fields, keys.data() + range.first, static_cast<size_t>(range.count));
    std::vector<NumberRow> bets;
    for (const auto& values : rows) {
        NumberRow bet;
        for (size_t i = 0; i < values.size(); ++i)
            if (const auto* n = std::get_if<int64_t>(&values[i])) bet.a[i] = static_cast<int16_t>(*n);
        bets.push_back(bet);
    }
    return bets;
}

}  // namespace

Tdialog_druk::Tdialog_druk(TBaza& baza, QWidget* parent)
    : QDialog(parent), m_baza(baza), m_ui(std::make_unique<Ui::Tdialog_druk>()) {
    m_ui->setupUi(this);
    // Keeps the dialog above other windows, asks Windows for a fixed-size frame and removes the
    // context-help button from the title bar.
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);
    SetHelpContext(this, kHelpContext);

    const TEdition& edition = Edition();
    // The coupon-kind group appears only when the edition has more than one layout. Its two
    // buttons take the names of layouts 0 and 1, the same indexes that RadioButton5Click stores in
    // m_kind.
    const bool twoKinds = CouponLayouts(edition).size() > 1;
    m_ui->GroupBox5->setVisible(twoKinds);
    if (twoKinds) {
        m_ui->RadioButton5->setText(QString::fromStdString(CouponLayouts(edition)[0].name));
        m_ui->RadioButton6->setText(QString::fromStdString(CouponLayouts(edition)[1].name));
    }
    const bool ownDraws = HasOwnDrawsChoice(edition);
    m_ui->Label15->setVisible(ownDraws);
    m_ui->SpinEdit3->setVisible(ownDraws);
    m_ui->LabelNoPrinter->setStyleSheet(QStringLiteral("color: #800000"));
    m_ui->b_left->setPixmap(Arrow(true));
    m_ui->b_top->setPixmap(Arrow(false));
    m_ui->Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: white; border: 1px solid black; }"));
    m_ui->Shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { background: #fff8dc; border: 1px solid #800000; }"));
    // The filter lets eventFilter rebuild the preview whenever the preview panel changes size.
    m_ui->Panel4->installEventFilter(this);
    // The offset lines keep their room as the offsets grow.
    const QFontMetrics metrics(m_ui->Label7->font());
    // The width is measured for the text of a 999,9 mm offset, and the second label copies it.
    m_ui->Label7->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("W prawo o 999,9 mm")));
    m_ui->Label8->setMinimumWidth(m_ui->Label7->minimumWidth());
    // The dialog is 20 pixels taller when the coupon-kind group is shown.
    resize(452, twoKinds ? 332 : 312);

    connect(m_ui->Button1, &QPushButton::clicked, this, &Tdialog_druk::Button1Click);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tdialog_druk::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &Tdialog_druk::BitBtn2Click);
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this, &Tdialog_druk::RadioButton1Click);
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, &Tdialog_druk::RadioButton2Click);
    connect(m_ui->RadioButton3, &QRadioButton::clicked, this, &Tdialog_druk::RadioButton3Click);
    // Both step buttons share one handler. StepTenths reads only RadioButton3, so either click
    // just redraws the offsets with the new step.
    connect(m_ui->RadioButton4, &QRadioButton::clicked, this, &Tdialog_druk::RadioButton3Click);
    connect(m_ui->RadioButton5, &QRadioButton::clicked, this, &Tdialog_druk::RadioButton5Click);
    // Both kind buttons share RadioButton5Click, which reads RadioButton6 to choose the layout.
    connect(m_ui->RadioButton6, &QRadioButton::clicked, this, &Tdialog_druk::RadioButton5Click);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &Tdialog_druk::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this, &Tdialog_druk::SpeedButton2Click);
    connect(m_ui->SpeedButton3, &QToolButton::clicked, this, &Tdialog_druk::SpeedButton3Click);
    connect(m_ui->SpeedButton4, &QToolButton::clicked, this, &Tdialog_druk::SpeedButton4Click);
    connect(m_ui->SpeedButton5, &QToolButton::clicked, this, &Tdialog_druk::SpeedButton5Click);
}

Tdialog_druk::~Tdialog_druk() = default;

// m_kind is 0 or 1 and is changed only by the kind buttons, which are shown only when there are
// two layouts.
const CouponLayout& Tdialog_druk::Layout() const { return CouponLayouts(Edition())[m_kind]; }

// Marks per bet are stored before exec so the print handler uses them; the return value is exec's
// result.
int Tdialog_druk::ShowFor(int marksPerBet) {
    m_marksPerBet = marksPerBet;
    return exec();
}

void Tdialog_druk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system. Only a show caused by the application
    // reloads the settings and recentres the dialog, so a re-show from the window system keeps
    // unsaved changes in m_settings.
    if (event->spontaneous()) return;
    CentreOnScreen(*this);
    FormShow();
}

void Tdialog_druk::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Likewise, only a hide caused by the application saves the settings.
    if (!event->spontaneous()) FormClose();
}

bool Tdialog_druk::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned so the panel still handles its own resize.
    if (watched == m_ui->Panel4 && event->type() == QEvent::Resize) FormResize();
    return QDialog::eventFilter(watched, event);
}

void Tdialog_druk::FormShow() {
    // The stored settings replace m_settings on every show, so changes not saved at the last close
    // are lost.
    m_settings = ReadCouponSettings(Edition());
    (m_settings.horizontal ? m_ui->RadioButton1 : m_ui->RadioButton2)->setChecked(true);
    // The draws count lives in the spin box while the dialog is open; FormClose reads it back from
    // there.
    m_ui->SpinEdit3->setValue(m_settings.drawsToMark);
    m_ui->LabelNoPrinter->setVisible(PrintsToPdf());
    RefreshOffsets();
    RefreshPreview();
    RefreshPrinterLines();
}

void Tdialog_druk::FormClose() {
    // Only the offsets and orientation are kept up to date in m_settings, so the spin box value
    // must be copied in before writing.
    m_settings.drawsToMark = m_ui->SpinEdit3->value();
    WriteCouponSettings(Edition(), m_settings);
}

void Tdialog_druk::FormResize() { RefreshPreview(); }

// Returns 1 tenth (0.1 mm) when RadioButton3 is checked and 10 tenths (1 mm) otherwise.
int Tdialog_druk::StepTenths() const { return m_ui->RadioButton3->isChecked() ? 1 : 10; }

void Tdialog_druk::RefreshOffsets() {
    const int step = StepTenths();
    // A decrease button is disabled when one step would go below zero. With an offset of 5 tenths
    // and a 1 mm step of 10 tenths, it is off even though its handler would clamp to 0.
    m_ui->SpeedButton1->setEnabled(m_settings.offset.xTenths >= step);
    m_ui->SpeedButton2->setEnabled(m_settings.offset.yTenths >= step);
    m_ui->SpeedButton3->setEnabled(true);
    m_ui->SpeedButton5->setEnabled(true);
    m_ui->Label7->setText(QStringLiteral("W prawo o ") + TenthsText(m_settings.offset.xTenths) + QStringLiteral(" mm"));
    m_ui->Label8->setText(QStringLiteral("W dół o ") + TenthsText(m_settings.offset.yTenths) + QStringLiteral(" mm"));
    // The coupon count depends on LiczbaT's row count and the current layout's bets per coupon.
    m_maxCoupons = CouponCount(m_baza.RowCount(TableId::Liczba), Layout().BetsPerCoupon());
    // The maximum never falls below the spin box's minimum, and setValue clamps m_maxCoupons into
    // that range. Every refresh, including an offset change, resets the chosen count to this
    // maximum.
    m_ui->SpinEdit1->setMaximum(std::max(m_maxCoupons, m_ui->SpinEdit1->minimum()));
    m_ui->SpinEdit1->setValue(m_maxCoupons);
    m_ui->Label10->setText(QStringLiteral("Max ilość kuponów: ") + QString::number(m_maxCoupons));
    RefreshPreview();
}

// Reads the current printer's paper size in device pixels and its logical DPI, and passes them
// with the panel's inner size and the settings to ComputePreview. The page, coupon and arrow
// widgets are then placed at the returned rectangles, shifted by the panel's content origin.
void Tdialog_druk::RefreshPreview() {
    QPrinter& printer = CurrentPrinter();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    PreviewInput in;
    in.pageWidthPx = paper.width();
    in.pageHeightPx = paper.height();
    in.dpiX = printer.logicalDpiX();
    in.dpiY = printer.logicalDpiY();
    in.panelWidth = m_ui->Panel4->contentsRect().width();
    in.panelHeight = m_ui->Panel4->contentsRect().height();
    in.offset = m_settings.offset;
    in.horizontal = m_settings.horizontal;
    const Preview p = ComputePreview(in);
    // The scale is kept so that PreviewScale can report it.
    m_previewScale = p.scale;
    const QPoint origin = m_ui->Panel4->contentsRect().topLeft();
    auto place = [&](QWidget* w, const PreviewRect& r) {
        w->setGeometry(QRect(origin + QPoint(r.x, r.y), QSize(r.width, r.height)));
    };
    place(m_ui->Shape1, p.page);
    place(m_ui->Shape2, p.coupon);
    // Only the arrow for the chosen orientation is shown. raise puts it above the page and coupon
    // shapes that were placed before it.
    QLabel* arrow = in.horizontal ? m_ui->b_left : m_ui->b_top;
    place(arrow, p.arrow);
    arrow->setVisible(true);
    (in.horizontal ? m_ui->b_top : m_ui->b_left)->setVisible(false);
    arrow->raise();
}

void Tdialog_druk::RefreshPrinterLines() {
    QPrinter& printer = CurrentPrinter();
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF pageMm = printer.pageRect(QPrinter::Millimeter);
    auto mm = [](double value) { return OneDecimal(value) + QStringLiteral("mm"); };
    // Page height and width are converted from paper pixels with PixelsToMm, while the printable
    // area is read directly in millimetres. OneDecimal formats each value, so 4.23 is shown as
    // "4,2mm".
    m_ui->Label1->setText(QStringLiteral("Wysokość strony= ") + mm(PixelsToMm(paper.height(), dpiY)));
    m_ui->Label2->setText(QStringLiteral("Szerokość strony= ") + mm(PixelsToMm(paper.width(), dpiX)));
    m_ui->Label3->setText(QStringLiteral("Wysokość obszaru= ") + mm(pageMm.height()));
    m_ui->Label4->setText(QStringLiteral("Szerokość obszaru= ") + mm(pageMm.width()));
    // A margin is the pixel gap between the origin of the printable area and the origin of the
    // paper.
    m_ui->Label5->setText(QStringLiteral("Lewy margines= ") + mm(PixelsToMm(page.left() - paper.left(), dpiX)));
    m_ui->Label6->setText(QStringLiteral("Górny margines= ") + mm(PixelsToMm(page.top() - paper.top(), dpiY)));
}

void Tdialog_druk::RadioButton1Click() {
    // Only the preview is redrawn, because neither the offsets nor the coupon count depend on the
    // orientation.
    m_settings.horizontal = true;
    RefreshPreview();
}

void Tdialog_druk::RadioButton2Click() {
    m_settings.horizontal = false;
    RefreshPreview();
}

void Tdialog_druk::RadioButton3Click() { RefreshOffsets(); }

void Tdialog_druk::RadioButton5Click() {
    // RadioButton6 selects layout 1 and anything else selects layout 0. RefreshOffsets is needed
    // because the coupon count depends on the layout's bets per coupon.
    m_kind = m_ui->RadioButton6->isChecked() ? 1 : 0;
    RefreshOffsets();
}

void Tdialog_druk::SpeedButton1Click() {
    // The result is clamped at zero, so xTenths 3 with a 1 mm step gives 0, not -7.
    m_settings.offset.xTenths = std::max(0, m_settings.offset.xTenths - StepTenths());
    RefreshOffsets();
}

void Tdialog_druk::SpeedButton2Click() {
    m_settings.offset.yTenths = std::max(0, m_settings.offset.yTenths - StepTenths());
    RefreshOffsets();
}

void Tdialog_druk::SpeedButton3Click() {
    m_settings.offset.xTenths += StepTenths();
    RefreshOffsets();
}

void Tdialog_druk::SpeedButton4Click() {
    // Both offsets return to 0 and the orientation is kept.
    m_settings.offset = {};
    RefreshOffsets();
}

void Tdialog_druk::SpeedButton5Click() {
    m_settings.offset.yTenths += StepTenths();
    RefreshOffsets();
}

void Tdialog_druk::BitBtn1Click() {
    // After printer setup the paper, margins and output kind may be different, so the PDF label,
    // the preview and the page lines are all refreshed. The coupon count is left alone because it
    // does not depend on the printer.
    AppPrompts().PrinterSetup(this, CurrentPrinter());
    m_ui->LabelNoPrinter->setVisible(PrintsToPdf());
    RefreshPreview();
    RefreshPrinterLines();
}

bool Tdialog_druk::PrintJobs(int jobs, const std::function<void(QPainter&, int)>& paint) {
    try {
        // Any exception from RunPrintJobs, including one thrown by `paint` while bets are read,
        // ends the run at that job with a single message and returns false.
        return RunPrintJobs(jobs, paint);
    } catch (...) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Błąd odczytu zakładów: %1").arg(ErrorText(std::current_exception())));
        return false;
    }
}

bool Tdialog_druk::RunPrintJobs(int jobs, const std::function<void(QPainter&, int)>& paint) {
    QPrinter& printer = CurrentPrinter();
    QString pdf;
    // For PDF output the file name is asked only once, and an empty answer cancels before any job
    // starts.
    if (PrintsToPdf()) {
        pdf = AskPdfFileName(this);
        if (pdf.isEmpty()) return false;
    }
    for (int job = 0; job < jobs; ++job) {
        // Each job gets its own file from PdfFileOfJob and its own QPainter begin and end, which
        // is what turns each coupon into a separate job.
        if (!pdf.isEmpty()) printer.setOutputFileName(PdfFileOfJob(pdf, job, jobs));
        QPainter painter;
        // A failed begin shows a message and skips the remaining jobs.
        if (!painter.begin(&printer)) {
            AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                                 QStringLiteral("Nie można rozpocząć wydruku na drukarce."));
            return false;
        }
        paint(painter, job);
        painter.end();
    }
    return true;
}

// One print job per coupon: coupon k carries the bets k * n + 1 .. k * n + n of LiczbaT in its
// fields, the system box of MarksPerBet, the always-marked box and the draws box.
void Tdialog_druk::BitBtn2Click() {
    const TEdition& edition = Edition();
    const CouponLayout& layout = Layout();
    std::vector<int64_t> keys;
    long long bets = 0;
    // The bonus edition takes its draws count from its own spin box; the other editions use
    // SpinEdit2.
    const int draws = HasOwnDrawsChoice(edition) ? m_ui->SpinEdit3->value() : m_ui->SpinEdit2->value();
    QPrinter& printer = CurrentPrinter();
    // The job count comes from SpinEdit1, whose maximum RefreshOffsets sets from m_maxCoupons.
    PrintJobs(m_ui->SpinEdit1->value(), [&](QPainter& painter, int coupon) {
        // Keys are read inside the first job, after any PDF name has been chosen. A cancelled file
        // choice therefore reads nothing, and a read failure reaches PrintJobs' message. Later
        // jobs reuse the keys and count captured by reference.
        if (coupon == 0) {
            keys = m_baza.RowKeys(TableView{TableId::Liczba});
            bets = static_cast<long long>(keys.size());
        }
        CouponContent content;
        // BetsOfCoupon picks this coupon's slice of the keys from the total bet count and the bets
        // per coupon.
        content.bets = ReadBets(m_baza, keys, BetsOfCoupon(bets, layout.BetsPerCoupon(), coupon));
        content.marksPerBet = m_marksPerBet;
        content.bonusField = edition.HasBonus();
        content.draws = draws;
        // Marks are painted with the current offset and orientation at the printer's logical DPI,
        // the same DPI the preview uses.
        PaintMarks(painter, CouponMarks(layout, content), layout.mark, m_settings.offset, m_settings.horizontal,
                   printer.logicalDpiX(), printer.logicalDpiY());
    });
}

void Tdialog_druk::Button1Click() {
    const CouponLayout& layout = Layout();
    QPrinter& printer = CurrentPrinter();
    // Prints a single page of TestPageMarks for the current layout, using the same offset and
    // orientation as the coupons.
    PrintJobs(1, [&](QPainter& painter, int) {
        PaintMarks(painter, TestPageMarks(layout), layout.mark, m_settings.offset, m_settings.horizontal,
                   printer.logicalDpiX(), printer.logicalDpiY());
    });
}
