/*
 * Builds the pay table for one bet size. The table maps hits to the money one bet wins and to a
 * bitset of the prize degrees it wins. In the bonus edition the table is indexed by hit class
 * instead of hits. BuildPayTable picks one of three layouts: the bonus edition's class table, bets
 * of at least DrawSize marks summed from WinCount per degree, or smaller bets that win one prize
 * per hit count. Any amount that fails MoneyInRange or MultiplyAdd ends the build with
 * MoneyOutOfRange.
 */
#include "simulation/pay_table.h"

#include "simulation/win_count_table.h"

namespace {

// Lowest number of hits that wins anything in the games without a bonus number.
constexpr int kMinWinningHits = 3;

// Adds count × amount to sum and returns false when the product or the sum overflows 64 bits. On
// false, sum may hold a wrapped value, so the caller drops the whole table.
bool MultiplyAdd(Money& sum, int64_t count, Money amount) {
    Money product = 0;
    return !__builtin_mul_overflow(count, amount, &product) && !__builtin_add_overflow(sum, product, &sum);
}

}  // namespace

std::string SimulationErrorText(SimulationError error) {
    switch (error) {
        case SimulationError::FiveNumberDraws:
            return "Błędna ilość generowanych liczb!";
        case SimulationError::NeedBonusBets:
            return "Błędna ilość generowanych liczb lu brak numerka!";
        case SimulationError::MoneyOutOfRange:
            return "Kwoty symulacji przekraczają zakres obliczeń.";
        case SimulationError::TooManyListedBets:
            return "Zbyt wiele trafionych zakładów do zapisania. Wybierz wyższy próg trafień.";
        case SimulationError::None:
            break;
    }
    return {};
}

// The bonus edition needs exactly DrawSize marks and a bonus number on the first bet. In the other
// games only five-number draws in a bigger game restrict the bet size. For 6 of 49, drawLength 5
// with marks 6 fails, marks 5 passes, and drawLength 0 never fails.
SimulationError CheckBetSet(const TEdition& edition, int marks, bool firstBetHasBonus, int drawLength) {
    if (edition.HasBonus()) {
        if (marks != edition.DrawSize || !firstBetHasBonus) return SimulationError::NeedBonusBets;
        return SimulationError::None;
    }
    // Five-number draws in a game that draws more fit bets of five numbers only.
    if (drawLength == kMinPaidMarks && drawLength < edition.DrawSize && marks != drawLength)
        return SimulationError::FiveNumberDraws;
    return SimulationError::None;
}

SimulationError BuildPayTable(const TEdition& edition, const Prices& prices, int marks, PayTable& table) {
    // The table is cleared first, but an error return can leave some fields already set.
    table = PayTable{};
    std::array<Money, kPayIndexCount> prizes{};
    for (size_t d = 0; d < prices.PrizeAmounts.size() && d < prizes.size(); ++d) {
        const Money prize = prices.PrizeAmounts[d];
        if (!MoneyInRange(prize)) return SimulationError::MoneyOutOfRange;
        prizes[d] = prize;
    }
    auto priceAt = [&](int index) -> std::optional<Money> {
        // An index past BetPrices prices the bet at 0 instead of failing; only a stored price
        // outside the money range gives nullopt.
        if (index < 0 || index >= static_cast<int>(prices.BetPrices.size())) return Money{0};
        const Money price = prices.BetPrices[static_cast<size_t>(index)];
        return MoneyInRange(price) ? std::optional<Money>(price) : std::nullopt;
    };
    // Degree 3 adds prizes[2] and sets bit 2 (value 4).
    auto win = [&](int index, int degree) {  // degree 1 = I
        table.Value[static_cast<size_t>(index)] += prizes[static_cast<size_t>(degree - 1)];
        table.Degrees[static_cast<size_t>(index)] |= static_cast<uint8_t>(1u << (degree - 1));
    };

    // Indexes here are hit classes 2h + 1, plus 1 when the bonus number hits. Degree 1 lands on
    // class 10 and degree 4 on class 7.
    if (edition.HasBonus()) {
        table.ClassBased = true;
        table.HasMoney = true;
        table.DegreeCount = edition.PrizeDegreeCount;
        const auto price = priceAt(0);
        if (!price) return SimulationError::MoneyOutOfRange;
        table.Price = *price;
        // Classes 10, 9, 8, 7: four hits with and without the bonus number, three hits likewise.
        for (int degree = 1; degree <= 4; ++degree) win(kHitClassCount + 1 - degree, degree);
        // The bonus number with fewer than three hits wins the last degree.
        for (int hitClass : {2, 4, 6}) win(hitClass, 5);
        return SimulationError::None;
    }
    if (marks < kMinPaidMarks) return SimulationError::None;
    table.HasMoney = true;
    if (marks >= edition.DrawSize) {
        // The price entry is marks − DrawSize, so 8 marks of a 6-number draw use BetPrices[2].
        const auto price = priceAt(marks - edition.DrawSize);
        if (!price) return SimulationError::MoneyOutOfRange;
        table.Price = *price;
        table.DegreeCount = WinCountDegrees(edition);
        for (int hits = kMinWinningHits; hits <= edition.DrawSize && hits < kPayIndexCount; ++hits) {
            Money value = 0;
            for (int degree = 1; degree <= table.DegreeCount; ++degree) {
                const int wins = WinCount(edition, marks, hits, degree);
                // A degree with no winning sub-bet leaves its bit clear and skips the multiply.
                if (wins == 0) continue;
                if (!MultiplyAdd(value, wins, prizes[static_cast<size_t>(degree - 1)]))
                    return SimulationError::MoneyOutOfRange;
                table.Degrees[static_cast<size_t>(hits)] |= static_cast<uint8_t>(1u << (degree - 1));
            }
            table.Value[static_cast<size_t>(hits)] = value;
        }
        return SimulationError::None;
    }
    // A bet smaller than a draw: one prize of degree I, II, III for all, all but one, all but two hits.
    const auto price = priceAt(0);
    if (!price) return SimulationError::MoneyOutOfRange;
    table.Price = *price;
    // With 5 marks in a 6-number draw, hits 3, 4 and 5 win degrees III, II and I, so DegreeCount
    // is 3.
    table.DegreeCount = marks - kMinWinningHits + 1;
    for (int hits = kMinWinningHits; hits <= marks; ++hits) win(hits, marks - hits + 1);
    return SimulationError::None;
}

std::string HitClassText(const TEdition& edition, int hitClass) {
    if (hitClass < 1 || hitClass > static_cast<int>(edition.HitThresholds.size())) return {};
    return edition.HitThresholds[static_cast<size_t>(hitClass - 1)];
}
