#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/edition.h"
#include "data/number_row.h"

class TBaza;

// Editing the bet list by hand and searching it. Rows of LiczbaT are named by
// their row key ("rid"), in table order. The table refuses a bet equal to one
// it holds (its unique bet key); such a change leaves the table as it was.

// The numbers of a bet as the number dialog returns them: main numbers ascending, and the bonus
// number (0 for none) in the bonus edition.
struct BetNumbers {
    std::vector<int> Main;
    int Bonus = 0;
};

// The row of a bet: main numbers in A1.. ascending, the bonus number in "A6".
NumberRow RowOfBet(const BetNumbers& bet);

// Appends a bet; the new row's key, or nothing when the table refuses it (it holds the bet
// already). A failure of the database is thrown as DbFailure (data/db_error.h).
std::optional<int64_t> AddBet(TBaza& baza, const BetNumbers& bet);

// Replaces the main numbers of row `key` (A1.. ascending, the main fields after them emptied)
// and, when `setBonus`, its bonus number. An edit that leaves the bet as it was is stored.
// False when the table refuses the new bet (it holds it already) or the row is gone; a failure
// of the database is thrown as DbFailure.
bool ReplaceBet(TBaza& baza, const TEdition& edition, int64_t key, const BetNumbers& bet, bool setBonus);

void DeleteBet(TBaza& baza, int64_t key);

// The numbers of row `key`, or nothing when there is no such row.
std::optional<NumberRow> BetOfKey(TBaza& baza, int64_t key);

// A search pattern: numbers that must all stand among the first `marks` fields of a bet, and a
// bonus number that its "A6" must equal (0: any).
struct BetPattern {
    std::vector<int> Main;
    int Bonus = 0;
    bool Empty() const { return Main.empty() && Bonus == 0; }
};

bool BetMatches(const NumberRow& row, const BetPattern& pattern, int marks);

struct BetSearchResult {
    std::optional<int64_t> Found;  // key of the first matching row
    int64_t LastKey = -1;          // key of the table's last row (where a failed search ends), -1 when empty
};

// Scans the rows after row `afterKey` in table order (all rows when `afterKey` is below every
// key) for the first one matching `pattern`; never wraps around.
BetSearchResult FindBet(TBaza& baza, const BetPattern& pattern, int marks, int64_t afterKey);
