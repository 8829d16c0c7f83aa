#pragma once

#include <cstdint>
#include <vector>

#include "app/edition.h"
#include "app/progress.h"
#include "app/random_source.h"
#include "generator/generator_state.h"

class TBaza;

// Merging the bets of K numbers into fewer bets of M numbers. A merged bet is
// kept as its numbers in the order they were appended; it is completed to M
// numbers with random pool numbers and stored ascending.

using MergedBet = std::vector<int>;

struct MergeRun {
    std::vector<MergedBet> merged;  // in the order they were made
    bool aborted = false;
};

// M < 2K: two bets fit into one when they share at least a = 2K - M numbers. Each bet in turn
// (the first one left) starts a merged bet, absorbs the first later bet that shares at least a
// numbers with it, and then every bet left that lies wholly inside it is dropped. The merged
// bets are not completed here. Progress counts the input bets used up.
MergeRun MergeOverlapping(const std::vector<std::vector<int>>& bets, int k, int m, ProgressSink& progress);

// M >= 2K: each merged bet takes the first bet left, then every later bet that shares no number
// with it while a further bet still fits, then (when room is left) the first bet sharing enough
// numbers to fit; it is completed to M with random pool numbers, and every bet left that lies
// wholly inside it is dropped.
MergeRun MergePacking(const std::vector<std::vector<int>>& bets, int k, int m, const std::vector<bool>& poolFlags,
                      RandomSource& random, ProgressSink& progress);

// Adds numbers drawn uniformly from 1..PoolSize that are in the pool and not yet present
// until the bet has `m` numbers. The pool must hold at least `m` numbers.
void CompleteFromPool(MergedBet& bet, int m, const std::vector<bool>& poolFlags, RandomSource& random);

struct MergeResult {
    bool refused = false;    // fewer than M numbers in the pool, or M not above the bet size
    bool aborted = false;    // aborted in the merging loop (bets unchanged) or while storing
    bool storing = false;    // the merged bets replaced the set (also when stored only in part)
    int64_t mergedBets = 0;  // merged bets made
    int64_t stored = 0;      // bets in LiczbaT afterwards
    int marks = 0;           // MarksPerBet afterwards
};

// "Łączenie wyników" on LiczbaT: merges the bets of MarksPerBet numbers into bets of `m`
// numbers, overlapping for m < 2K and packing otherwise, then replaces the set with them.
// An abort while merging leaves the set as it was; an abort while storing keeps the merged
// bets stored so far (MarksPerBet becomes m). One transaction.
MergeResult MergeBets(const TEdition& edition, GeneratorState& state, int m, TBaza& baza, RandomSource& random,
                      ProgressSink& progress);
