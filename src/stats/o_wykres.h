#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "stats/chart_data.h"

class QChart;
class QChartView;
class QPrinter;

namespace Ui {
class Tokno_wykres;
}

// The chart of the statistic the statistics tab shows, in a window of its own: bars, and for
// frequencies the expected frequency as a line. It can be saved as PNG and printed.
class Tokno_wykres : public QDialog {
    Q_OBJECT

public:
    Tokno_wykres(const ChartData& chartData, const QString& title, QWidget* parent = nullptr);
    ~Tokno_wykres() override;

    QChart* Chart() const { return m_chart; }
    // Writes the chart as a PNG picture; false when the file cannot be written.
    bool SaveImage(const QString& path) const;
    // Draws the chart on one page of `printer`, scaled to its printable area.
    void PrintTo(QPrinter& printer) const;

private:
    void BitBtn1Click();  // save as PNG
    void BitBtn2Click();  // print

    std::unique_ptr<Ui::Tokno_wykres> m_ui;
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
};
