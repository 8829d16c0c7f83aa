#pragma once

// The main window is a frame around four pages, one per tab:
//
//   tab 0 GeneratorPage  (src/generator)  the pool, favourites and the bet set in LiczbaT
//   tab 1 HistoryPage    (src/history)    the draw history in HistoriaT
//   tab 2 StatisticsPage (src/stats)      the statistics in WynikT
//   tab 3 SimulationPage (src/simulation) the simulation in WynPorT, TrafT and WynTrafT
//
// The frame owns what belongs to the whole window: the tab widget, every action, the menus and
// tool bars, the status bar, the running of long work, the progress window, and what several
// pages share (the prices and prizes, the looks of the number boxes, the random source). A page
// owns its widgets (its own Designer form), its run-time state and the handlers of its commands,
// which it binds to the frame's actions by name. A page sees the frame only as its PageHost
// (src/gui/page_host.h); the frame is the one place that knows every page. The composition root
// (src/app/program_objects.cpp) creates the frame, the pages and the long-lived dialogs, and
// hands each page the dialogs it uses.
//
// Who tells whom what (connected in Tokno_glowne::AttachPages, nowhere else):
//   HistoryPage::HistoryViewChanged(view) -> GeneratorPage, StatisticsPage, SimulationPage
//       ::SetHistoryView(view): the history as the history tab shows it (order and date range);
//       the history pickers and every statistic read it through that view.
//   HistoryPage::HistoryEmptied()          -> SimulationPage::ClearSimulation(): the last draw
//       is gone, so the simulation's tables and panels are emptied too.
//   GeneratorPage::BetSetChanged()         -> SimulationPage::BetSetChanged(): the bets changed.
// What a page asks of another, as values (sources set there too):
//   HistoryPage::CurrentDraw()   -> StatisticsPage, SimulationPage: the numbers of the draw the
//       history grid stands on (the simulation takes the last shown draw when none is current).
//   GeneratorPage::MarksPerBet() -> StatisticsPage, SimulationPage: marks per bet of the set.
// The listings (src/output) read the pages' status lines and the set's description the same way,
// through sources the composition root gives them. Pages never reach into each other's widgets.
//
// One owner of the database connection at a time: while long work runs on the worker thread,
// the connection belongs to it. Every grid is registered with the frame (RegisterGrid), and long
// work (RunLongOperation, RunLongOperationThen) freezes all of them for the run: a frozen grid
// stays visible and scrolls over the rows it had read, but runs no SQL; every grid is reloaded
// after the run, whatever its outcome. Labels are refreshed only by handlers, which do not run
// during long work (input is held back by LongOperation), so nothing on the GUI thread touches
// the connection meanwhile.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "gui/grid_registry.h"
#include "gui/page_host.h"

class BazaTableModel;
class GeneratorPage;
class HistoryPage;
class LongRun;
class QAction;
class QMenu;
class QTableView;
class QToolBar;
class SimulationPage;
class StatisticsPage;
class Tdialog_oblicz;

namespace Ui {
class Tokno_glowne;
}

// The four pages, created by the composition root and owned by the frame once attached.
struct MainPages {
    GeneratorPage* generator = nullptr;
    HistoryPage* history = nullptr;
    StatisticsPage* statistics = nullptr;
    SimulationPage* simulation = nullptr;
};

class Tokno_glowne : public QMainWindow, public PageHost {
    Q_OBJECT

public:
    explicit Tokno_glowne(TBaza& baza, QWidget* parent = nullptr);
    ~Tokno_glowne() override;

    // Puts the pages on their tabs, builds the tool bars and menus, connects the pages (see
    // above) and loads the settings. Called once, right after the pages are created.
    void AttachPages(const MainPages& pages);

    // --- PageHost ---------------------------------------------------------------------------
    QAction* Action(const QString& name) const override;
    QAction* Bind(const QString& name, const std::function<void()>& handler) override;
    bool RunGuarded(const std::function<void()>& handler) override;
    void ReportFailure(const QString& message) override { ReportDatabaseFailure(message); }
    void RegisterGrid(TableId table, QTableView* view, BazaTableModel* model) override;
    QTableView* Grid(TableId table) const override;
    BazaTableModel* GridModel(TableId table) const override;
    void ReloadGrid(TableId table) override;
    TBaza& Baza() override { return m_baza; }
    RandomSource& Random() override { return m_random; }
    Prices& CurrentPrices() override { return m_prices; }
    NumberStyles& CurrentNumberStyles() override { return m_numberStyles; }

    // Shows a failure of the tables in a "Błąd" box.
    void ReportDatabaseFailure(const QString& message);
    Tdialog_oblicz& ProgressWindow() { return *m_oblicz; }
    // Seed used at the first show instead of the clock (tests replay a seed).
    void SetStartSeed(uint64_t seed) { m_startSeed = seed; }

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
    std::exception_ptr RunOnWorker(QWidget* starter, const std::function<void(ProgressSink&)>& work) override;
    bool StartOnWorker(QWidget* starter, std::function<void(ProgressSink&)> work,
                       std::function<void(std::exception_ptr)> finished) override;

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

    TBaza& m_baza;
    std::unique_ptr<Ui::Tokno_glowne> m_ui;
    std::map<QString, QAction*> m_actions;
    GridRegistry m_grids;
    Tdialog_oblicz* m_oblicz = nullptr;
    // The run started by StartOnWorker, while it runs.
    QPointer<LongRun> m_run;
    bool m_working = false;
    QMenu* m_systemsMenu = nullptr;
    Prices m_prices;
    NumberStyles m_numberStyles = DefaultNumberStyles();
    RandomSource m_random;
    std::optional<uint64_t> m_startSeed;
    bool m_shown = false;
    MainPages m_pages;
};
