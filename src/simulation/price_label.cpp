#include "simulation/price_label.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/combinatorics.h"
#include "data/baza.h"

namespace {

// Below this many marks a bet of the 6-of-49 and 5-of-42 games has no price on the label.
constexpr int kMinPricedMarks = 5;

std::optional<double> PriceEntry(const TEdition& edition, const std::vector<double>& betPrices, int marks) {
    const int index = marks - edition.DrawSize;
    if (index < 0 || index >= static_cast<int>(betPrices.size())) return std::nullopt;
    return betPrices[index];
}

}  // namespace

std::optional<double> PriceOfOneBet(const TEdition& edition, const std::vector<double>& betPrices,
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

std::string FormatMoneyGrouped(double amount, const std::string& decimalSeparator) {
    // to_chars ignores the C locale, which the windows library sets from the environment.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed, 2).ptr;
    const std::string fixed(buffer, end);
    const size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    std::string out = (amount < 0 && fixed != "0.00") ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ' ';
        out += whole[i];
    }
    return out + decimalSeparator + fixed.substr(point + 1);
}

std::string UpdatePriceLabel(const TEdition& edition, const std::vector<double>& betPrices, const BetSetForPrice& set,
                             const std::string& decimalSeparator) {
    const std::optional<double> price = PriceOfOneBet(edition, betPrices, set);
    if (!price) return {};
    return "Cena zakładów wynosi " + FormatMoneyGrouped(static_cast<double>(set.RowCount) * *price, decimalSeparator);
}

std::string UpdatePriceLabel(const TEdition& edition, const Prices& prices, int marksPerBet, int spinEditMarks,
                             TBaza& baza, const std::string& decimalSeparator) {
    BetSetForPrice set;
    set.MarksPerBet = marksPerBet;
    set.SpinEditMarks = spinEditMarks;
    set.RowCount = baza.RowCount(TableId::Liczba);
    if (set.RowCount > 0) set.FirstRow = baza.FirstNumbers(TableView{TableId::Liczba, "", "", {}});
    return UpdatePriceLabel(edition, prices.BetPrices, set, decimalSeparator);
}

std::vector<double> DeriveSystemPrices(const TEdition& edition, double singleBetPrice) {
    std::vector<double> prices(edition.BetPriceCount);
    for (int k = 0; k < edition.BetPriceCount; ++k)
        prices[k] = singleBetPrice * static_cast<double>(Binomial(edition.DrawSize + k, edition.DrawSize));
    return prices;
}
