#pragma once

#include <cstdint>
#include <vector>

#include "stats/history_draws.h"

// How often one combination was drawn and how far apart its draws were.
struct Multiplicity {
    int64_t draws = 0;  // draws looked at, hits or not
    int64_t hits = 0;   // draws holding every number of the pattern
    // Draws strictly between two successive hits: the fewest and the most (0 for consecutive
    // draws); meaningful from two hits on.
    int64_t minGap = 0;
    int64_t maxGap = 0;
};

// Walks `draws` in their order; a draw is a hit when every number of `pattern` is among its first
// `drawSize` fields and, when `bonus` is not 0, its bonus number ("A6") equals `bonus`.
Multiplicity FindMultiplicity(const std::vector<HistoryDraw>& draws, const std::vector<int>& pattern, int bonus,
                              int drawSize);
