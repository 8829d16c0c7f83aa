/*
 * Checks that Binomial is exact in 64 bits, with k above n or below 0 giving 0 and C(0,0) giving
 * 1. It also checks WinCount against per-edition tables of wins by marks, hits and degree, and the
 * degree count WinCountDegrees reports, 0 for Pelisort.
 */
#include "simulation/win_count_table.h"

#include <gtest/gtest.h>

#include "app/combinatorics.h"

TEST(Binomial, ExactIn64Bits) {
    EXPECT_EQ(Binomial(49, 6), 13983816u);
    EXPECT_EQ(Binomial(49, 12), 92263734836u);
    EXPECT_EQ(Binomial(8, 4), 70u);
    EXPECT_EQ(Binomial(5, 6), 0u);
    EXPECT_EQ(Binomial(5, -1), 0u);
    EXPECT_EQ(Binomial(0, 0), 1u);
}

TEST(WinCountTable, MatchesTheGameTables) {
    struct Case {
        const TEdition* edition;
        int marks, hits, degree, wins;
    };
    // Each case reads edition, marks, hits, degree, wins; e.g. Kabrimet with 6 marks and 5 hits
    // wins nothing of degree 1.
    const Case cases[] = {
        {&kKabrimet, 12, 6, 3, 225},  {&kKabrimet, 12, 6, 4, 400}, {&kKabrimet, 9, 5, 4, 40},
        {&kKabrimet, 7, 4, 3, 3},     {&kKabrimet, 7, 4, 4, 4},    {&kKabrimet, 8, 6, 2, 12},
        {&kKabrimet, 6, 3, 4, 1},     {&kKabrimet, 10, 3, 4, 35},  {&kKabrimet, 6, 5, 1, 0},
        {&kQuendrafel, 10, 3, 3, 21}, {&kQuendrafel, 11, 4, 2, 7}, {&kQuendrafel, 12, 5, 3, 210},
        {&kQuendrafel, 6, 4, 3, 4},   {&kQuendrafel, 8, 4, 4, 0},  {&kPelisort, 4, 4, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinCount(*c.edition, c.marks, c.hits, c.degree), c.wins)
            << c.edition->ProductName << " " << c.marks << "/" << c.hits << "/" << c.degree;
    EXPECT_EQ(WinCountDegrees(kKabrimet), 4);
    EXPECT_EQ(WinCountDegrees(kQuendrafel), 3);
    EXPECT_EQ(WinCountDegrees(kPelisort), 0);
}
