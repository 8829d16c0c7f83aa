#pragma once

#include <QBoxLayout>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "data/baza.h"
#include "generator/bet_editing.h"
#include "generator/generator_state.h"

class BazaTableModel;
struct SystemTable;
class QTableView;
class PageHost;
class Tdialog_ceny;
class Tdialog_pola;
class Tdialog_poszukiwacz;

namespace Ui {
class GeneratorPage;
}

// The generator tab: the bet grid over LiczbaT with the set description (Panel9) above it, and
// the right panel with the pool and favourites labels and the bet parameters. Owns the generator
// state (pool, favourites, marks per bet) and the commands that change the pool or the bet set.
class GeneratorPage : public QWidget {
    Q_OBJECT

public:
    GeneratorPage(PageHost& frame, QWidget* parent = nullptr);
    ~GeneratorPage() override;

    // The long-lived dialogs the tab uses (created after the window); binds the tab's commands.
    void AttachDialogs(Tdialog_pola& numberDialog, Tdialog_ceny& pricesDialog, Tdialog_poszukiwacz& results);
    // Main window creation: generator state and set description from the settings; marks per
    // bet from the first kept bet (LoadKeptBets, after the other pages' settings).
    void LoadSettings();
    void LoadKeptBets();
    void SaveSettings();
    // First show of the main window.
    void FirstShow();

    GeneratorState& State() { return m_generator; }
    // Marks per bet of the bet set, as the other tabs and the listings use it.
    int MarksPerBet() const { return m_generator.MarksPerBet; }
    const QString& SetDescription() const { return m_setDescription; }
    QTableView* BetGrid() const;
    BazaTableModel* BetModel() const { return m_bets; }

    // Pool and favourites labels, possible bets, requested bet count.
    void UpdatePoolSummary();
    // Price of the bet set in Label3.
    void UpdatePriceLabel();
    // The bet grid shows A1 up to A<MarksPerBet>, at least A1..A6; in the bonus edition the main
    // numbers and "N" (A6).
    void FitBetColumns();
    // Panel9 and the set description from the bets now in LiczbaT, with today's date and time;
    // also fits the bet grid's columns.
    void RefreshSetDescription();

    // Commands.
    void PolaExecute();
    void UlubioneAExecute();
    void NowyplikExecute();
    void GenerujExecute();
    void GenerujNExecute();
    void CenyExecute();
    void WszystkieExecute();
    void SpinEdit2Change();
    void SpinEdit3Change();
    // Generator files, import and the bet list by hand (generator_page_files.cpp).
    void ZapiszExecute();
    void OtworzExecute();
    void ImportExecute();
    void LiczbaNowyExecute();
    void EdytujExecute();
    void LiczbaUsunExecute();
    void HistoriaLiczbaSzukajExecute();
    void HistoriaLiczbaSzukajNextExecute();
    // Reduced systems, filters, combination counting and merging (generator_page_systems.cpp).
    void SystemExecute(const SystemTable& system);
    void PodobneExecute();
    void ASumyExecute();
    void LiczbaHistWytExecute();
    void GenPlusJedenExecute();
    void LiczebnoscLiczbaExecute();
    void LaczenieExecute();
    void SprawdzGwarancjeExecute();

public Q_SLOTS:
    // The history as the history tab shows it (for the filters that use draws).
    void SetHistoryView(const TableView& view) { m_historyView = view; }

Q_SIGNALS:
    // The bets of LiczbaT changed (generated, emptied, opened, edited).
    void BetSetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyEditionLayout();
    void FitGeneratorPanel();
    void ArrangeFavourites();
    void SetFavouritesDirection(QBoxLayout::Direction direction);
    int MarksOfFirstBet();
    // generator_page_files.cpp
    void BindFileCommands();
    void ImportBets(const QString& fileName, const QString& separator);
    void SearchBets(bool newSearch);
    int64_t CurrentBetKey() const;  // -1 when LiczbaT is empty
    void SelectBet(int64_t key);
    void BindSystemCommands();
    // After a command reworked the bet set: grid on its first bet, price, description, signal;
    // with `rebuilt`, also the marks per bet in SpinEdit2 and the bet count in SpinEdit3.
    void BetSetReworked(bool rebuilt = false);
    // A command that writes the bet set failed; `error` says why (the set is as before).
    void ReportStoreFailure(const QString& error);

    PageHost& m_frame;  // the main window, as the tab's host
    TBaza& m_baza;
    Tdialog_pola* m_numberDialog = nullptr;
    Tdialog_ceny* m_pricesDialog = nullptr;
    Tdialog_poszukiwacz* m_combinationResults = nullptr;
    std::unique_ptr<Ui::GeneratorPage> m_ui;
    BazaTableModel* m_bets = nullptr;
    GeneratorState m_generator;
    QString m_setDescription;  // text above the bet list (Panel9), kept as "LabGen"
    TableView m_historyView{TableId::Historia, "idx_data", {}, {}};
    BetPattern m_searchPattern;        // kept from one bet search to the next
    std::vector<int> m_systemNumbers;  // the numbers chosen for the last system run
};
