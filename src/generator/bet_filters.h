#pragma once

#include <cstdint>

#include "app/edition.h"
#include "app/progress.h"
#include "data/number_row.h"

class TBaza;

// Filters that thin out the bet set in LiczbaT and the command that widens
// every bet by one number. Each reads the bets once, decides in memory, and
// deletes only the bets it removes, in one transaction.

struct FilterResult {
    int64_t tested = 0;     // bets tested before the end or the abort
    int64_t removed = 0;    // bets deleted
    int64_t remaining = 0;  // bets in LiczbaT afterwards
    bool aborted = false;
};

// Members of the longest run of consecutive numbers among the first `marks` numbers of a bet;
// 0 for a bet with an empty field among them (such a bet is kept).
int LongestRun(const NumberRow& bet, int marks);

// "Eliminacja liczb kolejnych": deletes every bet with a run of at least `threshold`
// consecutive numbers. One step per bet; an abort keeps the deletions decided so far.
FilterResult FilterConsecutive(TBaza& baza, int marks, int threshold, ProgressSink& progress);

// "Eliminacja sumy": deletes every bet whose sum of its first `marks` numbers (an empty field
// counts 0) is below `low` or above `high`. One step per bet; an abort keeps the deletions
// decided so far.
FilterResult FilterSum(TBaza& baza, int marks, int low, int high, ProgressSink& progress);

// The ranges and first values of the two spin edits of the sum dialog.
struct SumRangeLimits {
    int lowMin, lowMax, lowValue;
    int highMin, highMax, highValue;
};
SumRangeLimits SumLimits(const TEdition& edition);

// "Usuń znalezione w historii": deletes every bet whose first `marks` numbers all occur in one
// draw of HistoriaT marked in "Zaz", each draw with its own numbers. In the bonus edition, when
// the set carries bonus numbers, the bet's bonus number must also equal the draw's. The
// progress counts the bets (the history rows in the bonus edition). An abort changes nothing.
struct DrawnFilterResult : FilterResult {
    int64_t markedDraws = 0;
};
DrawnFilterResult FilterDrawnBets(const TEdition& edition, TBaza& baza, int marks, ProgressSink& progress);

enum class AddNumberOutcome { Added, AlreadyPresent, Aborted, NothingToAdd };

struct AddNumberResult {
    AddNumberOutcome outcome = AddNumberOutcome::NothingToAdd;
    int marks = 0;  // MarksPerBet afterwards
};

// "Dodaj liczbę": adds `number` (0: none) to the main numbers of every bet and, in the bonus
// edition, writes `bonusNumber` (0: none; a bet then keeps its own) into "A6". Refused when
// some bet already holds the number (or, for the bonus number, has it in "A6"). The check pass
// can be aborted (nothing changes); the rewrite cannot. Bets stay in their order, ascending.
AddNumberResult AddNumberToBets(const TEdition& edition, TBaza& baza, int marks, int number, int bonusNumber,
                                ProgressSink& progress);
