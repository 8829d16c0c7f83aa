#pragma once

#include <QBoxLayout>
#include <QMainWindow>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/random_source.h"
#include "data/baza.h"
#include "generator/generator_state.h"
#include "generator/number_styles.h"
#include "simulation/prices.h"

class BazaTableModel;
class ProgressSink;
class QAction;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;
class Tdialog_ceny;
class Tdialog_oblicz;
class Tdialog_pola;

namespace Ui {
class Tokno_glowne;
}

// The main window: four tabs (generator, history, statistics, simulation), their
// tool bars, the main menu, the status panels and the grids over the working
// tables. It owns the run-time state that is not kept in a table. The commands
// of each tab live in their own files and plug in through Action(), Bind(),
// Form() and the grid helpers below.
class Tokno_glowne : public QMainWindow {
    Q_OBJECT

public:
    explicit Tokno_glowne(TBaza& baza, QWidget* parent = nullptr);
    ~Tokno_glowne() override;

    // --- Frame for the commands -------------------------------------------------------------
    // The action with the given object name ("Generuj", "Sys6_8_4", "ToolButton51"), or null
    // when the edition has no such action.
    QAction* Action(const QString& name) const;
    // Enables the named action and runs `handler` when it is triggered. Returns the action
    // (null, and nothing happens, when the edition has no such action).
    QAction* Bind(const QString& name, const std::function<void()>& handler);
    // The widgets of the window as laid out in o_glowne.ui.
    Ui::Tokno_glowne& Form() { return *m_ui; }
    TBaza& Baza() { return m_baza; }

    // The grid showing a table (LiczbaT, HistoriaT, WynikT, WynPorT, TrafT, WynTrafT) and its model.
    QTableView* Grid(TableId table) const;
    BazaTableModel* GridModel(TableId table) const;
    // Re-reads the rows of a table's grid after a command changed the table.
    void ReloadGrid(TableId table);

    // Runs long work with the progress window shown and this window disabled; the work
    // learns of "Przerwij obliczenia" through its ProgressSink.
    void RunLongOperation(const std::function<void(ProgressSink&)>& work);
    Tdialog_oblicz& ProgressWindow() { return *m_oblicz; }

    RandomSource& Random() { return m_random; }
    // Seed used at the first show instead of the clock (tests replay a seed).
    void SetStartSeed(uint64_t seed) { m_startSeed = seed; }

    // The long-lived number-grid and prices dialogs, created at program start after this window;
    // enables the generator tab's commands (o_glowne_generator.cpp).
    void AttachGeneratorDialogs(Tdialog_pola& numberDialog, Tdialog_ceny& pricesDialog);
    Tdialog_pola* NumberDialog() const { return m_pola; }
    Tdialog_ceny* PricesDialog() const { return m_ceny; }

    // --- Refreshers of the tabs -------------------------------------------------------------
    // Generator tab: pool and favourites labels, possible bets, requested bet count.
    void UpdatePoolSummary();
    // Generator tab: price of the bet set in Label3.
    void UpdatePriceLabel();
    // Generator tab: the bet grid shows the number fields of bets of MarksPerBet marks: A1 up to
    // A<MarksPerBet>, at least A1..A6; in the bonus edition the main numbers and "N" (A6).
    // Called at first show and after every rebuild of the bet set (RefreshSetDescription does).
    void FitBetColumns();
    // History tab: "Historia od ... do ..., N ciągów ( ciąg k liczbowy ) " in Panel8, or
    // "Brak zbioru historycznego " when the history grid shows no rows.
    void UpdateHistoryStatus();
    // Simulation tab: shows A1..A12 of DBGrid3 as far as the first row of WynPorT fills them.
    void FitCompareColumns();
    // Statistics tab: marks sort button 1 ("&Liczbami"), 2 ("&Wynikiem") or 3 ("&Datą") with a
    // red caption and puts WynikT in that order ("idx_liczby", "idx_powtorzenie", table order).
    void SetStatisticsSort(int button);
    int StatisticsSort() const;  // the button whose caption is red: 1, 2 or 3
    // Shows WynikT the way a statistics kind lays it out (1 frequencies, 2 parity, 3 last
    // occurrences, 4 number ranges, 5 repeats, 6 last digits): the grid's "Lp", "Ilość", "Data"
    // and "Opis" columns, the side groups " Parzyste i nieparzyste " and " Końcówki ", and which
    // sort buttons are enabled. Used at start for the kind kept from the last run.
    void ApplyStatisticsLayout(int kind);

    // --- Run-time state ---------------------------------------------------------------------
    std::atomic<bool> AbortRequested{false};
    QString SetDescription;  // text above the bet list (Panel9)
    GeneratorState m_generator;
    Prices m_prices;
    // Looks of the number boxes, shared by the number dialog and the legend editor.
    NumberStyles m_numberStyles = DefaultNumberStyles();
    int StatisticsKind = 1;  // which statistic WynikT holds: 1..6
    DrawDate HistoryFrom;    // history date range
    DrawDate HistoryTo;

    // Handlers of the frame.
    void KoniecExecute();
    void PomocExecute();
    void OprogramieExecute();
    void SpinEdit2Change();
    void SpinEdit3Change();
    void ComboBox2Change();

    // Generator tab commands (o_glowne_generator.cpp, o_glowne_generuj.cpp).
    void PolaExecute();
    void UlubioneAExecute();
    void NowyplikExecute();
    void GenerujExecute();
    void GenerujNExecute();
    void CenyExecute();
    // Panel9 and SetDescription from the bets now in LiczbaT, with today's date and time; also
    // fits the bet grid's columns to MarksPerBet.
    void RefreshSetDescription();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // o_glowne_actions.cpp
    void CreateActions();
    void CreateToolBars();
    void CreateMenus();
    QToolBar* NewToolBar(const QString& name, QWidget* tab);
    void MenuAboutToShow(int tabIndex);

    // o_glowne_settings.cpp
    void LoadSettings();  // main window creation, in the documented order
    void SaveSettings();  // main window close

    void FormCreate();
    void FormShow();
    void CreateGrids();
    void ApplyEditionLayout();
    void FitGeneratorPanel();
    void ArrangeFavourites();
    void SetFavouritesDirection(QBoxLayout::Direction direction);
    void CentreOnScreen();
    // Loads the history file next to the program when the history is empty (first show).
    void LoadHistoryFileAtStart();
    int MarksOfFirstBet();

    TBaza& m_baza;
    std::unique_ptr<Ui::Tokno_glowne> m_ui;
    std::map<QString, QAction*> m_actions;
    std::map<TableId, QTableView*> m_grids;
    std::map<TableId, BazaTableModel*> m_models;
    Tdialog_oblicz* m_oblicz = nullptr;
    Tdialog_pola* m_pola = nullptr;
    Tdialog_ceny* m_ceny = nullptr;
    QMenu* m_systemsMenu = nullptr;
    RandomSource m_random;
    std::optional<uint64_t> m_startSeed;
    bool m_shown = false;
};
