#pragma once

#include <QWidget>
#include <memory>

#include "data/baza.h"

class BazaTableModel;
class QTableView;
class Tokno_glowne;

namespace Ui {
class StatisticsPage;
}

// The statistics tab: the results grid over WynikT with the statistics status (Panel5), the
// level list and "z ciągiem" in the tool bar, the sort buttons and the side groups of parity,
// last digits and (bonus edition) the components of a draw.
class StatisticsPage : public QWidget {
    Q_OBJECT

public:
    StatisticsPage(Tokno_glowne& frame, QWidget* parent = nullptr);
    ~StatisticsPage() override;

    void LoadSettings();
    void SaveSettings();

    // The level list and "z ciągiem", which the frame puts into the tab's tool bar.
    QWidget* ToolBarTools() const;
    QTableView* ResultsGrid() const;
    BazaTableModel* ResultsModel() const { return m_results; }

    // Which statistic WynikT holds: 1 frequencies, 2 parity, 3 last occurrences, 4 number ranges,
    // 5 repeats, 6 last digits.
    int StatisticsKind() const { return m_kind; }
    // Shows WynikT the way a statistics kind lays it out: the grid's "Lp", "Ilość", "Data" and
    // "Opis" columns, the side groups " Parzyste i nieparzyste " and " Końcówki ", and which sort
    // buttons are enabled.
    void ApplyStatisticsLayout(int kind);
    // Marks sort button 1 ("&Liczbami"), 2 ("&Wynikiem") or 3 ("&Datą") with a red caption and
    // puts WynikT in that order ("idx_liczby", "idx_powtorzenie", table order).
    void SetStatisticsSort(int button);
    int StatisticsSort() const;  // the button whose caption is red: 1, 2 or 3

public slots:
    // The history as the history tab shows it; every statistic reads the draws through it.
    void SetHistoryView(const TableView& view) { m_historyView = view; }

private:
    void ApplyEditionLayout();

    Tokno_glowne& m_frame;
    TBaza& m_baza;
    std::unique_ptr<Ui::StatisticsPage> m_ui;
    BazaTableModel* m_results = nullptr;
    int m_kind = 1;
    TableView m_historyView{TableId::Historia, "idx_data", {}, {}};
};
