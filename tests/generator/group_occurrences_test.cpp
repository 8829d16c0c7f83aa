/*
 * Tests CountOccurrences, which finds rows holding a group within their first marks fields and, if
 * given, a bonus equal to A6. It reports rows examined, hits, and the smallest and largest gap
 * between hits.
 */
#include "generator/group_occurrences.h"

#include <gtest/gtest.h>

namespace {

// Filler rows hold 20+i%20 and then 45..49, never 3 or 17. Rows at the 1-based positions get 3 and
// 17 first and the bonus, or 49, in the sixth field.
std::vector<NumberRow> RowsWithGroupAt(const std::vector<int>& positions, int count, int bonus = 0) {
    std::vector<NumberRow> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows[static_cast<size_t>(i)].a = {static_cast<int16_t>(20 + i % 20), 45, 46, 47, 48, 49};
    for (const int p : positions) {
        rows[static_cast<size_t>(p - 1)].a[0] = 3;
        rows[static_cast<size_t>(p - 1)].a[1] = 17;
        rows[static_cast<size_t>(p - 1)].a[5] = static_cast<int16_t>(bonus != 0 ? bonus : 49);
    }
    return rows;
}

// A gap counts the bets between two hits: 5-2-1 = 2 and 11-5-1 = 5.
TEST(CombinationCount, GapsBetweenMatchesAtBetsTwoFiveAndEleven) {
    const Occurrences found = CountOccurrences(RowsWithGroupAt({2, 5, 11}, 20), 6, {3, 17});
    EXPECT_EQ(found.examined, 20);
    EXPECT_EQ(found.hits, 3);
    EXPECT_EQ(found.minGap, 2);
    EXPECT_EQ(found.maxGap, 5);
    EXPECT_EQ(GroupText({3, 17}), "3,17");
}

TEST(CombinationCount, OneOrNoMatchAndOnlyTheFirstFieldsCount) {
    EXPECT_EQ(CountOccurrences(RowsWithGroupAt({7}, 20), 6, {3, 17}).hits, 1);
    EXPECT_EQ(CountOccurrences(RowsWithGroupAt({}, 20), 6, {3, 17}).hits, 0);
    // 49 sits in the sixth field: not part of bets of five.
    EXPECT_EQ(CountOccurrences(RowsWithGroupAt({}, 20), 5, {49}).hits, 0);
}

// The bonus 12 sits in the sixth field of rows 1 and 4 only, so an empty group matches on the
// bonus alone.
TEST(CombinationCount, BonusNumberMustEqualA6) {
    std::vector<NumberRow> rows = RowsWithGroupAt({1, 4}, 6, 12);
    EXPECT_EQ(CountOccurrences(rows, 4, {3}, 12).hits, 2);
    EXPECT_EQ(CountOccurrences(rows, 4, {}, 12).hits, 2);
    EXPECT_EQ(CountOccurrences(rows, 4, {3}, 11).hits, 0);
}

}  // namespace
