/*
 * Checks FindMultiplicity on six four-number draws with a bonus. For each pattern and bonus it
 * expects all six draws to be read, the number of draws holding the pattern, and the smallest and
 * largest count of draws lying between consecutive hits.
 */
#include "stats/combination_search.h"

#include <gtest/gtest.h>

#include "support/history_rows.h"
#include "support/temp_baza.h"

TEST(FindMultiplicity, HitsAndGaps) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {1, 2, 3, 4}, 7},
                        {"02.01.2005", {5, 6, 8, 9}, 7},
                        {"03.01.2005", {1, 2, 10, 11}, 8},
                        {"04.01.2005", {1, 2, 12, 13}, 7},
                        {"05.01.2005", {20, 21, 22, 23}, 7},
                        {"06.01.2005", {20, 21, 22, 24}, 7}});
    const std::vector<HistoryDraw> draws = ReadHistoryDraws(*baza, HistoryByDate());
    struct Case {
        std::vector<int> pattern;
        int bonus;
        int64_t hits, minGap, maxGap;
    };
    const Case cases[] = {
        {{1, 2}, 0, 3, 0, 1},        // draws 1, 3 and 4: one draw between the first two, none after
        {{1, 2}, 7, 2, 2, 2},        // with the bonus 7 only draws 1 and 4
        {{20, 21, 22}, 0, 2, 0, 0},  // hits in consecutive draws: both gaps 0
        {{3}, 0, 1, 6, -1},         {{30}, 0, 0, 6, -1}, {{}, 8, 1, 6, -1},  // the bonus alone
    };
    for (const Case& c : cases) {
        // A bonus of 0 sets no bonus condition, as the {1, 2} cases show: three hits without a
        // bonus, two with 7.
        const Multiplicity m = FindMultiplicity(draws, c.pattern, c.bonus, 4);
        EXPECT_EQ(m.draws, 6);
        EXPECT_EQ(m.hits, c.hits);
        // Gaps are compared only with two or more hits, since one hit or none leaves no gap
        // between hits.
        if (c.hits >= 2) {
            EXPECT_EQ(m.minGap, c.minGap);
            EXPECT_EQ(m.maxGap, c.maxGap);
        }
    }
}
