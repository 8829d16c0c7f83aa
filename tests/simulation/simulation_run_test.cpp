/*
 * Checks Simulate against RunReference on random rows, and tests the pay table and bet-set checks
 * it rests on. RecordingSink stores every hit and every draw's balance and result in the same
 * shapes as ReferenceRun, so the two compare with plain equality. Each case builds the pay table
 * first, then passes it to Simulate with the marks, threshold and draw length.
 */
#include "simulation/simulation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "simulation/price_label.h"
#include "simulation/simulation_tables.h"
#include "simulation_reference.h"
#include "support/abort_after_progress.h"

namespace {

// Both callbacks return true. The draw number given to DrawDone is dropped because the push order
// already follows the draws.
class RecordingSink final : public SimulationSink {
public:
    bool Hit(int64_t draw, size_t betIndex, int index) override {
        hits.push_back({draw, betIndex, index});
        return true;
    }
    bool DrawDone(int64_t, std::optional<Money> b, std::optional<Money> r) override {
        balance.push_back(b);
        result.push_back(r);
        return true;
    }
    std::vector<ReferenceHit> hits;
    std::vector<std::optional<Money>> balance, result;
};

// `count` rows of `size` distinct ascending numbers from 1..range (small ranges give many hits),
// with a bonus number of 1..bonusRange in "A6" when bonusRange > 0.
std::vector<NumberRow> RandomRows(std::mt19937& random, int count, int size, int range, int bonusRange = 0) {
    std::vector<NumberRow> rows;
    for (int r = 0; r < count; ++r) {
        // Shuffles the whole range and keeps its first size numbers, so size must not exceed
        // range.
        std::vector<int> numbers(static_cast<size_t>(range));
        for (int n = 0; n < range; ++n) numbers[n] = n + 1;
        std::shuffle(numbers.begin(), numbers.end(), random);
        numbers.resize(static_cast<size_t>(size));
        std::sort(numbers.begin(), numbers.end());
        NumberRow row;
        for (int i = 0; i < size; ++i) row.a[i] = static_cast<int16_t>(numbers[i]);
        // With bonusRange 3, bonus numbers match often enough to reach the classes that need them.
        if (bonusRange > 0) row.a[5] = static_cast<int16_t>(1 + random() % bonusRange);
        rows.push_back(row);
    }
    return rows;
}

// The prizes carry fractions of a złoty, so the rounding of each term is exercised. The edition
// may hold at most five prize amounts here.
Prices TestPrices(const TEdition& e) {
    Prices p(e);
    const double prizes[] = {2000000.5, 5123.7, 170.3, 24.0, 2.5};
    for (size_t d = 0; d < p.PrizeAmounts.size(); ++d) p.PrizeAmounts[d] = *MoneyFromDouble(prizes[d]);
    // Prices of larger bets come from the single price through DeriveSystemPrices.
    p.BetPrices = DeriveSystemPrices(e, 31500);  // 3,15 zł
    return p;
}

}  // namespace

// The fast run against the literal comparison of every field pair on generated data: all
// three games, bets of 5 to 12 marks (4 with the bonus number), every threshold.
TEST(Simulate, MatchesTheLiteralRunOnGeneratedData) {
    std::mt19937 random(2024);
    struct Game {
        const TEdition* edition;
        std::vector<int> marks;
        std::vector<int> drawLengths;
    };
    // Kabrimet also runs against five-number draws; combinations the check refuses are skipped
    // below.
    const Game games[] = {{&kKabrimet, {5, 6, 7, 8, 9, 10, 11, 12}, {6, 5}},
                          {&kQuendrafel, {5, 6, 7, 8, 9, 10, 11, 12}, {5}},
                          {&kPelisort, {4}, {6}}};
    for (const Game& game : games) {
        const TEdition& e = *game.edition;
        const Prices prices = TestPrices(e);
        for (int m : game.marks) {
            for (int L : game.drawLengths) {
                // For example, Kabrimet with 6 marks against draws of 5 is refused with
                // FiveNumberDraws.
                if (CheckBetSet(e, m, true, L) != SimulationError::None) continue;
                // The pool is only four numbers larger than the longest row, e.g. 16 for 12 marks,
                // so most bets hit several numbers.
                const int range = std::max(m, L) + 4;
                const auto bets = RandomRows(random, 37, m, range, e.HasBonus() ? 3 : 0);
                // Bonus draws hold four main numbers plus the bonus field.
                const auto draws = RandomRows(random, 23, e.HasBonus() ? 4 : L, range, e.HasBonus() ? 3 : 0);
                PayTable pay;
                ASSERT_EQ(BuildPayTable(e, prices, m, pay), SimulationError::None);
                for (int threshold = 0; threshold < static_cast<int>(e.HitThresholds.size()); ++threshold) {
                    SCOPED_TRACE(e.ProductName + " m=" + std::to_string(m) + " L=" + std::to_string(L) +
                                 " threshold=" + std::to_string(threshold));
                    const ReferenceRun want = RunReference(e, prices, m, L, threshold, bets, draws);
                    RecordingSink sink;
                    NullProgress progress;
                    const SimulationOutcome got = Simulate(e, pay, {m, threshold, L}, bets, draws, progress, sink);
                    ASSERT_EQ(got.Error, SimulationError::None);
                    EXPECT_EQ(sink.hits, want.hits);
                    EXPECT_EQ(sink.balance, want.balance);
                    EXPECT_EQ(sink.result, want.result);
                    EXPECT_EQ(got.HitCounts, want.hitCounts);
                    EXPECT_EQ(got.HitRows, static_cast<int64_t>(want.hits.size()));
                    // Min, max and final balance exist only for a run with money.
                    if (got.HasMoney) {
                        EXPECT_EQ(got.FinalBalance, *want.balance.back());
                        EXPECT_EQ(std::make_pair(got.Min, got.MinStep), std::make_pair(want.min, want.minStep));
                        EXPECT_EQ(std::make_pair(got.Max, got.MaxStep), std::make_pair(want.max, want.maxStep));
                    }
                }
            }
        }
    }
}

// Large sets run in blocks over several threads; the order the sink sees must not change.
TEST(Simulate, LargeSetKeepsDrawOrderAcrossThreads) {
    std::mt19937 random(7);
    // 3000 bets over 300 draws, with six numbers of twenty and threshold 3, list many hits spread
    // over every draw.
    const auto bets = RandomRows(random, 3000, 6, 20);
    const auto draws = RandomRows(random, 300, 6, 20);
    const Prices prices = TestPrices(kKabrimet);
    PayTable pay;
    ASSERT_EQ(BuildPayTable(kKabrimet, prices, 6, pay), SimulationError::None);
    const ReferenceRun want = RunReference(kKabrimet, prices, 6, 6, 3, bets, draws);
    RecordingSink sink;
    NullProgress progress;
    const SimulationOutcome got = Simulate(kKabrimet, pay, {6, 3, 6}, bets, draws, progress, sink);
    EXPECT_EQ(sink.hits, want.hits);
    EXPECT_EQ(sink.balance, want.balance);
    EXPECT_EQ(got.HitCounts, want.hitCounts);
}

TEST(PayTable, EditionRules) {
    Prices k = TestPrices(kKabrimet);
    PayTable pay;
    // A 7-number bet with 6 hits: one prize of degree I and six of degree II.
    ASSERT_EQ(BuildPayTable(kKabrimet, k, 7, pay), SimulationError::None);
    // Seven marks with six hits pay 2000000.5 + 6 × 5123.7 zł.
    EXPECT_EQ(pay.Value[6], *MoneyFromDouble(2000000.5) + 6 * *MoneyFromDouble(5123.7));
    // A 7-number bet costs seven single bets.
    EXPECT_EQ(pay.Price, *MoneyFromDouble(3.15 * 7));
    EXPECT_EQ(pay.Degrees[6], 0b0011);
    // Five marks of 49: degrees I, II, III for 5, 4, 3 hits at the single price.
    ASSERT_EQ(BuildPayTable(kKabrimet, k, 5, pay), SimulationError::None);
    EXPECT_EQ(pay.Value[5], *MoneyFromDouble(2000000.5));
    EXPECT_EQ(pay.Value[3], *MoneyFromDouble(170.3));
    EXPECT_EQ(pay.Price, *MoneyFromDouble(3.15));
    ASSERT_EQ(BuildPayTable(kKabrimet, k, 4, pay), SimulationError::None);
    // Four marks carry no money.
    EXPECT_FALSE(pay.HasMoney);
    // Five of 42: three degrees; the fourth stored value is never paid.
    ASSERT_EQ(BuildPayTable(kQuendrafel, TestPrices(kQuendrafel), 5, pay), SimulationError::None);
    EXPECT_EQ(pay.DegreeCount, 3);
    EXPECT_EQ(pay.Value[3], *MoneyFromDouble(170.3));
    EXPECT_EQ(pay.Value[2], 0);
    // Bonus classes: 10, 9, 8, 7 are degrees I..IV; 2, 4, 6 degree V; the rest nothing.
    ASSERT_EQ(BuildPayTable(kPelisort, TestPrices(kPelisort), 4, pay), SimulationError::None);
    // The index is the class and the value is its degree, with 0 for no prize; e.g. class 7 has
    // degree IV, mask 1 << 3.
    const int degreeOfClass[] = {0, 0, 5, 0, 5, 0, 5, 4, 3, 2, 1};
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(pay.Degrees[c], degreeOfClass[c] ? 1 << (degreeOfClass[c] - 1) : 0) << c;
    // A first prize at kMoneyLimit takes the 6-mark table out of the money range.
    k.PrizeAmounts[0] = kMoneyLimit;
    EXPECT_EQ(BuildPayTable(kKabrimet, k, 6, pay), SimulationError::MoneyOutOfRange);
}

TEST(CheckBetSet, RefusesWhatTheRunRefuses) {
    // Kabrimet refuses 6 marks only against five-number draws. Pelisort needs 4 marks and the
    // third argument true; either one missing gives NeedBonusBets.
    EXPECT_EQ(CheckBetSet(kKabrimet, 6, false, 5), SimulationError::FiveNumberDraws);
    EXPECT_EQ(CheckBetSet(kKabrimet, 5, false, 5), SimulationError::None);
    EXPECT_EQ(CheckBetSet(kKabrimet, 4, false, 6), SimulationError::None);
    EXPECT_EQ(CheckBetSet(kQuendrafel, 6, false, 5), SimulationError::None);
    EXPECT_EQ(CheckBetSet(kPelisort, 4, true, 6), SimulationError::None);
    EXPECT_EQ(CheckBetSet(kPelisort, 4, false, 6), SimulationError::NeedBonusBets);
    EXPECT_EQ(CheckBetSet(kPelisort, 3, true, 6), SimulationError::NeedBonusBets);
    EXPECT_EQ(SimulationErrorText(SimulationError::NeedBonusBets), "Błędna ilość generowanych liczb lu brak numerka!");
    EXPECT_EQ(SimulationErrorText(SimulationError::FiveNumberDraws), "Błędna ilość generowanych liczb!");
}
