/*
 * Scans the draws once, counting hits and the index distance between each pair of successive hits.
 * A gap is that distance minus one, so neighbouring draws give 0.
 */
#include "stats/combination_search.h"

#include <algorithm>

Multiplicity FindMultiplicity(const std::vector<HistoryDraw>& draws, const std::vector<int>& pattern, int bonus,
                              int drawSize) {
    Multiplicity result;
    result.draws = static_cast<int64_t>(draws.size());
    int64_t last = -1;
    // minGap starts above any possible distance. With fewer than two hits, minGap therefore comes
    // out as the draw count and maxGap as -1.
    int64_t minGap = result.draws + 1;
    int64_t maxGap = 0;
    for (size_t n = 0; n < draws.size(); ++n) {
        const std::vector<int> numbers = MainNumbers(draws[n], drawSize);
        // An empty pattern with bonus 0 makes every draw a hit.
        bool hit = bonus == 0 || BonusOf(draws[n]) == bonus;
        for (int p : pattern) hit = hit && std::find(numbers.begin(), numbers.end(), p) != numbers.end();
        if (!hit) continue;
        ++result.hits;
        const int64_t position = static_cast<int64_t>(n);
        if (last >= 0) {
            minGap = std::min(minGap, position - last);
            maxGap = std::max(maxGap, position - last);
        }
        last = position;
    }
    result.minGap = minGap - 1;
    result.maxGap = maxGap - 1;
    return result;
}
