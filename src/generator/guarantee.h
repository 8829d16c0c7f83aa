#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/progress.h"
#include "generator/reduced_systems.h"

// What a list of bets guarantees over a group of numbers: when p of the drawn
// numbers fall inside the group, at least one bet hits t of them. Computed
// exactly over every p numbers of the group with bit masks.

struct DrawnLevel {
    int drawn = 0;  // p: drawn numbers inside the group
    int hits = 0;   // the most hits guaranteed: for every p numbers some bet has at least this many
    // Group positions (0-based, ascending) of p numbers for which no bet has hits + 1 of them;
    // empty when hits + 1 cannot be had at all (hits is p, or the size of the largest bet).
    std::vector<int> counterExample;
};

struct CoverageResult {
    std::vector<DrawnLevel> levels;  // p = 1, 2, ... as far as computed
    bool aborted = false;
};

// Bets as masks over group positions 0..groupSize-1 (groupSize at most 64); levels p = 1 ..
// min(maxDrawn, groupSize). Progress counts p-subsets examined; abort keeps the levels done.
CoverageResult ComputeCoverage(std::vector<uint64_t> bets, int groupSize, int maxDrawn, ProgressSink& progress);

// An upper bound of the work of ComputeCoverage (subsets and bet subsets visited).
double CoverageWorkEstimate(int groupSize, int maxDrawn, int64_t bets, int betSize);

// "t z p": with p drawn numbers in the group, some bet hits at least t.
struct Guarantee {
    int hits = 0;
    int drawn = 0;
    bool operator==(const Guarantee&) const = default;
};

// The guarantees worth stating: for every t the fewest drawn numbers p that guarantee it, where
// the chain "1 z 1", "2 z 2", ... is given only by its largest member.
std::vector<Guarantee> GuaranteesOf(const std::vector<DrawnLevel>& levels);
// "3 z 3, 4 z 5, 5 z 6"
std::string GuaranteesText(const std::vector<Guarantee>& guarantees);

// The guarantees of a system for draws of `drawSize` numbers, computed from its rows once.
const std::vector<Guarantee>& SystemGuarantees(const SystemTable& system, int drawSize);
