/*
 * Checks the two merge routines and the table-level merge built on them. MergeOverlapping and
 * MergePacking are compared against LiteralMerge, a slow step-by-step model, on hand-made and
 * random bet lists. Both sides draw pool completions from RandomSource objects seeded alike, so
 * their output must match exactly. MergeBets then runs on a temporary database filled through
 * StoreBets and read back through BetsIn, covering the replaced set, aborts in its progress
 * phases, refusal when the pool is too small, and merged bets that coincide.
 */
#include "generator/bet_merge.h"

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bet_rows.h"
#include "data/db_error.h"
#include "support/abort_after_progress.h"
#include "support/temp_baza.h"

namespace {

// Counts the values of a that also appear in b; for bets of distinct numbers this is how many they
// share, and it equals a.size() exactly when a lies inside b.
int Common(const Numbers& a, const Numbers& b) {
    int n = 0;
    for (const int v : a) n += std::count(b.begin(), b.end(), v) > 0 ? 1 : 0;
    return n;
}

// Appends only the numbers merged lacks, in bet's order, so the merged bet holds no repeats but is
// not sorted here.
void AppendNew(Numbers& merged, const Numbers& bet) {
    for (const int v : bet) {
        if (std::find(merged.begin(), merged.end(), v) == merged.end()) merged.push_back(v);
    }
}

// The merge step by step as the command describes it: a list of bets still to merge, scanned
// from its first entry for every search, and a list of merged bets.
class LiteralMerge {
public:
    LiteralMerge(std::vector<Numbers> bets, int k, int m, const std::vector<bool>& pool, RandomSource& random)
        : m_left(std::move(bets)), m_k(k), m_m(m), m_pool(pool), m_random(random) {}

    // Each pass moves the front bet to the merged list and grows it there. Below 2k only one
    // overlapping bet is absorbed: with k 6 and m 7 it must share at least 2*6-7 = 5 numbers, so
    // the union has 7. Otherwise disjoint bets are packed first, then one overlapping bet if room
    // is left, and the pool fills the rest up to m.
    std::vector<Numbers> Run() {
        while (!m_left.empty()) {
            m_merged.push_back(m_left.front());
            m_left.erase(m_left.begin());
            if (m_m < 2 * m_k) {
                if (!m_left.empty() && AbsorbOverlapping(2 * m_k - m_m)) DropContained();
            } else if (m_left.empty()) {
                CompleteFromPool(m_merged.back(), m_m, m_pool, m_random);
            } else {
                const int u = AbsorbDisjoint();
                // The bet now holds k+u numbers and a bet sharing c of them adds k-c, so it fits
                // when c >= u+2k-m; with k 6, m 14 and u 6 it needs 4 shared numbers, giving 12+2
                // = 14.
                if (!m_left.empty() && m_k + u < m_m) AbsorbOverlapping(u + 2 * m_k - m_m);
                CompleteFromPool(m_merged.back(), m_m, m_pool, m_random);
                DropContained();
            }
        }
        return m_merged;
    }

private:
    // Takes only the first remaining bet, scanning from the front, that shares at least a numbers
    // with the newest merged bet; the result tells the caller whether to drop contained bets.
    bool AbsorbOverlapping(int a) {
        for (size_t i = 0; i < m_left.size(); ++i) {
            if (Common(m_left[i], m_merged.back()) >= a) {
                AppendNew(m_merged.back(), m_left[i]);
                m_left.erase(m_left.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    }
    // Takes every bet disjoint from the newest merged bet while one more whole bet still fits
    // (k+appended+k <= m). After an erase, i stays put because the next bet has moved into its
    // slot. With k 6 and m 12 one bet gives appended 6, and then 18 > 12 ends the scan.
    int AbsorbDisjoint() {
        int appended = 0;
        for (size_t i = 0; i < m_left.size() && 2 * m_k + appended <= m_m;) {
            if (Common(m_left[i], m_merged.back()) == 0) {
                AppendNew(m_merged.back(), m_left[i]);
                appended += static_cast<int>(m_left[i].size());
                m_left.erase(m_left.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        return appended;
    }
    // Removes every remaining bet whose numbers all lie in the newest merged bet, since that bet
    // covers it.
    void DropContained() {
        const Numbers& merged = m_merged.back();
        std::erase_if(m_left, [&](const Numbers& bet) { return Common(bet, merged) == static_cast<int>(bet.size()); });
    }

    std::vector<Numbers> m_left;
    std::vector<Numbers> m_merged;
    int m_k;
    int m_m;
    const std::vector<bool>& m_pool;
    RandomSource& m_random;
};

// One flag per number from 0 to size, with index 0 always off; with no numbers given, all of
// 1..size are in, otherwise only those listed. For example, PoolOf(3, {2}) gives false, false,
// true, false.
std::vector<bool> PoolOf(int size, const Numbers& numbers = {}) {
    std::vector<bool> pool(static_cast<size_t>(size) + 1, numbers.empty());
    pool[0] = false;
    for (const int v : numbers) pool[static_cast<size_t>(v)] = true;
    return pool;
}

// Makes count sorted bets of k distinct numbers from 1 to highest; a nonzero favourite sits in
// every bet so the bets overlap heavily. Bets may repeat.
std::vector<Numbers> RandomBets(std::mt19937& random, int count, int k, int highest, int favourite = 0) {
    std::vector<Numbers> bets;
    for (int b = 0; b < count; ++b) {
        Numbers bet;
        if (favourite != 0) bet.push_back(favourite);
        while (static_cast<int>(bet.size()) < k) {
            const int v = 1 + static_cast<int>(random() % static_cast<unsigned>(highest));
            if (std::find(bet.begin(), bet.end(), v) == bet.end()) bet.push_back(v);
        }
        std::sort(bet.begin(), bet.end());
        bets.push_back(bet);
    }
    return bets;
}

// The bets share 1..5, which reaches 2*6-7 = 5, so the second is absorbed and the union has seven
// numbers.
TEST(Merge, TwoBetsSharingFiveBecomeOneBetOfSeven) {
    NullProgress progress;
    const MergeRun run = MergeOverlapping({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}}, 6, 7, progress);
    EXPECT_EQ(run.merged, (std::vector<MergedBet>{{1, 2, 3, 4, 5, 6, 7}}));
}

TEST(Merge, PackingTwoDisjointBetsAndDroppingLaterBetsInsideThem) {
    const std::vector<bool> pool = PoolOf(49);
    RandomSource random(5);
    NullProgress progress;
    const MergeRun run = MergePacking({{1, 2, 3, 4, 5, 6},
                                       {1, 8, 9, 10, 11, 12},
                                       {21, 22, 23, 24, 25, 26},
                                       {1, 2, 3, 24, 25, 26},
                                       {40, 41, 42, 43, 44, 45}},
                                      6, 12, pool, random, progress);
    // The bet {1,8..12} shares 1 with the first, so it is skipped. {21..26} is disjoint and fills
    // the first bet to 12, and {1,2,3,24,25,26} then lies inside it and is dropped.
    ASSERT_EQ(run.merged.size(), 2U);
    EXPECT_EQ(run.merged[0], (MergedBet{1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25, 26}));
    // The second takes the bet that did not fit, then the disjoint last one: already 12.
    EXPECT_EQ(run.merged[1], (MergedBet{1, 8, 9, 10, 11, 12, 40, 41, 42, 43, 44, 45}));
}

TEST(Merge, CompletionTakesOnlyPoolNumbers) {
    const Numbers poolNumbers{1, 2, 3, 4, 5, 6, 7, 30, 31, 32, 33, 34, 35};
    const std::vector<bool> pool = PoolOf(49, poolNumbers);
    RandomSource random(11);
    NullProgress progress;
    // 40 is outside the pool but comes from a merged bet, so it may stay.
    const MergeRun run = MergePacking({{1, 2, 3, 4, 5, 40}}, 6, 12, pool, random, progress);
    ASSERT_EQ(run.merged.size(), 1U);
    EXPECT_EQ(run.merged[0].size(), 12U);
    for (const int v : run.merged[0]) EXPECT_TRUE(v == 40 || pool[static_cast<size_t>(v)]) << v;
}

TEST(Merge, FastMergeEqualsTheLiteralOneOnRandomSets) {
    std::mt19937 random(2024);
    struct Case {
        int count, k, m, highest, favourite;
    };
    for (const Case c :
         {Case{300, 6, 7, 20, 0}, Case{400, 6, 8, 15, 0}, Case{300, 6, 9, 49, 0}, Case{200, 6, 11, 12, 0},
          Case{300, 6, 12, 49, 0}, Case{300, 6, 12, 20, 7}, Case{250, 4, 9, 14, 0}, Case{200, 3, 12, 30, 0},
          Case{200, 2, 3, 10, 0}, Case{150, 5, 6, 42, 5}, Case{120, 8, 12, 16, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.count << " bets of " << c.k << " into " << c.m);
        std::vector<Numbers> bets = RandomBets(random, c.count, c.k, c.highest, c.favourite);
        const std::vector<bool> pool = PoolOf(49);
        RandomSource literalRandom(77);
        RandomSource fastRandom(77);
        // Both random sources start from seed 77, so the completions draw the same numbers. Below
        // 2k the fast side is MergeOverlapping, which needs no pool.
        const std::vector<Numbers> expected = LiteralMerge(bets, c.k, c.m, pool, literalRandom).Run();
        NullProgress progress;
        const MergeRun run = c.m < 2 * c.k ? MergeOverlapping(bets, c.k, c.m, progress)
                                           : MergePacking(bets, c.k, c.m, pool, fastRandom, progress);
        EXPECT_EQ(run.merged, expected);
    }
}

class MergeBetsTable : public ::testing::Test {
protected:
    // Duplicates are removed before storing, and sorting makes bets the ascending list that BetsIn
    // must still return after an aborted merge.
    MergeBetsTable() {
        std::mt19937 engine(9);
        bets = RandomBets(engine, 3000, 6, 49);
        std::sort(bets.begin(), bets.end());
        bets.erase(std::unique(bets.begin(), bets.end()), bets.end());
        StoreBets(*baza, bets);
        state.MarksPerBet = 6;
    }
    TempBaza baza;
    GeneratorState state{kKabrimet};
    std::vector<Numbers> bets;
    RandomSource random{3};
};

TEST_F(MergeBetsTable, MergedBetsReplaceTheSetAscendingAndHoldEveryBet) {
    NullProgress progress;
    const MergeResult result = MergeBets(kKabrimet, state, 8, *baza, random, progress);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(state.MarksPerBet, 8);
    const std::vector<Numbers> merged = BetsIn(*baza);
    EXPECT_EQ(static_cast<int64_t>(merged.size()), result.stored);
    EXPECT_LT(merged.size(), bets.size());
    for (const Numbers& bet : merged) {
        EXPECT_EQ(bet.size(), 8U);
        EXPECT_TRUE(std::is_sorted(bet.begin(), bet.end()));
    }
    // Every old bet lies inside some merged bet.
    for (const Numbers& bet : bets) {
        EXPECT_TRUE(std::any_of(merged.begin(), merged.end(), [&](const Numbers& m) { return Common(bet, m) == 6; }));
    }
}

TEST_F(MergeBetsTable, AbortWhileMergingKeepsTheSetAndWhileStoringKeepsWhatWasStored) {
    AbortAfterProgress whileMerging(100);
    MergeResult result = MergeBets(kKabrimet, state, 7, *baza, random, whileMerging);
    EXPECT_TRUE(result.aborted);
    EXPECT_FALSE(result.storing);
    EXPECT_EQ(state.MarksPerBet, 6);
    EXPECT_EQ(BetsIn(*baza), bets);

    // Progress starts while reading, again for the merging loop and last for the final pass.
    class AbortInFinalPass final : public ProgressSink {
    public:
        void Start(int64_t) override {
            ++starts;
            done = 0;
        }
        // Aborts only in the third phase once ten bets are done, so ten merged rows stay and the
        // marks per bet are already 7.
        bool AbortRequested() override { return starts == 3 && done >= 10; }
        void StepDone(int64_t d) override { done = d; }
        int starts = 0;
        int64_t done = 0;
    } whileStoring;
    result = MergeBets(kKabrimet, state, 7, *baza, random, whileStoring);
    EXPECT_TRUE(result.aborted);
    EXPECT_TRUE(result.storing);
    EXPECT_EQ(state.MarksPerBet, 7);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 10);
}

TEST_F(MergeBetsTable, RefusedWhenThePoolCannotFillTheMergedBets) {
    // Only numbers below 10 stay in the main pool, so merged bets of 12 cannot be filled and are
    // refused, while bets of 9 are accepted.
    for (int n = 10; n <= 49; ++n) state.Main.PoolFlags[static_cast<size_t>(n)] = false;
    NullProgress progress;
    EXPECT_TRUE(MergeBets(kKabrimet, state, 12, *baza, random, progress).refused);
    EXPECT_FALSE(MergeBets(kKabrimet, state, 9, *baza, random, progress).refused);
}

// Merged bets completed to the same numbers are one bet: with a pool of eight numbers every bet
// of eight is the whole pool.
TEST(MergeBetsRepeats, CompletedToTheSameNumbersMakeOneBet) {
    TempBaza baza;
    std::vector<Numbers> bets;
    // The 28 bets are every six of 1..8, each leaving out one pair a<b. With 9..49 out of the
    // pool, each merged bet of eight is 1..8.
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
            Numbers bet;
            for (int n = 1; n <= 8; ++n) {
                if (n != a && n != b) bet.push_back(n);
            }
            bets.push_back(bet);
        }
    StoreBets(*baza, bets);
    GeneratorState state{kKabrimet};
    state.MarksPerBet = 6;
    for (int n = 9; n <= 49; ++n) state.Main.PoolFlags[static_cast<size_t>(n)] = false;
    RandomSource random{5};
    NullProgress progress;
    const MergeResult result = MergeBets(kKabrimet, state, 8, *baza, random, progress);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{1, 2, 3, 4, 5, 6, 7, 8}}));
    // A second row of 1..8 is refused with DbFailure, so the table itself holds no repeated bet.
    EXPECT_THROW(baza->InsertNumbers(TableId::Liczba, RowOf({1, 2, 3, 4, 5, 6, 7, 8})), DbFailure);
}

}  // namespace
