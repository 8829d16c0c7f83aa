#include "simulation/prices.h"

#include <string>

#include "app/settings_store.h"

Prices LoadPrices(const TEdition& edition) {
    Prices prices(edition);
    for (size_t k = 0; k < prices.PrizeAmounts.size(); ++k)
        prices.PrizeAmounts[k] = ReadAmountSetting("W" + std::to_string(k + 1));
    for (size_t k = 0; k < prices.BetPrices.size(); ++k)
        prices.BetPrices[k] = ReadAmountSetting("Z" + std::to_string(k + 1));
    return prices;
}

void SavePrices(const Prices& prices) {
    for (size_t k = 0; k < prices.PrizeAmounts.size(); ++k)
        WriteAmountSetting("W" + std::to_string(k + 1), prices.PrizeAmounts[k]);
    for (size_t k = 0; k < prices.BetPrices.size(); ++k)
        WriteAmountSetting("Z" + std::to_string(k + 1), prices.BetPrices[k]);
}
