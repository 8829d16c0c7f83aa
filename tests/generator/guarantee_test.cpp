/*
 * Checks the coverage computation for reduced systems against brute force. RowMasks turns each
 * table row of 1-based positions into a bit mask, BestHits takes the largest overlap of any bet
 * with a drawn set, and WorstCase enumerates every drawn set of a given size to find the smallest
 * such overlap. ExpectExact compares each level ComputeCoverage reports with that enumeration and
 * replays its counter-example. The tests apply this to every offered system, to random bet sets
 * and to a table with two rows altered, and also check aborting and the work estimate.
 */
#include "generator/guarantee.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "support/abort_after_progress.h"

namespace {

// Masks keep table row order, so bets[i] is row i+1. For example, row {1, 3, 6} gives 0b100101
// (37).
std::vector<uint64_t> RowMasks(const SystemTable& system) {
    std::vector<uint64_t> masks;
    for (const SystemRow& row : system.rows) {
        uint64_t mask = 0;
        for (const uint8_t p : row) {
            // Zero entries are padding and are skipped. Position p sets bit p-1, so positions must
            // lie in 1..64.
            if (p != 0) mask |= uint64_t{1} << (p - 1);
        }
        masks.push_back(mask);
    }
    return masks;
}

// Returns 0 for an empty bet list. For example, bets {0b0111, 0b1100} with drawn 0b0110 overlap in
// 2 and 1 numbers, giving 2.
int BestHits(const std::vector<uint64_t>& bets, uint64_t drawn) {
    int best = 0;
    for (const uint64_t bet : bets) best = std::max(best, std::popcount(bet & drawn));
    return best;
}

// The fewest hits of the best bet over every p numbers of the group, by plain enumeration.
int WorstCase(const std::vector<uint64_t>& bets, int n, int p, int from = 0, uint64_t drawn = 0) {
    // All p numbers have been placed, so drawn holds exactly the original p bits.
    if (p == 0) return BestHits(bets, drawn);
    // No popcount of a 64-bit mask exceeds 64. If n < p the loop never runs and 64 comes back.
    int worst = 64;
    // x stops at n-p so that enough numbers remain above it for the other p-1 picks. Picking in
    // ascending order visits each set once. For n=4 and p=2 this gives {0,1}, {0,2}, {0,3}, {1,2},
    // {1,3} and {2,3}.
    for (int x = from; x <= n - p; ++x)
        worst = std::min(worst, WorstCase(bets, n, p - 1, x + 1, drawn | uint64_t{1} << x));
    return worst;
}

// Counter-example positions are 0-based bit indexes, unlike the 1-based table entries.
uint64_t MaskOfPositions(const std::vector<int>& positions) {
    uint64_t mask = 0;
    for (const int p : positions) mask |= uint64_t{1} << p;
    return mask;
}

// Every level agrees with plain enumeration and every counter-example is one.
void ExpectExact(const std::vector<uint64_t>& bets, int n, int maxDrawn, const CoverageResult& result) {
    // An aborted run may stop partway, so the exact comparison needs a finished one.
    ASSERT_FALSE(result.aborted);
    // One level is expected per drawn count up to min(n, maxDrawn). For example, an 8-number table
    // with draw size 6 gives 6 levels.
    ASSERT_EQ(static_cast<int>(result.levels.size()), std::min(n, maxDrawn));
    int largest = 0;
    // No bet can hit more numbers than it holds, which caps the best possible level.
    for (const uint64_t bet : bets) largest = std::max(largest, std::popcount(bet));
    for (const DrawnLevel& level : result.levels) {
        SCOPED_TRACE(level.drawn);
        EXPECT_EQ(level.hits, WorstCase(bets, n, level.drawn));
        // Hits equal to min(drawn, largest) are the best possible and need no witness. For
        // example, drawn 4, largest 6 and hits 3 must come with 4 positions whose best bet hits
        // exactly 3.
        if (level.hits < std::min(level.drawn, largest)) {
            ASSERT_EQ(static_cast<int>(level.counterExample.size()), level.drawn);
            EXPECT_EQ(BestHits(bets, MaskOfPositions(level.counterExample)), level.hits);
        } else {
            EXPECT_TRUE(level.counterExample.empty());
        }
    }
}

TEST(Guarantee, EverySystemOfEveryEditionAgreesWithPlainEnumeration) {
    for (const TEdition* edition : {&kKabrimet, &kQuendrafel, &kPelisort}) {
        for (const ReducedSystem& offered : edition->ReducedSystems) {
            SCOPED_TRACE(offered.actionName);
            const SystemTable& system = *FindSystemTable(offered.actionName);
            NullProgress progress;
            const std::vector<uint64_t> bets = RowMasks(system);
            const CoverageResult result = ComputeCoverage(bets, system.numbers, edition->DrawSize, progress);
            ExpectExact(bets, system.numbers, edition->DrawSize, result);
            // The stated guarantees of a table must be the ones derived from its computed levels.
            EXPECT_EQ(SystemGuarantees(system, edition->DrawSize), GuaranteesOf(result.levels));
        }
    }
}

TEST(Guarantee, StatedGuaranteesOfKnownSystems) {
    const auto text = [](const char* action, int drawSize) {
        return GuaranteesText(SystemGuarantees(*FindSystemTable(action), drawSize));
    };
    // Each entry reads as hits guaranteed when that many of the table's numbers are drawn. Here 4
    // hits are guaranteed when 4 are drawn, and 5 when all 6 are.
    EXPECT_EQ(text("Sys6_9_12", 6), "4 z 4, 5 z 6");
    EXPECT_EQ(text("Sys6_8_4", 6), "3 z 3, 4 z 5, 5 z 6");
    EXPECT_EQ(text("Sys6_18_236", 6), "4 z 4");
    EXPECT_EQ(text("Sys5_12_12", 5), "1 z 1, 2 z 3, 3 z 5");
}

TEST(Guarantee, TheLargeTableCoversEveryFourOfItsNumbersAndTheTwoSlipsWouldNot) {
    const SystemTable& system = *FindSystemTable("Sys6_18_236");
    std::vector<uint64_t> bets = RowMasks(system);
    const auto uncoveredFours = [](const std::vector<uint64_t>& rows) {
        int uncovered = 0;
        // Walks all 2^18 = 262144 masks over the table's 18 numbers and keeps the 3060 with four
        // bits set.
        for (uint64_t four = 0; four < (uint64_t{1} << 18); ++four) {
            if (std::popcount(four) == 4 && BestHits(rows, four) < 4) ++uncovered;
        }
        return uncovered;
    };
    EXPECT_EQ(uncoveredFours(bets), 0);

    // Rows 188 and 216 as the slips read them leave 16 groups of four uncovered: only "4 z 5".
    const auto mask = [](std::initializer_list<int> positions) {
        uint64_t m = 0;
        for (const int p : positions) m |= uint64_t{1} << (p - 1);
        return m;
    };
    // These assertions pin the table's current rows before they are swapped, so a changed table
    // fails here rather than in the count.
    ASSERT_EQ(bets[187], mask({4, 9, 10, 15, 16, 18}));
    ASSERT_EQ(bets[215], mask({6, 7, 10, 11, 15, 17}));
    // Each row changes one number: 16 becomes 14 in the first and 15 becomes 13 in the second.
    bets[187] = mask({4, 9, 10, 14, 15, 18});
    bets[215] = mask({6, 7, 10, 11, 13, 17});
    EXPECT_EQ(uncoveredFours(bets), 16);
    NullProgress progress;
    EXPECT_EQ(GuaranteesText(GuaranteesOf(ComputeCoverage(bets, 18, 6, progress).levels)), "3 z 3, 4 z 5");
}

TEST(Guarantee, RandomBetSetsOverLargerGroupsAgreeWithPlainEnumeration) {
    // A fixed seed keeps the bet sets the same on every run.
    std::mt19937 random(7);
    // Each tuple gives the numbers in the group, the numbers per bet and the bet count. Because k
    // ≤ n, the fill loop below ends. The 9-number group with 8-number bets makes the largest bet
    // exceed several drawn counts.
    for (const auto& [n, k, count] : {std::tuple{12, 6, 20}, {15, 5, 40}, {20, 4, 30}, {10, 3, 6}, {9, 8, 3}}) {
        SCOPED_TRACE(n);
        std::vector<uint64_t> bets;
        for (int b = 0; b < count; ++b) {
            uint64_t bet = 0;
            while (std::popcount(bet) < k) bet |= uint64_t{1} << (random() % static_cast<unsigned>(n));
            bets.push_back(bet);
        }
        NullProgress progress;
        ExpectExact(bets, n, 6, ComputeCoverage(bets, n, 6, progress));
    }
}

TEST(Guarantee, AbortKeepsTheLevelsDone) {
    std::vector<uint64_t> bets;
    std::mt19937 random(3);
    for (int b = 0; b < 200; ++b) {
        uint64_t bet = 0;
        while (std::popcount(bet) < 6) bet |= uint64_t{1} << (random() % 40U);
        bets.push_back(bet);
    }
    // Expects a run over 40 numbers and 200 bets to report aborted with fewer than all 6 levels
    // after some progress was reported.
    AbortAfterProgress progress(1000);
    const CoverageResult result = ComputeCoverage(bets, 40, 6, progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_LT(result.levels.size(), 6U);
    EXPECT_GT(progress.Total(), 0);
}

TEST(Guarantee, EstimateGrowsWithTheGroup) {
    // Only the first argument changes, from 18 to 49, so the estimate must grow with the group
    // size.
    EXPECT_LT(CoverageWorkEstimate(18, 6, 236, 6), CoverageWorkEstimate(49, 6, 236, 6));
    EXPECT_GT(CoverageWorkEstimate(49, 6, 500000, 12), 1e8);
}

}  // namespace
