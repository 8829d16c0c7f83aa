/*
 * Tests UpdatePoolSummary, which takes an edition, a GeneratorState with a main pool and, for
 * editions with a bonus, a bonus pool, plus the marks per bet and a bonus switch. It fills the
 * pools' counts, kinds and lists, sets PossibleBets, and returns the label texts and the
 * bets-to-generate limit. SetPool shapes a pool with flags and favourite weights before the call.
 * A parameterised table pins the count, label and limit for each edition and pool shape. Separate
 * tests cover favourites forced into the pool, list layout, digit grouping and the limit function.
 */
#include "generator/pool_summary.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Favourite {
    int number;
    int weight;
};

// Restricts a pool to `numbers` (all numbers when empty) and marks favourites.
void SetPool(NumberPool& pool, const std::vector<int>& numbers, const std::vector<Favourite>& favourites = {}) {
    // An empty list keeps the state's default flags, which the whole-pool cases rely on. EmptyPool
    // passes {0}, which clears every flag and sets only index 0, and that index adds nothing to
    // the count.
    if (!numbers.empty()) {
        std::fill(pool.PoolFlags.begin(), pool.PoolFlags.end(), false);
        // Numbers index the flag arrays directly, so they are 1-based and index 0 goes unused.
        for (int n : numbers) pool.PoolFlags[n] = true;
    }
    for (const auto& f : favourites) {
        // Favourites get a flag and a weight but no pool flag here; UpdatePoolSummary adds them to
        // the pool.
        pool.FavouriteFlags[f.number] = true;
        pool.FavouriteWeights[f.number] = f.weight;
    }
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}

// One row of the parameter table. possibleBets is the expected PossibleBets, label is the expected
// summary text and betsToGenerate is the expected limit.
struct CountCase {
    const char* name;
    const TEdition* edition;
    std::vector<int> pool;  // empty: the whole pool
    std::vector<Favourite> favourites;
    int marks;
    bool withBonus;
    std::vector<int> bonusPool;
    std::vector<Favourite> bonusFavourites;
    uint64_t possibleBets;
    const char* label;
    int betsToGenerate;
};

// Test listings name a case by its name, not by the bytes of the whole record.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class PossibleBetsTest : public testing::TestWithParam<CountCase> {};

TEST_P(PossibleBetsTest, CountLabelAndSpinEdit) {
    const CountCase& c = GetParam();
    GeneratorState state(*c.edition);
    SetPool(state.Main, c.pool, c.favourites);
    // Editions without a bonus have no bonus pool to set, so the bonus fields of their cases stay
    // empty.
    if (c.edition->HasBonus()) SetPool(state.Bonus, c.bonusPool, c.bonusFavourites);
    const PoolSummary summary = UpdatePoolSummary(*c.edition, state, c.marks, c.withBonus);
    EXPECT_EQ(state.PossibleBets, c.possibleBets);
    EXPECT_EQ(summary.PossibleDrawsText, c.label);
    EXPECT_EQ(summary.BetsToGenerate, c.betsToGenerate);
}

// The opening shared by every count label, used to build the expected text in GroupedIntegers.
const char* kPrefix = "Liczba możliwych losowań: ";

// Counts are binomials. C(49,6) = 13983816 and C(8,4) = 70 for 10 numbers with 2 favourites and 6
// marks, labelled "min." because a 50 % favourite is not forced. Three favourites with 2 marks
// give 0. C(45,4) = 148995, and ×36 with the bonus. Small pools give C(5,4) × 3 = 15. Any count
// above 500000, as well as 0, leaves the limit at 500000; any other count becomes the limit.
INSTANTIATE_TEST_SUITE_P(
    Editions, PossibleBetsTest,
    testing::Values(
        CountCase{"WholePool6",
                  &kKabrimet,
                  {},
                  {},
                  6,
                  false,
                  {},
                  {},
                  13983816,
                  "Liczba możliwych losowań: 13 983 816",
                  500000},
        CountCase{"WholePool12",
                  &kKabrimet,
                  {},
                  {},
                  12,
                  false,
                  {},
                  {},
                  92263734836ULL,
                  "Liczba możliwych losowań: 92 263 734 836",
                  500000},
        CountCase{"Pool10TwoFavourites",
                  &kKabrimet,
                  Range(1, 10),
                  {{1, 100}, {2, 50}},
                  6,
                  false,
                  {},
                  {},
                  70,
                  "Liczba możliwych losowań: min. 70",
                  70},
        CountCase{"MoreFavouritesThanMarks",
                  &kKabrimet,
                  {},
                  {{1, 100}, {2, 100}, {3, 100}},
                  2,
                  false,
                  {},
                  {},
                  0,
                  "Liczba możliwych losowań: min. 0",
                  500000},
        CountCase{"EmptyPool", &kKabrimet, {0}, {}, 6, false, {}, {}, 0, "Liczba możliwych losowań: 0", 500000},
        CountCase{"PoolOf6", &kKabrimet, Range(1, 6), {}, 6, false, {}, {}, 1, "Liczba możliwych losowań: 1", 1},
        CountCase{
            "Quendrafel", &kQuendrafel, {}, {}, 5, false, {}, {}, 850668, "Liczba możliwych losowań: 850 668", 500000},
        CountCase{
            "QuendrafelPool7", &kQuendrafel, Range(1, 7), {}, 5, false, {}, {}, 21, "Liczba możliwych losowań: 21", 21},
        CountCase{"PelisortWithoutBonus",
                  &kPelisort,
                  {},
                  {},
                  4,
                  false,
                  {},
                  {},
                  148995,
                  "Liczba możliwych losowań: 148 995",
                  148995},
        CountCase{"PelisortTimesBonusPool",
                  &kPelisort,
                  {},
                  {},
                  4,
                  true,
                  {},
                  {},
                  148995ULL * 36,
                  "Liczba możliwych losowań: 5 363 820",
                  500000},
        CountCase{"PelisortSmallPools",
                  &kPelisort,
                  Range(1, 5),
                  {},
                  4,
                  true,
                  Range(1, 3),
                  {},
                  15,
                  "Liczba możliwych losowań: 15",
                  15},
        // A bonus favourite makes the count a lower bound too (a favourite below 100 % leaves room for
        // the other bonus numbers), but only when bets get a bonus number.
        CountCase{"PelisortBonusFavourite",
                  &kPelisort,
                  Range(1, 5),
                  {},
                  4,
                  true,
                  Range(1, 3),
                  {{2, 100}},
                  5,
                  "Liczba możliwych losowań: min. 5",
                  5},
        CountCase{"PelisortBonusFavouriteWithoutBonus",
                  &kPelisort,
                  Range(1, 5),
                  {},
                  4,
                  false,
                  Range(1, 3),
                  {{2, 50}},
                  5,
                  "Liczba możliwych losowań: 5",
                  5}),
    [](const testing::TestParamInfo<CountCase>& test) { return test.param.name; });

// Favourites 3 and 17 lie outside the flagged pool {1, 2, 4, 10}, so the update must add them.
// That makes 6 pool numbers, of which 4 are ordinary, and C(4, 6-2) = 1 bet.
TEST(PoolSummaryTest, FavouritesAreForcedIntoThePoolAndListed) {
    GeneratorState state(kKabrimet);
    SetPool(state.Main, {1, 2, 4, 10}, {{3, 100}, {17, 50}});
    const PoolSummary summary = UpdatePoolSummary(kKabrimet, state, 6);

    // The favourites text starts and ends with a space, and each weight is shown in percent.
    EXPECT_EQ(summary.FavouritesText, " 3(100%) 17(50%) ");
    EXPECT_EQ(summary.PoolText, "1 2 3 4 10 17 ");
    EXPECT_TRUE(state.Main.PoolFlags[3]);
    EXPECT_TRUE(state.Main.PoolFlags[17]);
    EXPECT_EQ(state.Main.NumberKind[3], kNumberKindFavourite);
    EXPECT_EQ(state.Main.NumberKind[4], kNumberKindOrdinary);
    EXPECT_EQ(state.Main.FavouriteCount, 2);
    EXPECT_EQ(state.Main.OrdinaryCount, 4);
    EXPECT_EQ(state.Main.PoolCount, 6);
    // The list is 1-based: index 0 holds 0, the numbers follow in ascending order, and 0 follows
    // the last one. The array's final slot is also 0.
    const std::vector<int> expectedList{0, 1, 2, 3, 4, 10, 17, 0};
    EXPECT_EQ(std::vector<int>(state.Main.PoolList.begin(), state.Main.PoolList.begin() + 8), expectedList);
    EXPECT_EQ(state.Main.PoolList.back(), 0);
    EXPECT_EQ(state.PossibleBets, 1u);  // C(4 ordinary, 6 - 2 favourites)
}

TEST(PoolSummaryTest, NoFavouritesShowsASingleSpace) {
    GeneratorState state(kKabrimet);
    // A fresh state covers the whole pool. With no bonus in this edition, both bonus texts stay
    // empty.
    const PoolSummary summary = UpdatePoolSummary(kKabrimet, state, 6);
    EXPECT_EQ(summary.FavouritesText, " ");
    EXPECT_EQ(summary.PoolText.substr(0, 6), "1 2 3 ");
    // The pool text ends at 49 with a trailing space.
    EXPECT_EQ(summary.PoolText.substr(summary.PoolText.size() - 6), "48 49 ");
    EXPECT_TRUE(summary.BonusFavouritesText.empty());
    EXPECT_TRUE(summary.BonusPoolText.empty());
}

TEST(PoolSummaryTest, BonusFavouritesAreForcedIntoTheBonusPool) {
    GeneratorState state(kPelisort);
    SetPool(state.Bonus, {1, 2}, {{7, 75}});
    const PoolSummary summary = UpdatePoolSummary(kPelisort, state, 4, true);
    EXPECT_EQ(summary.BonusFavouritesText, " 7(75%) ");
    EXPECT_EQ(summary.BonusPoolText, "1 2 7 ");
    EXPECT_EQ(state.Bonus.PoolCount, 3);
    // The 1-based list puts the third pool number, the forced favourite 7, at index 3.
    EXPECT_EQ(state.Bonus.PoolList[3], 7);
    // A bonus favourite fixes the count to the main bets only.
    EXPECT_EQ(state.PossibleBets, 148995u);
}

TEST(PoolSummaryTest, GroupedIntegers) {
    const std::vector<std::pair<uint64_t, const char*>> cases{
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1 000"}, {500000, "500 000"}, {13983816, "13 983 816"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatGroupedInteger(value), text) << value;
    // With the lower-bound flag the label gets "min. " and the digits are not grouped.
    EXPECT_EQ(PossibleDrawsText(1000, true), std::string(kPrefix) + "min. 1000");
}

TEST(PoolSummaryTest, SpinEditLimit) {
    // 0, and any value above 500000, fall back to kMaxBetsToGenerate. Other values, such as 28,
    // are used as they are.
    EXPECT_EQ(BetsToGenerateLimit(0), kMaxBetsToGenerate);
    EXPECT_EQ(BetsToGenerateLimit(500000), 500000);
    EXPECT_EQ(BetsToGenerateLimit(500001), kMaxBetsToGenerate);
    EXPECT_EQ(BetsToGenerateLimit(28), 28);
}

}  // namespace
