#include "simulation/price_label.h"

#include <algorithm>

#include "app/combinatorics.h"
#include "data/baza.h"

namespace {

// Below this many marks a bet of the 6-of-49 and 5-of-42 games has no price on the label.
constexpr int kMinPricedMarks = 5;

std::optional<Money> PriceEntry(const TEdition& edition, const std::vector<Money>& betPrices, int marks) {
    const int index = marks - edition.DrawSize;
    if (index < 0 || index >= static_cast<int>(betPrices.size())) return std::nullopt;
    return betPrices[index];
}

}  // namespace

std::optional<Money> PriceOfOneBet(const TEdition& edition, const std::vector<Money>& betPrices,
                                   const BetSetForPrice& set) {
    if (edition.HasBonus()) {
        // Only full bets (DrawSize numbers and a bonus number) have a price.
        if (set.MarksPerBet != edition.DrawSize || !set.FirstRow || set.FirstRow->a[kBonusFieldIndex] == 0)
            return std::nullopt;
        if (betPrices.empty()) return std::nullopt;
        return betPrices.front();
    }
    if (set.MarksPerBet < kMinPricedMarks) return std::nullopt;
    if (edition.PriceBySpinEditMarks) return PriceEntry(edition, betPrices, set.SpinEditMarks);
    // Bets smaller than a draw (5 marks of 49) are priced as the single bet.
    return PriceEntry(edition, betPrices, std::max(set.MarksPerBet, edition.DrawSize));
}

std::string UpdatePriceLabel(const TEdition& edition, const std::vector<Money>& betPrices, const BetSetForPrice& set,
                             const std::string& decimalSeparator) {
    const std::optional<Money> price = PriceOfOneBet(edition, betPrices, set);
    if (!price) return {};
    const std::optional<Money> total = MultiplyMoney(*price, set.RowCount);
    return "Cena zakładów wynosi " + (total ? FormatMoneyGrouped(*total, decimalSeparator) : kMoneyErrorMark);
}

std::string UpdatePriceLabel(const TEdition& edition, const Prices& prices, int marksPerBet, int spinEditMarks,
                             TBaza& baza, const std::string& decimalSeparator) {
    BetSetForPrice set;
    set.MarksPerBet = marksPerBet;
    set.SpinEditMarks = spinEditMarks;
    set.RowCount = baza.RowCount(TableId::Liczba);
    if (set.RowCount > 0) set.FirstRow = baza.FirstNumbers(TableView{TableId::Liczba});
    return UpdatePriceLabel(edition, prices.BetPrices, set, decimalSeparator);
}

std::vector<Money> DeriveSystemPrices(const TEdition& edition, Money singleBetPrice) {
    std::vector<Money> prices(edition.BetPriceCount);
    for (int k = 0; k < edition.BetPriceCount; ++k) {
        // Out of range only for a single-bet price beyond its own bound; the entry then keeps the bound's sign.
        const auto singles = static_cast<int64_t>(Binomial(edition.DrawSize + k, edition.DrawSize));
        prices[k] =
            MultiplyMoney(singleBetPrice, singles).value_or(singleBetPrice < 0 ? -kMoneyLimit + 1 : kMoneyLimit - 1);
    }
    return prices;
}
