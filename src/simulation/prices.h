#pragma once

#include <cstddef>
#include <vector>

#include "app/edition.h"
#include "simulation/money.h"

// What one bet costs and what each prize degree pays, as fixed-point money. Kept in the
// settings as general text ("W1".."Wn" the prizes, "Z1".."Zn" the prices; entry k prices a bet of
// DrawSize + k - 1 marks).
struct Prices {
    std::vector<Money> PrizeAmounts;  // index 0 is degree I
    std::vector<Money> BetPrices;     // index 0 is the single bet of DrawSize marks

    explicit Prices(const TEdition& edition)
        : PrizeAmounts(edition.PrizeDegreeCount, 0), BetPrices(edition.BetPriceCount, 0) {}
};

// The amounts a player may give, the same rule in every edition (negative amounts alike):
// - a prize: at most 1 000 000 000,00 zł;
// - the price of a bet: at most 1 000,00 zł for each single bet of DrawSize numbers it holds,
//   so the price entry k (bets of DrawSize + k marks) is at most 1 000,00 zł x C(DrawSize + k,
//   DrawSize): 6 of 49 up to 924 000,00 zł for 12 marks, 5 of 42 up to 792 000,00 zł, the bonus
//   edition 1 000,00 zł.
// System prices derived from a single-bet price in range are therefore in range too.
inline constexpr Money kMaxPrize = Money{1'000'000'000} * kMoneyUnit;
inline constexpr Money kMaxSingleBetPrice = Money{1'000} * kMoneyUnit;
Money MaxBetPrice(const TEdition& edition, size_t index);
bool PrizeInRange(Money amount);
bool BetPriceInRange(const TEdition& edition, size_t index, Money amount);

// Missing, non-numeric or out-of-range values load as 0.
Prices LoadPrices(const TEdition& edition);
void SavePrices(const Prices& prices);
