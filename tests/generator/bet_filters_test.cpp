/*
 * Checks the filters that remove bets from LiczbaT: by longest run of neighbours, by sum range,
 * and by being contained in a marked draw of HistoriaT. It also checks adding a number to every
 * bet and the sum dialog limits per edition. Each test builds a fresh database with TempBaza,
 * stores bets, runs a filter with a NullProgress or AbortAfterProgress sink and reads the bets
 * back. Draws are written straight into HistoriaT by AddDraw through the test seam. An abort keeps
 * the deletions the consecutive filter made so far, while the drawn filter and the number adding
 * leave the set as it was.
 */
#include "generator/bet_filters.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "bet_rows.h"
#include "data/db_error.h"
#include "support/abort_after_progress.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

// Appends a draw to HistoriaT, marked or not; `bonus` goes to "A6".
void AddDraw(TBaza& baza, const Numbers& numbers, bool marked, int bonus = 0) {
    // One placeholder per number field, then one for Zaz, the mark of the draw.
    SQLite::Statement st(BazaTestSeam::Db(baza),
                         "INSERT INTO HistoriaT (Data, " + NumberFieldList() +
                             ", Zaz) VALUES ('2004-01-01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const NumberRow row = RowOf(numbers, bonus);
    for (int i = 0; i < kNumberFieldCount; ++i) {
        // A zero field binds NULL, so an unused field is stored empty rather than as 0.
        if (row.a[static_cast<size_t>(i)] != 0)
            st.bind(i + 1, row.a[static_cast<size_t>(i)]);
        else
            st.bind(i + 1);
    }
    // Zaz is 1 for a marked draw and 0 otherwise.
    st.bind(kNumberFieldCount + 1, marked ? 1 : 0);
    st.exec();
}

// The longest run among the first `fields` values of a row. A zero field makes the result 0.
TEST(LongestRun, RunsOfConsecutiveNumbers) {
    EXPECT_EQ(LongestRun(RowOf({3, 4, 17, 25, 40, 49}), 6), 2);
    EXPECT_EQ(LongestRun(RowOf({3, 5, 17, 25, 40, 49}), 6), 1);
    EXPECT_EQ(LongestRun(RowOf({3, 4, 5, 25, 40, 49}), 6), 3);
    EXPECT_EQ(LongestRun(RowOf({1, 2, 3, 4, 5, 6}), 6), 6);
    EXPECT_EQ(LongestRun(RowOf({3, 4, 0, 25, 40, 49}), 6), 0);  // an empty field: the bet is skipped
}

TEST(BetFilters, ConsecutiveWithThresholdsTwoAndThree) {
    // A bet goes once its longest run reaches the threshold: 2 removes both bets with neighbours,
    // and 3 removes only 3 4 5.
    for (const auto& [threshold, kept] :
         {std::pair{2, std::vector<Numbers>{{3, 5, 17, 25, 40, 49}}},
          std::pair{3, std::vector<Numbers>{{3, 4, 17, 25, 40, 49}, {3, 5, 17, 25, 40, 49}}}}) {
        TempBaza baza;
        StoreBets(*baza, {{3, 4, 17, 25, 40, 49}, {3, 5, 17, 25, 40, 49}, {3, 4, 5, 25, 40, 49}});
        NullProgress progress;
        const FilterResult result = FilterConsecutive(*baza, 6, threshold, progress);
        EXPECT_EQ(BetsIn(*baza), kept) << threshold;
        EXPECT_EQ(result.remaining, static_cast<int64_t>(kept.size()));
        EXPECT_FALSE(result.aborted);
    }
}

// Sums 21, 100, 101, 279, 99.
const std::vector<Numbers> kBetsOfFiveSums = {{1, 2, 3, 4, 5, 6},
                                              {5, 10, 15, 20, 24, 26},
                                              {5, 10, 15, 20, 24, 27},
                                              {44, 45, 46, 47, 48, 49},
                                              {5, 10, 15, 20, 24, 25}};

// Both ends of the range are kept: 21..279 keeps all five. 100..101 then removes the sums 21, 279
// and 99.
TEST(BetFilters, SumsAtTheEndsOfTheRangeStay) {
    TempBaza baza;
    StoreBets(*baza, kBetsOfFiveSums);
    NullProgress progress;
    FilterSum(*baza, 6, 21, 279, progress);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 5);
    const FilterResult result = FilterSum(*baza, 6, 100, 101, progress);
    EXPECT_EQ(result.removed, 3);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{5, 10, 15, 20, 24, 26}, {5, 10, 15, 20, 24, 27}}));
}

// A filter removing a few bets updates the bet key index, one removing many builds it again:
// either way the set still refuses a bet it holds and takes one it no longer holds.
TEST(BetFilters, KeyIndexHoldsAfterSmallAndLargeDeletions) {
    TempBaza baza;
    StoreBets(*baza, kBetsOfFiveSums);
    NullProgress progress;
    // 22..279 removes only the sum 21, then 100..101 removes 279 and 99.
    EXPECT_EQ(FilterSum(*baza, 6, 22, 279, progress).removed, 1);
    EXPECT_EQ(FilterSum(*baza, 6, 100, 101, progress).removed, 2);
    // The index still refuses a bet the set holds, while the removed bets go in again.
    EXPECT_THROW(baza->InsertNumbers(TableId::Liczba, RowOf({5, 10, 15, 20, 24, 26})), DbFailure);
    EXPECT_NO_THROW(baza->InsertNumbers(TableId::Liczba, RowOf({1, 2, 3, 4, 5, 6})));
    EXPECT_NO_THROW(baza->InsertNumbers(TableId::Liczba, RowOf({44, 45, 46, 47, 48, 49})));
    // The key index exists exactly once after both deletions.
    EXPECT_EQ(
        BazaTestSeam::Db(*baza).execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'LiczbaT_Klucz'").getInt(),
        1);
}

TEST(BetFilters, AbortKeepsTheDeletionsDecidedBeforeIt) {
    TempBaza baza;
    std::vector<Numbers> bets;
    // 2000 distinct bets (the bet table holds each bet once), each with the one run 1 2: the rest
    // are even numbers from 4 up.
    for (int a = 4; a <= 48 && bets.size() < 2000; a += 2)
        for (int b = a + 2; b <= 48 && bets.size() < 2000; b += 2)
            for (int c = b + 2; c <= 48 && bets.size() < 2000; c += 2)
                for (int d = c + 2; d <= 48 && bets.size() < 2000; d += 2) bets.push_back({1, 2, a, b, c, d});
    StoreBets(*baza, bets);
    AbortAfterProgress progress(512);
    // Every bet holds the run 1 2, so all 2000 would go without the abort. After it, 512 are gone
    // and they stay gone.
    const FilterResult result = FilterConsecutive(*baza, 6, 2, progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.removed, 512);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 2000 - 512);
}

TEST(BetFilters, SumDialogRangesPerEdition) {
    // The six limits are listed in a fixed order so that one comparison checks a whole edition.
    const auto limits = [](const TEdition& e) {
        const SumRangeLimits l = SumLimits(e);
        return std::vector<int>{l.lowMin, l.lowMax, l.lowValue, l.highMin, l.highMax, l.highValue};
    };
    EXPECT_EQ(limits(kKabrimet), (std::vector<int>{21, 522, 21, 21, 522, 279}));
    EXPECT_EQ(limits(kQuendrafel), (std::vector<int>{15, 438, 15, 15, 438, 200}));
    EXPECT_EQ(limits(kPelisort), (std::vector<int>{2, 522, 10, 21, 174, 174}));
}

class DrawnFilter : public ::testing::Test {
protected:
    DrawnFilter() {
        // Two marked draws and one unmarked draw; the third is the five-number one.
        AddDraw(*baza, {3, 11, 19, 27, 35, 43}, true);
        AddDraw(*baza, {1, 2, 3, 4, 5, 6}, false);
        // A five-number draw among six-number ones: its own numbers count.
        AddDraw(*baza, {7, 8, 9, 10, 12}, true);
    }
    TempBaza baza;
    NullProgress progress;
};

TEST_F(DrawnFilter, SixMarksRemoveExactlyTheMarkedDraws) {
    StoreBets(*baza, {{3, 11, 19, 27, 35, 43}, {1, 2, 3, 4, 5, 6}, {3, 11, 19, 27, 35, 44}});
    // With six marks a bet goes only when it equals a marked draw. 1..6 is drawn but unmarked, and
    // the third bet differs in one number.
    const DrawnFilterResult result = FilterDrawnBets(kKabrimet, *baza, 6, progress);
    EXPECT_EQ(result.markedDraws, 2);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{1, 2, 3, 4, 5, 6}, {3, 11, 19, 27, 35, 44}}));
}

TEST_F(DrawnFilter, ThreeMarksRemoveEveryBetInsideOneMarkedDraw) {
    StoreBets(*baza, {{3, 27, 43}, {7, 10, 12}, {3, 7, 12}, {1, 2, 3}, {11, 35, 44}});
    // With three marks a bet goes when all its numbers stand in one marked draw. 3 7 12 spans two
    // draws, 1 2 3 appears only in an unmarked draw, and 44 was never drawn.
    FilterDrawnBets(kKabrimet, *baza, 3, progress);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{3, 7, 12}, {1, 2, 3}, {11, 35, 44}}));
}

TEST_F(DrawnFilter, MoreMarksThanADrawHoldsRemoveNothingAndAbortChangesNothing) {
    StoreBets(*baza, {{7, 8, 9, 10, 11, 12}, {3, 11, 19, 27, 35, 43}});
    // No draw holds seven numbers, so nothing can match.
    EXPECT_EQ(FilterDrawnBets(kKabrimet, *baza, 7, progress).removed, 0);
    AbortAfterProgress abort(0);
    // The abort happens before any deletion, so both bets stay.
    EXPECT_TRUE(FilterDrawnBets(kKabrimet, *baza, 6, abort).aborted);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 2);
}

TEST(DrawnFilterBonus, BonusNumbersMustMatchWhenTheSetCarriesThem) {
    TempBaza baza;
    AddDraw(*baza, {4, 15, 22, 40}, true, 9);
    // Both bets lie inside the draw, but only the first carries its bonus number 9, so 4 22 40
    // with 8 stays.
    StoreBets(*baza, {{4, 15, 22}}, 9);
    StoreBets(*baza, {{4, 22, 40}}, 8);
    NullProgress progress;
    FilterDrawnBets(kPelisort, *baza, 3, progress);
    EXPECT_EQ(BetsIn(*baza, 4), (std::vector<Numbers>{{4, 22, 40}}));

    // Without bonus numbers in the set only the main numbers count.
    baza->Empty(TableId::Liczba);
    // These bets have no bonus numbers, so only the main numbers decide: 4 15 goes and 4 16 stays.
    StoreBets(*baza, {{4, 15}, {4, 16}});
    FilterDrawnBets(kPelisort, *baza, 2, progress);
    EXPECT_EQ(BetsIn(*baza, 4), (std::vector<Numbers>{{4, 16}}));
}

TEST(DrawnFilterBonus, AbortLeavesTheSetUnchanged) {
    TempBaza baza;
    {
        // The 600 draws commit together, in one transaction.
        SQLite::Transaction transaction(BazaTestSeam::Db(*baza));
        for (int i = 0; i < 600; ++i) AddDraw(*baza, {1, 2, 3, 4}, true);
        transaction.commit();
    }
    StoreBets(*baza, {{1, 2, 3, 4}, {1, 2, 3, 5}});
    AbortAfterProgress progress(300);
    const DrawnFilterResult result = FilterDrawnBets(kPelisort, *baza, 4, progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(progress.Total(), 600);  // the bonus edition counts history rows
    // Both bets match a marked draw, yet the abort leaves both in place.
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 2);
}

TEST(AddNumber, AddsTheNumberInOrderOrRefusesWhenSomeBetHoldsIt) {
    TempBaza baza;
    StoreBets(*baza, {{1, 20, 30}, {5, 6, 40}});
    NullProgress progress;
    // 40 is already in a bet, so nothing is changed.
    EXPECT_EQ(AddNumberToBets(kKabrimet, *baza, 3, 40, 0, progress).outcome, AddNumberOutcome::AlreadyPresent);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{1, 20, 30}, {5, 6, 40}}));

    AbortAfterProgress abort(0);
    EXPECT_EQ(AddNumberToBets(kKabrimet, *baza, 3, 25, 0, abort).outcome, AddNumberOutcome::Aborted);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{1, 20, 30}, {5, 6, 40}}));

    const AddNumberResult added = AddNumberToBets(kKabrimet, *baza, 3, 25, 0, progress);
    EXPECT_EQ(added.outcome, AddNumberOutcome::Added);
    // Marks grow from 3 to 4, and 25 lands in its sorted place in each bet.
    EXPECT_EQ(added.marks, 4);
    EXPECT_EQ(BetsIn(*baza), (std::vector<Numbers>{{1, 20, 25, 30}, {5, 6, 25, 40}}));
    EXPECT_EQ(AddNumberToBets(kKabrimet, *baza, 12, 7, 0, progress).outcome, AddNumberOutcome::NothingToAdd);
}

TEST(AddNumber, BonusEditionAddsAMainAndABonusNumber) {
    TempBaza baza;
    StoreBets(*baza, {{3, 9}, {12, 30}});
    NullProgress progress;
    // Adds main number 1 and bonus 17 to each bet; the marks count only main numbers, 2 to 3.
    const AddNumberResult result = AddNumberToBets(kPelisort, *baza, 2, 1, 17, progress);
    EXPECT_EQ(result.outcome, AddNumberOutcome::Added);
    EXPECT_EQ(result.marks, 3);
    const auto rows = baza->AllNumbers(TableId::Liczba);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], RowOf({1, 3, 9}, 17));
    EXPECT_EQ(rows[1], RowOf({1, 12, 30}, 17));
    // A bonus number some bet already carries is refused.
    EXPECT_EQ(AddNumberToBets(kPelisort, *baza, 3, 0, 17, progress).outcome, AddNumberOutcome::AlreadyPresent);
    // Without a bonus number chosen every bet keeps its own.
    EXPECT_EQ(AddNumberToBets(kPelisort, *baza, 3, 44, 0, progress).outcome, AddNumberOutcome::Added);
    // 44 is added in sorted place, and the bonus field keeps 17.
    EXPECT_EQ(baza->AllNumbers(TableId::Liczba)[0], RowOf({1, 3, 9, 44}, 17));
}

}  // namespace
