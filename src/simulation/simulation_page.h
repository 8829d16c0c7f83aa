#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "data/baza.h"
#include "data/number_row.h"

class BazaTableModel;
class QTableView;
class PageHost;
class Tdialog_pola;

namespace Ui {
class SimulationPage;
}

// The simulation tab: the draws to compare (WynPorT), the hit totals (TrafT) and the hit bets
// (WynTrafT) with the simulation status (Panel7) and the summary panels (Panel10, Panel11); the
// draw count and the hit threshold, which the frame puts into the tab's tool bar.
class SimulationPage : public QWidget {
    Q_OBJECT

public:
    SimulationPage(PageHost& frame, QWidget* parent = nullptr);
    ~SimulationPage() override;

    void LoadSettings();
    void SaveSettings();

    // " Generuj" with its spin edit, and the hit threshold list: the tool bar's widgets.
    QWidget* DrawCountTools() const;
    QWidget* ThresholdTools() const;

    // Shows A1..A12 of DBGrid3 as far as the first row of WynPorT fills them.
    void FitCompareColumns();
    void ComboBox2Change();

    // The number dialog the hand entry uses (created after the window); binds the tab's commands.
    void AttachDialogs(Tdialog_pola& numberDialog);
    // Where the tab reads the numbers of the history's current draw and the marks per bet of the
    // bet set (values the other tabs publish; set by the main window).
    void SetCurrentDrawSource(std::function<std::optional<NumberRow>()> source) { m_currentDraw = std::move(source); }
    void SetMarksPerBetSource(std::function<int()> source) { m_marksPerBet = std::move(source); }
    // The status line (Panel7), the first line of the simulation listing.
    QString StatusText() const;
    // Commands (simulation_page_commands.cpp).
    void SymulGenExecute();
    void SymulHistExecute();
    void SymulKeyExecute();
    void SymulRunExecute();
    void SymulClearExecute();
    // The odds of the bet set over every possible draw.
    void SzanseZestawuExecute();

public Q_SLOTS:
    void SetHistoryView(const TableView& view) { m_historyView = view; }
    // The history lost its last draw: the simulation's tables and panels are emptied.
    void ClearSimulation();
    // The bets changed; results computed for the old set stay until the next run.
    void BetSetChanged() {}

private:
    void ApplyEditionLayout();
    // The draw length L from the history's current record (DrawSize when the history is empty).
    int DrawLength() const;
    // After draws were added or removed: the grids read again, "Symulacja nie obliczona " and
    // empty summary lines.
    void DrawsChanged();
    // Reports a failed database command; the tables are as the last commit left them.
    void ReportFailure(const QString& error);

    int MarksPerBet() const { return m_marksPerBet ? m_marksPerBet() : 0; }

    PageHost& m_frame;  // the main window, as the tab's host
    TBaza& m_baza;
    Tdialog_pola* m_numberDialog = nullptr;
    std::function<std::optional<NumberRow>()> m_currentDraw;
    std::function<int()> m_marksPerBet;
    std::unique_ptr<Ui::SimulationPage> m_ui;
    BazaTableModel* m_compare = nullptr;  // WynPorT
    BazaTableModel* m_hits = nullptr;     // TrafT
    BazaTableModel* m_hitBets = nullptr;  // WynTrafT
    TableView m_historyView{TableId::Historia, "idx_data", {}, {}};
};
