#pragma once

#include <cstdint>
#include <string>

#include "app/edition.h"
#include "generator/generator_state.h"

// The most bets one generation may ask for: the upper bound of the "Liczba gen.
// zakładów" spin edit whenever the pool allows more (or nothing at all).
inline constexpr int kMaxBetsToGenerate = 500000;

// What the generator tab shows after the pool, the favourites, the weights or
// the marks per bet changed. Each field maps to one control.
struct PoolSummary {
    std::string FavouritesText;       // LUlubione: " 3(100%) 17(50%) "
    std::string PoolText;             // LZIlu: "1 2 3 ... 49 "
    std::string BonusFavouritesText;  // LUlubione1 (bonus edition only, else empty)
    std::string BonusPoolText;        // LZIlu1 (bonus edition only, else empty)
    std::string PossibleDrawsText;    // Label1
    int BetsToGenerate = 0;           // SpinEdit3: both its maximum and its value
};

// Rebuilds the derived generator state for `marks` (the value of SpinEdit2):
// forces every favourite into its pool, sets NumberKind, PoolList, the counts
// and PossibleBets, and returns the texts of the labels. `withBonus` is the
// "Generuj z numerkiem" choice of the bonus edition (ignored elsewhere).
PoolSummary UpdatePoolSummary(const TEdition& edition, GeneratorState& state, int marks, bool withBonus = false);

// The derived-state part of UpdatePoolSummary for one pool, without texts.
void RebuildPoolDerivedState(NumberPool& pool);

// C(OrdinaryCount, marks - FavouriteCount), times the bonus pool size when a
// bonus number is generated without a bonus favourite; 0 when impossible.
uint64_t CountPossibleBets(const GeneratorState& state, int marks, bool withBonus);

// Digits grouped by three, groups separated by one space: 13983816 -> "13 983 816", 0 -> "0".
std::string FormatGroupedInteger(uint64_t value);

// "Liczba możliwych losowań: 13 983 816", or with favourites (of the main pool, or of the bonus pool
// when bets get a bonus number) "Liczba możliwych losowań: min. 70".
std::string PossibleDrawsText(uint64_t possibleBets, bool hasFavourites);

// The value (and maximum) of the bets-to-generate spin edit for a count of possible bets.
int BetsToGenerateLimit(uint64_t possibleBets);

// " 3(100%) 17(50%) ": a space, then each favourite as n(w%) followed by a space.
std::string FavouritesText(const NumberPool& pool);
// Each pool number followed by one space.
std::string PoolText(const NumberPool& pool);
