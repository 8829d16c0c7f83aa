#pragma once

#include <vector>

#include "app/edition.h"

// What one bet costs and what each prize degree pays. Kept as double values
// and stored in the settings as general floating-point text ("W1".."Wn" the
// prizes, "Z1".."Zn" the prices; entry k prices a bet of DrawSize + k - 1 marks).
struct Prices {
    std::vector<double> PrizeAmounts;  // index 0 is degree I
    std::vector<double> BetPrices;     // index 0 is the single bet of DrawSize marks

    explicit Prices(const TEdition& edition)
        : PrizeAmounts(edition.PrizeDegreeCount, 0.0), BetPrices(edition.BetPriceCount, 0.0) {}
};

// Missing or non-numeric values load as 0.
Prices LoadPrices(const TEdition& edition);
void SavePrices(const Prices& prices);
