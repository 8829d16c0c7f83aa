#pragma once

// The main window is a frame around four pages, one per tab:
//
//   tab 0 GeneratorPage  (src/generator)  the pool, favourites and the bet set in LiczbaT
//   tab 1 HistoryPage    (src/history)    the draw history in HistoriaT
//   tab 2 StatisticsPage (src/stats)      the statistics in WynikT
//   tab 3 SimulationPage (src/simulation) the simulation in WynPorT, TrafT and WynTrafT
//
// The frame owns what belongs to the whole window: the tab widget, every action, the menus and
// tool bars, the status bar, the running of long work, the long-lived dialogs, and what several
// pages share (the prices and prizes, the looks of the number boxes, the random source). A page
// owns its widgets (its own Designer form), its run-time state and the handlers of its commands,
// which it binds to the frame's actions by name in its constructor.
//
// Who tells whom what (connected in Tokno_glowne's constructor, nowhere else):
//   HistoryPage::HistoryViewChanged(view) -> GeneratorPage, StatisticsPage, SimulationPage
//       ::SetHistoryView(view): the history as the history tab shows it (order and date range);
//       the history pickers and every statistic read it through that view.
//   HistoryPage::HistoryEmptied()          -> SimulationPage::ClearSimulation(): the last draw
//       is gone, so the simulation's tables and panels are emptied too.
//   GeneratorPage::BetSetChanged()         -> SimulationPage::BetSetChanged(): the bets changed.
// Pages never reach into each other's widgets.
//
// One owner of the database connection at a time: while long work runs on the worker thread,
// the connection belongs to it. Every grid is registered with the frame (RegisterGrid), and
// RunLongOperation freezes all of them for the run: a frozen grid stays visible and scrolls over
// the rows it had read, but runs no SQL; every grid is reloaded after the run, whatever its
// outcome. Labels are refreshed only by handlers, which do not run during long work (input is
// held back by LongOperation), so nothing on the GUI thread touches the connection meanwhile.

#include <QMainWindow>
#include <QString>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/progress.h"
#include "app/random_source.h"
#include "data/baza.h"
#include "generator/number_styles.h"
#include "gui/error_text.h"
#include "simulation/prices.h"

class BazaTableModel;
class GeneratorPage;
class HistoryPage;
class QAction;
class QMenu;
class QTableView;
class QToolBar;
class SimulationPage;
class StatisticsPage;
class Tdialog_ceny;
class Tdialog_oblicz;
class Tdialog_pola;
class Tdialog_poszukiwacz;

namespace Ui {
class Tokno_glowne;
}

// What long work hands back: its value, or the error that stopped it.
template <class T>
struct LongResult {
    std::optional<T> value;
    std::exception_ptr error;
    bool Ok() const { return value.has_value(); }
    // The player's message for the error (see gui/error_text.h), empty when the work succeeded.
    QString ErrorText() const { return ::ErrorText(error); }
};

class Tokno_glowne : public QMainWindow {
    Q_OBJECT

public:
    explicit Tokno_glowne(TBaza& baza, QWidget* parent = nullptr);
    ~Tokno_glowne() override;

    // --- Actions ----------------------------------------------------------------------------
    // The action with the given object name ("Generuj", "Sys6_8_4", "ToolButton51"), or null
    // when the edition has no such action.
    QAction* Action(const QString& name) const;
    // Enables the named action and runs `handler` when it is triggered. Returns the action
    // (null, and nothing happens, when the edition has no such action). The handler runs through
    // RunGuarded.
    QAction* Bind(const QString& name, const std::function<void()>& handler);
    // Runs a command's handler so that nothing it throws leaves it: a failure is shown in Polish
    // (a database failure names the file and its kind) and every grid is read again, so the
    // window shows the tables at their last committed state. Returns false after a failure.
    bool RunGuarded(const std::function<void()>& handler);
    // Shows a failure of the tables in a "Błąd" box.
    void ReportDatabaseFailure(const QString& message);

    // --- Long work --------------------------------------------------------------------------
    // Runs `work(ProgressSink&)` on a worker thread with the progress window shown, this window
    // disabled and every grid frozen, and returns what it returned (or the exception it threw).
    // The work takes its inputs by value (its captures) and writes nothing of a page or of the
    // window; the database is the one thing it shares, and it owns it for the run.
    template <class Work>
    auto RunLongOperation(Work work) -> LongResult<std::invoke_result_t<Work&, ProgressSink&>> {
        using T = std::invoke_result_t<Work&, ProgressSink&>;
        LongResult<T> result;
        std::optional<T> value;
        result.error = RunOnWorker([&value, &work](ProgressSink& progress) { value.emplace(work(progress)); });
        if (!result.error) result.value = std::move(value);
        return result;
    }
    Tdialog_oblicz& ProgressWindow() { return *m_oblicz; }

    // --- Shared by the pages ----------------------------------------------------------------
    TBaza& Baza() { return m_baza; }
    RandomSource& Random() { return m_random; }
    // Seed used at the first show instead of the clock (tests replay a seed).
    void SetStartSeed(uint64_t seed) { m_startSeed = seed; }
    Prices& CurrentPrices() { return m_prices; }
    // Looks of the number boxes, shared by the number dialog and the legend editor.
    NumberStyles& CurrentNumberStyles() { return m_numberStyles; }

    // The long-lived number-grid and prices dialogs, created at program start after this window.
    void AttachDialogs(Tdialog_pola& numberDialog, Tdialog_ceny& pricesDialog);
    Tdialog_pola* NumberDialog() const { return m_pola; }
    Tdialog_ceny* PricesDialog() const { return m_ceny; }
    // The long-lived results window of the combination counts (bets and history), created last.
    void AttachCombinationResults(Tdialog_poszukiwacz& results) { m_poszukiwacz = &results; }
    Tdialog_poszukiwacz* CombinationResults() const { return m_poszukiwacz; }

    // --- Grids ------------------------------------------------------------------------------
    // Pages register each grid they own; the frame freezes them during long work.
    void RegisterGrid(TableId table, QTableView* view, BazaTableModel* model);
    QTableView* Grid(TableId table) const;
    BazaTableModel* GridModel(TableId table) const;
    void ReloadGrid(TableId table);

    // --- Pages ------------------------------------------------------------------------------
    GeneratorPage& Generator() { return *m_generatorPage; }
    HistoryPage& History() { return *m_historyPage; }
    StatisticsPage& Statistics() { return *m_statisticsPage; }
    SimulationPage& Simulation() { return *m_simulationPage; }

    // --- Handlers of the frame --------------------------------------------------------------
    std::atomic<bool> AbortRequested{false};
    void KoniecExecute();
    void PomocExecute();
    void OprogramieExecute();
    // Writes every setting to the store (at close, and by the last-resort guard before it goes on).
    void SaveSettings();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // o_glowne_actions.cpp
    void CreateActions();
    void CreateToolBars();
    void CreateMenus();
    QToolBar* NewToolBar(const QString& name, QWidget* tab);
    void MenuAboutToShow(int tabIndex);

    void FormCreate();
    void FormShow();
    void LoadSettings();
    void CentreOnScreen();
    // The settings store could not be read or written: told once per kind, naming the file.
    void ReportSettingsProblem();
    bool m_settingsReadReported = false;
    bool m_settingsWriteReported = false;
    bool m_reportingFailure = false;
    // Runs the work with the grids frozen; returns the exception it threw, if any.
    std::exception_ptr RunOnWorker(const std::function<void(ProgressSink&)>& work);

    TBaza& m_baza;
    std::unique_ptr<Ui::Tokno_glowne> m_ui;
    std::map<QString, QAction*> m_actions;
    std::map<TableId, std::pair<QTableView*, BazaTableModel*>> m_grids;
    Tdialog_oblicz* m_oblicz = nullptr;
    Tdialog_pola* m_pola = nullptr;
    Tdialog_ceny* m_ceny = nullptr;
    Tdialog_poszukiwacz* m_poszukiwacz = nullptr;
    QMenu* m_systemsMenu = nullptr;
    Prices m_prices;
    NumberStyles m_numberStyles = DefaultNumberStyles();
    RandomSource m_random;
    std::optional<uint64_t> m_startSeed;
    bool m_shown = false;
    GeneratorPage* m_generatorPage = nullptr;
    HistoryPage* m_historyPage = nullptr;
    StatisticsPage* m_statisticsPage = nullptr;
    SimulationPage* m_simulationPage = nullptr;
};
