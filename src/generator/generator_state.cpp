/*
 * Builds each per-number vector with size + 1 entries so that numbers index it directly, then
 * resets both pools so that every number is in the pool, none is a favourite and every weight is
 * 100. NumberKind and PoolList are sized here, but Reset leaves them for UpdatePoolSummary to
 * derive again.
 */
#include "generator/generator_state.h"

#include <algorithm>

NumberPool::NumberPool(int size)
    : PoolFlags(size + 1, true),
      FavouriteFlags(size + 1, false),
      FavouriteWeights(size + 1, 100),
      NumberKind(size + 1, kNumberKindOrdinary),
      PoolList(size + 1, 0) {
    Reset();
}

void NumberPool::Reset() {
    std::fill(PoolFlags.begin(), PoolFlags.end(), true);
    std::fill(FavouriteFlags.begin(), FavouriteFlags.end(), false);
    std::fill(FavouriteWeights.begin(), FavouriteWeights.end(), 100);
}

GeneratorState::GeneratorState(const TEdition& edition)
    : MarksPerBet(edition.DefaultMarks), Main(edition.PoolSize), Bonus(edition.BonusPoolSize) {}

void GeneratorState::Reset(const TEdition& edition) {
    MarksPerBet = edition.DefaultMarks;
    Main.Reset();
    Bonus.Reset();
}
