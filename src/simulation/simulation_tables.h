#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/edition.h"
#include "app/random_source.h"
#include "data/baza.h"
#include "data/number_row.h"
#include "data/simulation_store.h"
#include "simulation/simulation_run.h"

// A draw of WynPorT with its row key, in the table's order.
struct DrawRow {
    int64_t key = 0;
    NumberRow numbers;
};
std::vector<DrawRow> ReadCompareDraws(TBaza& baza);

// Writes one run into the tables inside the caller's transaction (TBaza::RunInTransaction): "Saldo" and "Wygrana" into
// WynPorT as the draws finish, the hit totals into TrafT, and the listed bets into WynTrafT at the end, stored in the
// order of their numbers and, among equal bets, of the draws ("Kolejny" keeps the order in which the run found them).
// That order is the table's own, so no index by the numbers is built; the order by hits is built again after the rows
// are in.
class SimulationWriter final : public SimulationSink {
public:
    SimulationWriter(const TEdition& edition, TBaza& baza, const std::vector<NumberRow>& bets,
                     const std::vector<DrawRow>& draws, int marks, bool classBased, int64_t maxListed);
    // More bets were listed than the run keeps (Hit then refused the row).
    bool TooManyListed() const { return m_tooMany; }

    // Empties TrafT and WynTrafT and clears the money of every draw.
    void Begin();
    bool Hit(int64_t draw, size_t betIndex, int index) override;
    bool DrawDone(int64_t draw, std::optional<Money> balance, std::optional<Money> result) override;
    // Writes the listed bets found so far into WynTrafT.
    bool WriteHits();
    // TrafT: numbers of hits PoolSize..1 with a non-zero count, or all ten hit classes best first.
    bool WriteHitTotals(const std::vector<int64_t>& hitCounts);
    // Builds the order by hits again; the last write of a run that is kept.
    void Finish();

private:
    struct Listed {
        uint32_t draw;
        uint32_t bet;
        uint32_t sequence;  // "Kolejny"
        uint8_t index;
    };
    bool Insert(SimulationStore::HitWriter& writer, const Listed* rows, size_t count);
    bool CopiedField(int field) const;

    const TEdition& m_edition;
    TBaza& m_baza;
    const std::vector<NumberRow>& m_bets;
    const std::vector<DrawRow>& m_draws;
    int m_marks;
    bool m_classBased;
    int64_t m_maxListed;
    bool m_tooMany = false;
    std::vector<Listed> m_listed;
    std::unique_ptr<SimulationStore::MoneyWriter> m_money;
};

// ---- Filling the list of draws ----------------------------------------------

// The draw length L: the position (1..12) of the last filled number field of the history's
// current record, or DrawSize when the history has no record.
int SimulationDrawLength(const TEdition& edition, const std::optional<NumberRow>& currentHistoryRecord);

// Empties TrafT and WynTrafT: what every way of adding draws does after adding them.
void ResetHitTables(TBaza& baza);

// "Wygeneruj wyniki": appends `count` random draws with "Kolejny" continuing the table's count:
// L distinct numbers of 1..PoolSize ascending, or in the bonus edition DrawSize numbers and a
// bonus number of 1..BonusPoolSize in "A6". Then empties the hit tables. One transaction.
// Returns the draws added.
int64_t GenerateDraws(const TEdition& edition, int64_t count, int drawLength, TBaza& baza, RandomSource& random);

// "Pobierz wyniki z historii": appends the history rows whose "Zaz" is true, walked in the
// order and range of `historyView`, with all twelve number fields; then empties the hit
// tables. One transaction. Returns the draws added.
int64_t AppendMarkedHistoryDraws(TBaza& baza, const TableView& historyView);

// "Wprowadź wynik z klawiatury": appends one draw and empties the hit tables.
void AppendDraw(TBaza& baza, const NumberRow& draw);

// "Wyczyść": empties WynPorT, TrafT and WynTrafT.
void ClearSimulation(TBaza& baza);
