#pragma once

#include <array>
#include <cstdint>

#include "app/progress.h"
#include "data/baza.h"
#include "stats/history_draws.h"
#include "stats/results_writer.h"

// The statistics that describe every draw, or every number, of the history: parity, last
// digits, last occurrences, number ranges and repeats. Each reads the rows of `history` (a view
// of HistoriaT in the order and range the history tab shows) once, replaces WynikT in one
// transaction with one progress step per draw, keeps the rows written so far on abort, and stops
// with a failure (StatisticsResult::failure) and an empty WynikT when a row cannot be written.

struct DrawStatisticsRequest {
    int DrawSize = 6;  // HistoryDrawSize
    BonusComponent Component = BonusComponent::MainOnly;
    int BonusValue = 0;  // PerBonus: the bonus value, 0 for "1-36"
    int BonusPoolSize = 0;
};

// ---- Parity -----------------------------------------------------------------------------------

struct ParityTotals {
    int64_t even = 0, odd = 0;      // numbers drawn over the draws walked
    int maxEven = 0, maxOdd = 0;    // most in one draw
    int minEven = 80, minOdd = 80;  // fewest in one draw (80 while no draw was walked)
};

// One row per draw: "Kolejny" 1.., the numbers, the date, "Opis" " [ P e, N o ]" and
// "Powtorzenie" e - o + 10. MainOnly or PerBonus with a value 0 count the main numbers of every
// draw; PerBonus with a value only the draws of that bonus value (rows then carry the bonus);
// BonusAsNumber counts the bonus too; BonusOnly is Unavailable.
StatisticsResult CountParity(TBaza& baza, const TableView& history, const DrawStatisticsRequest& request,
                             ParityTotals& totals, ProgressSink& progress);

// " [ P 6, N 0 ]": the parity description of a draw.
std::string ParityDescription(int even, int odd);

// ---- Last digits ------------------------------------------------------------------------------

// Numbers drawn ending in 0..9 over the draws walked (Kon1..Kon10).
using DigitTotals = std::array<int64_t, 10>;

// One row per draw: "Kolejny" 1.., the numbers (the bonus edition also the bonus in "A6"), the
// date and "Powtorzenie" = how many of the numbers looked at end in `digit`. BonusOnly looks at
// the bonus only, BonusAsNumber at both, PerBonus at the main numbers of the draws of one bonus
// value (Unavailable for the value 0).
StatisticsResult CountLastDigits(TBaza& baza, const TableView& history, const DrawStatisticsRequest& request, int digit,
                                 DigitTotals& totals, ProgressSink& progress);

// ---- Last occurrences -------------------------------------------------------------------------

struct LastOccurrenceRequest {
    DrawStatisticsRequest draws;
    int PoolSize = 49;
    bool StopWhenAllSeen = true;  // stop once every number of the pool has its row
};

// Walks the draws newest first and gives each number a row at the first (newest) draw holding
// it: "Kolejny" = order in which numbers were met, "A1" = the number, the draw's date. BonusOnly
// tracks bonus numbers ("A6"), BonusAsNumber main numbers ("A1") and bonus numbers ("A6") in rows
// of their own; PerBonus walks the draws of each bonus value (all values for 0) in turn, rows
// keyed by the number with the value in "A6".
StatisticsResult FindLastOccurrences(TBaza& baza, const TableView& history, const LastOccurrenceRequest& request,
                                     ProgressSink& progress);

// ---- Number ranges ----------------------------------------------------------------------------

// One row per draw: "Kolejny" 1.., the numbers, the date, "Powtorzenie" = largest minus smallest
// number. BonusAsNumber takes the bonus into the range (and shows it in "A6"); BonusOnly and
// PerBonus are Unavailable.
StatisticsResult CountRanges(TBaza& baza, const TableView& history, const DrawStatisticsRequest& request,
                             ProgressSink& progress);

// ---- Repeats ----------------------------------------------------------------------------------

struct RepeatsRequest {
    DrawStatisticsRequest draws;
    // 0: each draw against the previous one; otherwise the key ("rid") of the one draw every
    // draw is compared with (that draw itself gets no row).
    int64_t AgainstKey = 0;
};

// Rows "Kolejny" = the draw's position (from 2 against the previous draw), the numbers (the
// bonus edition also the bonus in "A6"), the date and "Powtorzenie" = how many of its numbers
// the draw compared with holds. BonusOnly compares bonus numbers only, BonusAsNumber adds 1 when
// the bonus numbers are equal; PerBonus walks the draws of one bonus value (Unavailable for 0).
// How many numbers of `draw` the draw `other` holds (PerBonus counts as MainOnly).
int RepeatCount(const HistoryDraw& draw, const HistoryDraw& other, int drawSize, BonusComponent component);

StatisticsResult CountRepeats(TBaza& baza, const TableView& history, const RepeatsRequest& request,
                              ProgressSink& progress);
