/*
 * Shows ChartData in a window as a bar chart with one bar per category, optionally with a red line
 * at the expected frequency. The user can save the chart as PNG or print it. The constructor
 * builds the chart, its axes and a QChartView inside the form's ChartArea. The save and print
 * buttons reach that same view through SaveImage and PrintTo, and the third button closes the
 * window.
 */
#include "stats/o_wykres.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>

#include "gui/prompts.h"
#include "ui_o_wykres.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Tokno_wykres::Tokno_wykres(const ChartData& chartData, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Window), m_ui(std::make_unique<Ui::Tokno_wykres>()) {
    m_ui->setupUi(this);
    // Closing the window deletes the dialog object.
    setAttribute(Qt::WA_DeleteOnClose);

    m_chart = new QChart();
    m_chart->setTitle(title.trimmed());
    m_chart->setAnimationOptions(QChart::NoAnimation);

    auto* bars = new QBarSet(FromUtf8(chartData.axisY));
    bars->setColor(QColor(0, 128, 128));
    QStringList categories;
    double highest = 0;
    for (const ChartBar& bar : chartData.bars) {
        *bars << bar.value;
        categories << FromUtf8(bar.label);
        highest = std::max(highest, bar.value);
    }
    auto* series = new QBarSeries();
    series->append(bars);
    series->setBarWidth(0.8);
    m_chart->addSeries(series);

    auto* axisX = new QBarCategoryAxis();
    axisX->append(categories);
    axisX->setTitleText(FromUtf8(chartData.axisX));
    // Numbers fit side by side; many groups ("7-12-31") stand on end.
    qsizetype longest = 0;
    for (const QString& c : categories) longest = std::max(longest, c.size());
    // Labels stand on end only when some are longer than two characters and all together would
    // exceed 60. For example, 25 groups like "7-12" give 100 and are turned, while single numbers
    // of up to two digits never are.
    if (longest > 2 && categories.size() * longest > 60) axisX->setLabelsAngle(-90);
    // More than 30 categories, such as a 49-number pool, get 7-point labels.
    if (categories.size() > 30) {
        QFont small = axisX->labelsFont();
        small.setPointSize(7);
        axisX->setLabelsFont(small);
    }
    axisX->setTruncateLabels(false);
    m_chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);

    auto* axisY = new QValueAxis();
    axisY->setTitleText(FromUtf8(chartData.axisY));
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    if (chartData.expected && !chartData.bars.empty()) {
        // The expected frequency from the first category to the last (points outside the
        // categories would widen the axis and cost the end labels).
        auto* line = new QLineSeries();
        line->setName(QStringLiteral("Liczebność oczekiwana"));
        line->setPen(QPen(QColor(Qt::red), 2));
        // Category positions are the indexes 0..n-1, so the line spans exactly from the first bar
        // to the last.
        line->append(0, *chartData.expected);
        line->append(static_cast<double>(chartData.bars.size() - 1), *chartData.expected);
        m_chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
        highest = std::max(highest, *chartData.expected);
    }
    // Adds 5% headroom above the tallest bar or line; the top is 1 when everything is 0 so the
    // axis still has a range. applyNiceNumbers then rounds it to tidy tick values.
    axisY->setRange(0, highest > 0 ? highest * 1.05 : 1);
    axisY->setTickCount(7);
    axisY->applyNiceNumbers();
    // Only the expected line needs a legend entry.
    m_chart->legend()->setVisible(chartData.expected.has_value());
    m_chart->legend()->setAlignment(Qt::AlignBottom);

    m_view = new QChartView(m_chart, m_ui->ChartArea);
    m_view->setObjectName(QStringLiteral("ChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_ui->ChartAreaLayout->addWidget(m_view);

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &Tokno_wykres::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &Tokno_wykres::BitBtn2Click);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

Tokno_wykres::~Tokno_wykres() = default;

// Grabs the view at its current on-screen size. Returns false when the file cannot be written.
bool Tokno_wykres::SaveImage(const QString& path) const { return m_view->grab().save(path, "PNG"); }

void Tokno_wykres::PrintTo(QPrinter& printer) const {
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = m_view->size();
    // The view's size is scaled to fit the page while keeping its proportions. Setting the window
    // to the view's rect maps the view's coordinates onto that area of the page.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(m_view->rect());
    m_view->render(&painter);
}

void Tokno_wykres::BitBtn1Click() {
    const QString path = AppPrompts().SaveFileName(this, QStringLiteral("Zapisz wykres"), QString(),
                                                   QStringLiteral("Obrazy PNG (*.png)"), QStringLiteral("png"));
    // An empty path means the dialog was cancelled, so nothing is saved or reported.
    if (path.isEmpty()) return;
    if (!SaveImage(path)) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Nie można zapisać pliku ") + path);
    }
}

void Tokno_wykres::BitBtn2Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // Nothing is printed unless the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}
