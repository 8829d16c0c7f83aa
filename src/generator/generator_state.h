#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/edition.h"

// State of the bet generator that the main window owns: the pool, the
// favourites with their weights (and in the bonus edition the same for the
// bonus pool), the marks per bet of the current set, and what is derived from
// them. Per-number vectors are indexed 1..PoolSize (index 0 unused).

inline constexpr int kNumberKindOrdinary = 1;
inline constexpr int kNumberKindFavourite = 2;

struct NumberPool {
    std::vector<bool> PoolFlags;        // takes part in bets
    std::vector<bool> FavouriteFlags;   // is a favourite
    std::vector<int> FavouriteWeights;  // percent; only 25, 50, 75, 100 act
    // Derived by UpdatePoolSummary:
    std::vector<int> NumberKind;  // 2 favourite, 1 other
    std::vector<int> PoolList;    // 1-based ascending pool, 0 past its end
    int FavouriteCount = 0;
    int OrdinaryCount = 0;
    int PoolCount = 0;

    explicit NumberPool(int size = 0);
    int Size() const { return static_cast<int>(PoolFlags.size()) - 1; }
    void Reset();  // every number in the pool, no favourites, weights 100
};

struct GeneratorState {
    int MarksPerBet = 0;
    NumberPool Main;
    NumberPool Bonus;  // empty (size 0) in editions without a bonus number
    uint64_t PossibleBets = 0;

    explicit GeneratorState(const TEdition& edition);
    void Reset(const TEdition& edition);
};
