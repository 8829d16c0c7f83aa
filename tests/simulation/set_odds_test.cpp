/*
 * Checks ComputeSetOdds, which counts over every possible draw how many draws give a set of bets
 * at least one win of each prize degree, any win at all, and the summed payout. One test compares
 * a single six-mark bet with closed-form counts. Another walks shrunken games by brute force,
 * enumerating all draws, matching hits literally, and checking the payout against a reference
 * simulation over the same draws. Refusals, aborting through progress, and the odds and return
 * texts close the file.
 */
#include "simulation/set_odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "app/combinatorics.h"
#include "simulation/win_count_table.h"
#include "simulation_reference.h"
#include "support/abort_after_progress.h"

namespace {

Prices OddsPrices(const TEdition& e) {
    Prices p(e);
    // Prize amounts by degree run from 1 000 000 zł down to 4 zł. Bet prices rise by 2,50 zł per
    // index, so index 0 costs 2,50.
    const double prizes[] = {1000000, 3000.5, 120, 18, 4};
    for (size_t d = 0; d < p.PrizeAmounts.size(); ++d) p.PrizeAmounts[d] = *MoneyFromDouble(prizes[d]);
    for (size_t k = 0; k < p.BetPrices.size(); ++k) p.BetPrices[k] = *MoneyFromDouble(2.5 * static_cast<double>(k + 1));
    return p;
}

// Every draw of a game, as rows, by brute force.
std::vector<NumberRow> AllDraws(const TEdition& e) {
    std::vector<NumberRow> draws;
    std::vector<int> pick(static_cast<size_t>(e.DrawSize));
    // Picks strictly increasing numbers from start upward, so each combination appears once; in
    // bonus editions, each one is repeated with every bonus number in slot 5.
    std::function<void(int, int)> rec = [&](int depth, int start) {
        if (depth == e.DrawSize) {
            NumberRow row;
            for (int i = 0; i < e.DrawSize; ++i) row.a[i] = static_cast<int16_t>(pick[i]);
            if (!e.HasBonus()) {
                draws.push_back(row);
                return;
            }
            for (int bonus = 1; bonus <= e.BonusPoolSize; ++bonus) {
                row.a[5] = static_cast<int16_t>(bonus);
                draws.push_back(row);
            }
            return;
        }
        for (int n = start; n <= e.PoolSize; ++n) {
            pick[depth] = n;
            rec(depth + 1, n + 1);
        }
    };
    rec(0, 1);
    return draws;
}

// Degrees a bet of m marks wins with h hits (or hit class h), straight from the rules.
unsigned DegreesWon(const TEdition& e, int m, int h) {
    unsigned set = 0;
    if (e.HasBonus()) {
        // A hit class counts 2 × hits + 1, plus 1 for a matched bonus, and maps to a degree d
        // whose bit d-1 is set. For example, four hits with the bonus give class 10, which is
        // degree 1.
        const int degreeOfClass[] = {0, 0, 5, 0, 5, 0, 5, 4, 3, 2, 1};
        return degreeOfClass[h] ? 1u << (degreeOfClass[h] - 1) : 0;
    }
    if (m < 5 || h < 3) return 0;
    // A bet with fewer marks than the draw wins one degree, m - h + 1, so five marks with three
    // hits set bit 2, which is degree 3.
    if (m < e.DrawSize) return 1u << (m - h);
    // Bigger bets hold many single bets and may win several degrees at once; WinCount says whether
    // any of them wins degree d with h hits.
    for (int d = 1; d <= e.DrawSize - 2; ++d)
        if (h <= e.DrawSize && WinCount(e, m, h, d) > 0) set |= 1u << (d - 1);
    return set;
}

}  // namespace

TEST(SetOdds, SingleBetOfSixMatchesTheClosedFormCounts) {
    Prices prices = OddsPrices(kKabrimet);
    NumberRow bet;
    for (int i = 0; i < 6; ++i) bet.a[i] = static_cast<int16_t>(7 * i + 3);
    NullProgress progress;
    const SetOdds odds = ComputeSetOdds(kKabrimet, prices, 6, {bet}, progress);
    ASSERT_EQ(odds.Error, SimulationError::None);
    EXPECT_EQ(odds.Draws, 13983816u);
    EXPECT_EQ(odds.AtLeastOne[0], 1u);
    EXPECT_EQ(odds.AtLeastOne[1], 258u);
    EXPECT_EQ(odds.AtLeastOne[2], 13545u);
    EXPECT_EQ(odds.AtLeastOne[3], 246820u);
    // For one bet the degrees exclude each other, so AnyWin is their sum: 1 + 258 + 13545 +
    // 246820.
    EXPECT_EQ(odds.AnyWin, 260624u);
    // 13983816 / 260624 = 53,655..., rounded to two decimals.
    EXPECT_EQ(OddsText(odds.Draws, odds.AnyWin), "1 : 53,66");
    EXPECT_EQ(OddsText(odds.Draws, odds.AtLeastOne[0]), "1 : 13983816,00");
    // 1 * 1 000 000 + 258 * 3000,5 + 13545 * 120 + 246820 * 18, over every draw.
    const __int128 payout = (1000000 * 10000LL + 258 * 30005000LL + 13545 * 1200000LL + 246820 * 180000LL);
    EXPECT_TRUE(odds.PayoutTimesDraws == payout);
    // 78 422 890 000 ten-thousandths over 13 983 816 draws is about 0,5608 zł per draw, and 0,5608
    // / 2,50 zł stake gives 22,43%.
    EXPECT_EQ(ExpectedPayoutText(odds), "0,56 zł");
    EXPECT_EQ(ExpectedReturnText(odds), "22,43%");
}

// Small games walked by brute force: every draw, every bet, the literal comparison.
TEST(SetOdds, MatchesBruteForceOnSmallGames) {
    TEdition k = kKabrimet;
    // The pools are shrunk so that every draw can be listed by brute force.
    k.PoolSize = 13;
    TEdition q = kQuendrafel;
    q.PoolSize = 11;
    TEdition p = kPelisort;
    p.PoolSize = 10;
    p.BonusPoolSize = 5;
    struct Case {
        const TEdition* edition;
        int marks;
        int bets;
    };
    const Case cases[] = {{&k, 6, 5}, {&k, 5, 4}, {&k, 8, 3}, {&k, 4, 2}, {&q, 5, 40}, {&q, 7, 6}, {&p, 4, 9}};
    // A fixed seed keeps the bets, and so the expected counts, the same on every run.
    std::mt19937 random(99);
    for (const Case& c : cases) {
        const TEdition& e = *c.edition;
        SCOPED_TRACE(e.ProductName + " marks " + std::to_string(c.marks));
        const Prices prices = OddsPrices(e);
        std::vector<NumberRow> bets;
        for (int b = 0; b < c.bets; ++b) {
            std::vector<int> numbers(static_cast<size_t>(e.PoolSize));
            for (int n = 0; n < e.PoolSize; ++n) numbers[n] = n + 1;
            std::shuffle(numbers.begin(), numbers.end(), random);
            std::sort(numbers.begin(), numbers.begin() + c.marks);
            NumberRow bet;
            for (int i = 0; i < c.marks; ++i) bet.a[i] = static_cast<int16_t>(numbers[i]);
            if (e.HasBonus()) bet.a[5] = static_cast<int16_t>(1 + random() % e.BonusPoolSize);
            bets.push_back(bet);
        }
        const auto draws = AllDraws(e);
        std::array<uint64_t, 8> atLeastOne{};
        uint64_t any = 0;
        for (const NumberRow& draw : draws) {
            unsigned set = 0;
            for (const NumberRow& bet : bets) {
                // Bonus bets compare four marks and turn their hits into a hit class, while the
                // other bets compare every mark.
                const int fields = e.HasBonus() ? 4 : c.marks;
                int h = 0;
                for (int i = 0; i < fields; ++i)
                    for (int j = 0; j < e.DrawSize; ++j) h += bet.a[i] == draw.a[j];
                if (e.HasBonus()) h = 2 * h + 1 + (bet.a[5] == draw.a[5]);
                set |= DegreesWon(e, c.marks, h);
            }
            // set is the union of degrees won by any bet in this draw, so each degree counts the
            // draw at most once.
            for (int d = 0; d < 8; ++d) atLeastOne[d] += set >> d & 1;
            any += set != 0;
        }
        // The expected payout from the simulation's own money of every draw.
        const ReferenceRun money = RunReference(e, prices, c.marks, e.DrawSize, 99, bets, draws);
        NullProgress progress;
        const SetOdds odds = ComputeSetOdds(e, prices, c.marks, bets, progress);
        ASSERT_EQ(odds.Error, SimulationError::None);
        EXPECT_EQ(odds.Draws, draws.size());
        EXPECT_EQ(odds.AtLeastOne, atLeastOne);
        EXPECT_EQ(odds.AnyWin, any);
        if (odds.HasMoney) {
            // The balance after every draw plus all stakes is the payout summed over every draw.
            const Money stakes = odds.StakePerDraw * static_cast<Money>(draws.size());
            EXPECT_TRUE(odds.PayoutTimesDraws == static_cast<__int128>(*money.balance.back()) + stakes);
        } else {
            EXPECT_TRUE(odds.PayoutTimesDraws == 0);
        }
    }
}

TEST(SetOdds, RefusalsAbortAndTexts) {
    NumberRow bet;
    for (int i = 0; i < 4; ++i) bet.a[i] = static_cast<int16_t>(i + 1);
    NullProgress none;
    // A Pelisort bet without a bonus is refused.
    EXPECT_EQ(ComputeSetOdds(kPelisort, OddsPrices(kPelisort), 4, {bet}, none).Error, SimulationError::NeedBonusBets);
    // Fills slots 4 and 5 so that the bet has six marks, 1 to 6, for Kabrimet.
    bet.a[4] = 5;
    bet.a[5] = 6;
    // Stops the computation after its third progress report, and Done below Total shows that it
    // ended early.
    AbortAfterProgress abort(3);
    const SetOdds aborted = ComputeSetOdds(kKabrimet, OddsPrices(kKabrimet), 6, {bet}, abort);
    EXPECT_TRUE(aborted.Aborted);
    EXPECT_LT(abort.Done(), abort.Total());
    EXPECT_EQ(abort.Total(), 990);  // pairs of lowest numbers that leave room for four more
    Prices free = OddsPrices(kKabrimet);
    free.BetPrices.assign(free.BetPrices.size(), 0);
    // With every bet price at zero there is no stake to divide by, so the return shows a dash.
    EXPECT_EQ(ExpectedReturnText(SetOddsExpectation(kKabrimet, free, 6, {bet})), "—");
    EXPECT_EQ(OddsText(100, 0), "—");
    // 3 draws over 2 wins is 1 : 1,50.
    EXPECT_EQ(OddsText(3, 2), "1 : 1,50");
}
