#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/number_row.h"

// A hot loop built twice, with the processor's population count instruction and without it; the
// loader picks the version the processor runs. ThreadSanitizer instruments the loader's resolver,
// which then runs before the sanitizer's runtime is up and crashes the program at start: its
// builds keep one version.
#if defined(__SANITIZE_THREAD__)
#define LOTTO_POPCNT_CLONES
#else
#define LOTTO_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#endif

// The inner loop of the simulation: hits of every bet in one draw, one AND and
// one population count per pair. Numbers are bits of a 64-bit mask (bit n for n).

// Mask of the non-empty fields among the first `fields` number fields of a row.
uint64_t NumberMask(const NumberRow& row, int fields);

// A bet whose index (hits, or hit class) passed the threshold in a draw.
struct HitEntry {
    uint32_t bet;   // position of the bet in the set, 0-based
    uint8_t index;  // hits, or hit class
};

// Hits h = popcount(bet & draw) of every bet: counts[h] grows by one per bet (counts has
// 16 entries) and bets with h > threshold are appended to `hits` in bet order.
void CountDrawHits(const uint64_t* bets, size_t count, uint64_t draw, int threshold, uint32_t* counts,
                   std::vector<HitEntry>& hits);

// The same with hit classes c = 2h + 1, plus one when the bet's bonus number equals the
// draw's (a zero bonus number never matches).
void CountDrawClasses(const uint64_t* bets, const uint8_t* bonuses, size_t count, uint64_t draw, int drawBonus,
                      int threshold, uint32_t* counts, std::vector<HitEntry>& hits);

// Population count of a 64-bit word; the hot loops that call it are built for processors
// with the instruction and without it (chosen at load time).
inline int PopCount(uint64_t word) { return __builtin_popcountll(word); }
