#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/baza.h"
#include "data/number_row.h"

// The history as the statistics read it: every row of a view of HistoriaT, in the view's order,
// read once into memory.
struct HistoryDraw {
    int64_t key = 0;       // the row's key ("rid"), stable while the row exists
    NumberRow numbers;     // "A1".."A12"; in the bonus edition "A6" is the bonus number
    std::string date;      // "Data" as stored (ISO "yyyy-mm-dd")
    std::string dateText;  // "DataStr" ("dd.mm.yyyy")
};

// Rows of `view` (a view of HistoriaT) in its order and range.
std::vector<HistoryDraw> ReadHistoryDraws(TBaza& baza, const TableView& view);

// The same rows newest first: the view switched to "idx_dataDes", which reverses "idx_data"
// exactly, draws of one date included.
TableView NewestFirst(const TableView& view);

// Which numbers of a bonus-edition draw a statistic looks at (" Składowe statystyki ").
enum class BonusComponent {
    MainOnly,       // "bez numerka" (and every edition without a bonus number)
    BonusOnly,      // "tylko dla numerka"
    BonusAsNumber,  // "z numerkiem jako liczba"
    PerBonus,       // "dla numerka": draws with one bonus value, or each value in turn
};

// The first `drawSize` number fields of a draw that are filled, ascending, without repeats; with
// BonusAsNumber also the bonus number ("A6"), merged into the ascending list.
std::vector<int> DrawNumbers(const HistoryDraw& draw, int drawSize, BonusComponent component);

// The filled fields among the first `drawSize` of a draw, in field order.
std::vector<int> MainNumbers(const HistoryDraw& draw, int drawSize);

// The numbers a per-draw count looks at: the main numbers (MainOnly, PerBonus), the bonus only,
// or both (BonusAsNumber; a bonus equal to a main number counts as a number of its own).
std::vector<int> LookedAt(const HistoryDraw& draw, int drawSize, BonusComponent component);

// The bonus number of a draw ("A6"), 0 when empty.
inline int BonusOf(const HistoryDraw& draw) { return draw.numbers.a[5]; }

// The draws whose bonus number is `value`, in their order.
std::vector<HistoryDraw> DrawsWithBonus(const std::vector<HistoryDraw>& draws, int value);

// The passes of a statistic: all draws in one pass, or with PerBonus the draws of each bonus
// value in turn (only `bonusValue` when it is set, else 1..`bonusPoolSize`).
struct DrawPass {
    int bonusValue = 0;  // 0: every draw
    std::vector<HistoryDraw> draws;
};
std::vector<DrawPass> DrawPasses(const std::vector<HistoryDraw>& draws, BonusComponent component, int bonusValue,
                                 int bonusPoolSize);
