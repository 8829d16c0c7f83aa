/*
 * Recomputes the derived state of the main number pool and, in the bonus edition, of the bonus
 * pool, then turns it into the generator tab's label texts and its bet limit. UpdatePoolSummary
 * rebuilds each pool first, because the text helpers, CountPossibleBets and the "min." choice all
 * read the flags and counts that the rebuild leaves. The possible-bet count is stored in the
 * shared GeneratorState as PossibleBets before the draws text and the spin-box limit are derived
 * from it.
 */
#include "generator/pool_summary.h"

#include "app/combinatorics.h"

void RebuildPoolDerivedState(NumberPool& pool) {
    const int size = pool.Size();
    // Numbers are 1-based, so each vector has size + 1 slots and slot 0 stays unused; kinds are
    // reset on every call, so a number no longer flagged as a favourite turns ordinary again.
    pool.NumberKind.assign(size + 1, kNumberKindOrdinary);
    pool.PoolList.assign(size + 1, 0);
    pool.FavouriteCount = 0;
    for (int n = 1; n <= size; ++n) {
        if (pool.FavouriteFlags[n]) {
            // A favourite always takes part in bets, whatever the pool dialog left.
            pool.PoolFlags[n] = true;
            pool.NumberKind[n] = kNumberKindFavourite;
            ++pool.FavouriteCount;
        }
    }
    pool.PoolCount = 0;
    pool.OrdinaryCount = 0;
    // This pass must follow the favourites pass so that forced favourites land in PoolList;
    // PoolList[1..PoolCount] holds the pool numbers in ascending order, and OrdinaryCount leaves
    // favourites out.
    for (int n = 1; n <= size; ++n) {
        if (!pool.PoolFlags[n]) continue;
        pool.PoolList[++pool.PoolCount] = n;
        if (pool.NumberKind[n] == kNumberKindOrdinary) ++pool.OrdinaryCount;
    }
}

uint64_t CountPossibleBets(const GeneratorState& state, int marks, bool withBonus) {
    // Binomial gives 0 when marks - FavouriteCount is negative or above OrdinaryCount.
    uint64_t count = Binomial(state.Main.OrdinaryCount, marks - state.Main.FavouriteCount);
    // Example: 48 ordinary numbers, 1 favourite and 6 marks give C(48, 5) = 1712304; a bonus
    // favourite fixes the bonus number, so the count is not multiplied then.
    if (withBonus && state.Bonus.Size() > 0 && state.Bonus.FavouriteCount == 0)
        count *= static_cast<uint64_t>(state.Bonus.PoolCount);
    return count;
}

std::string FormatGroupedInteger(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes before digit i when the digits still to come, counting digit i, are a
        // multiple of three: for "13983816" that happens at i = 2 and i = 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string PossibleDrawsText(uint64_t possibleBets, bool hasFavourites) {
    if (hasFavourites) return "Liczba możliwych losowań: min. " + std::to_string(possibleBets);
    return "Liczba możliwych losowań: " + FormatGroupedInteger(possibleBets);
}

int BetsToGenerateLimit(uint64_t possibleBets) {
    // Both "no possible bet" and "more than the cap" give the cap; any other count fits an int.
    if (possibleBets == 0 || possibleBets > static_cast<uint64_t>(kMaxBetsToGenerate)) return kMaxBetsToGenerate;
    return static_cast<int>(possibleBets);
}

std::string FavouritesText(const NumberPool& pool) {
    std::string text = " ";
    for (int n = 1; n <= pool.Size(); ++n) {
        if (pool.FavouriteFlags[n]) text += std::to_string(n) + "(" + std::to_string(pool.FavouriteWeights[n]) + "%) ";
    }
    return text;
}

std::string PoolText(const NumberPool& pool) {
    std::string text;
    for (int n = 1; n <= pool.Size(); ++n) {
        if (pool.PoolFlags[n]) text += std::to_string(n) + " ";
    }
    return text;
}

PoolSummary UpdatePoolSummary(const TEdition& edition, GeneratorState& state, int marks, bool withBonus) {
    PoolSummary summary;
    RebuildPoolDerivedState(state.Main);
    summary.FavouritesText = FavouritesText(state.Main);
    summary.PoolText = PoolText(state.Main);
    if (edition.HasBonus()) {
        RebuildPoolDerivedState(state.Bonus);
        summary.BonusFavouritesText = FavouritesText(state.Bonus);
        summary.BonusPoolText = PoolText(state.Bonus);
    }
    const bool bonus = withBonus && edition.HasBonus();
    state.PossibleBets = CountPossibleBets(state, marks, bonus);
    // With a favourite in either pool the count is a lower bound (favourites below 100 % leave room
    // for other numbers), so it says "min.".
    const bool favourites = state.Main.FavouriteCount > 0 || (bonus && state.Bonus.FavouriteCount > 0);
    summary.PossibleDrawsText = PossibleDrawsText(state.PossibleBets, favourites);
    summary.BetsToGenerate = BetsToGenerateLimit(state.PossibleBets);
    return summary;
}
