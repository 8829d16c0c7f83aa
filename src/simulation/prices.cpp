/*
 * Sets the bounds for prize amounts and bet prices and stores them in the settings. Price entry k
 * may hold up to kMaxSingleBetPrice for each of its C(DrawSize + k, DrawSize) single bets.
 * LoadPrices and SavePrices use the W and Z keys, numbered from 1.
 */
#include "simulation/prices.h"

#include <string>

#include "app/combinatorics.h"
#include "app/settings_store.h"

// Entry 1 of 6 of 49 holds C(7, 6) = 7 single bets, so its bound is 7 × kMaxSingleBetPrice.
Money MaxBetPrice(const TEdition& edition, size_t index) {
    const auto singles = static_cast<int64_t>(Binomial(edition.DrawSize + static_cast<int>(index), edition.DrawSize));
    return kMaxSingleBetPrice * singles;
}

bool PrizeInRange(Money amount) { return amount >= -kMaxPrize && amount <= kMaxPrize; }

bool BetPriceInRange(const TEdition& edition, size_t index, Money amount) {
    const Money most = MaxBetPrice(edition, index);
    return amount >= -most && amount <= most;
}

Prices LoadPrices(const TEdition& edition) {
    Prices prices(edition);
    for (size_t k = 0; k < prices.PrizeAmounts.size(); ++k) {
        const auto amount = ParseMoney(ReadSetting("W" + std::to_string(k + 1)));
        prices.PrizeAmounts[k] = amount && PrizeInRange(*amount) ? *amount : 0;
    }
    for (size_t k = 0; k < prices.BetPrices.size(); ++k) {
        const auto amount = ParseMoney(ReadSetting("Z" + std::to_string(k + 1)));
        // Each entry is checked against its own bound, so an amount can load for a large system
        // and fall to 0 for a single bet.
        prices.BetPrices[k] = amount && BetPriceInRange(edition, k, *amount) ? *amount : 0;
    }
    return prices;
}

void SavePrices(const Prices& prices) {
    for (size_t k = 0; k < prices.PrizeAmounts.size(); ++k)
        WriteSetting("W" + std::to_string(k + 1), FormatMoneyGeneral(prices.PrizeAmounts[k]));
    for (size_t k = 0; k < prices.BetPrices.size(); ++k)
        WriteSetting("Z" + std::to_string(k + 1), FormatMoneyGeneral(prices.BetPrices[k]));
}
