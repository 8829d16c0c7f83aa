#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/baza.h"
#include "data/number_row.h"
#include "stats/chart_data.h"
#include "stats/draw_statistics.h"
#include "stats/results_writer.h"

class BazaTableModel;
class ProgressSink;
class QTableView;
class PageHost;
class Tdialog_pola;
class Tdialog_poszukiwacz;
class Tokno_wykres;

namespace Ui {
class StatisticsPage;
}

// The statistics tab: the results grid over WynikT with the statistics status (Panel5), the
// level list and "z ciągiem" in the tool bar, the sort buttons and the side groups of parity,
// last digits and (bonus edition) the components of a draw.
class StatisticsPage : public QWidget {
    Q_OBJECT

public:
    StatisticsPage(PageHost& frame, QWidget* parent = nullptr);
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

    // Ascending fixed group of the last frequency statistic computed "z ciągiem"; empty otherwise.
    const std::vector<int>& FixedRun() const { return m_fixedRun; }
    // The chart window now open, if any.
    Tokno_wykres* ChartWindow() const;

    // The long-lived dialogs the tab uses (created after the window); binds the tab's commands.
    void AttachDialogs(Tdialog_pola& numberDialog, Tdialog_poszukiwacz& results);
    // Where the tab reads the numbers of the history's current draw and the marks per bet of the
    // bet set (values the other tabs publish; set by the main window).
    void SetCurrentDrawSource(std::function<std::optional<NumberRow>()> source) { m_currentDraw = std::move(source); }
    void SetMarksPerBetSource(std::function<int()> source) { m_marksPerBet = std::move(source); }
    // The status line (Panel5), the first line of the statistics listing.
    QString StatusText() const;

    // Commands of the tab (statistics_commands.cpp, statistics_draw_commands.cpp).
    void LiczeboscExecute();
    void ToolButton53Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Prz_NParzExecute();
    void KoncowkiExecute();
    void OstatnieExecute();
    void HistoriaPrzedzialExecute();
    void StatPoprzedniExecute();
    void HistoriaWystapExecute();
    void WykresExecute();

public Q_SLOTS:
    // The history as the history tab shows it; every statistic reads the draws through it.
    void SetHistoryView(const TableView& view) { m_historyView = view; }

private:
    void ApplyEditionLayout();

    // The width of a draw: the bonus edition's main numbers, else the numbers of the history
    // grid's current row (the first row of the history when none is current); DrawSize when the
    // history is empty.
    int HistoryDrawSize() const;
    bool HistoryIsEmpty() const;
    // " Składowe statystyki " of the bonus edition: the choice and the value of ComboBox3 (0 for all).
    struct Components {
        BonusComponent component = BonusComponent::MainOnly;
        int value = 0;
        QString valueText;  // the text of ComboBox3
    };
    Components ChosenComponents() const;
    // The request of a draw statistic over the chosen components.
    DrawStatisticsRequest DrawRequest(const Components& components) const;
    // Shows a core outcome that computed nothing: its message (if it has one). True when the
    // statistic ran (to its end, aborted, or stopped by a row that failed).
    bool Ran(StatisticsError error);
    // A row of WynikT could not be written at the draw `draw` (0-based): the message, an empty
    // table shown as `kind` lays it out, and "Błąd obliczeń".
    void ReportStatisticsError(const LottoError& failure, int kind);
    // After a statistic: the layout of `kind`, the active sort button, the status text, and the
    // chart data request for "Wykres".
    void ShowStatistic(int kind, int sortButton, const QString& status);
    // Runs one statistic as long work; false (after its message) when the work threw.
    bool RunStatistic(const std::function<StatisticsResult(ProgressSink&)>& work, StatisticsResult& result);

    std::vector<int> m_fixedRun;
    ChartRequest m_chartRequest;  // what "Wykres" draws: the statistic last computed
    QPointer<Tokno_wykres> m_chart;

    int MarksPerBet() const { return m_marksPerBet ? m_marksPerBet() : 0; }

    PageHost& m_frame;  // the main window, as the tab's host
    TBaza& m_baza;
    Tdialog_pola* m_numberDialog = nullptr;
    Tdialog_poszukiwacz* m_combinationResults = nullptr;
    std::function<std::optional<NumberRow>()> m_currentDraw;
    std::function<int()> m_marksPerBet;
    std::unique_ptr<Ui::StatisticsPage> m_ui;
    BazaTableModel* m_results = nullptr;
    int m_kind = 1;
    TableView m_historyView{TableId::Historia, "idx_data", {}, {}};
};
