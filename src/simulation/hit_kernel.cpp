/*
 * Counting kernels of the simulation. Bets and draws are 64-bit number masks, and each bet's hits
 * are the population count of its AND with the draw. Each kernel adds to a caller-owned histogram,
 * so counts grow over repeated draws until the caller resets them. It also appends to `hits` the
 * bets above the threshold, in bet order.
 */
#include "simulation/hit_kernel.h"

uint64_t NumberMask(const NumberRow& row, int fields) {
    uint64_t mask = 0;
    // At most kNumberFieldCount fields are read, whatever `fields` asks for.
    for (int i = 0; i < fields && i < kNumberFieldCount; ++i) {
        const int n = row.a[static_cast<size_t>(i)];
        // Zero and numbers of 64 or more are skipped, since they have no bit: numbers 1 and 7 give
        // bits 1 and 7, mask 0x82.
        if (n > 0 && n < 64) mask |= uint64_t{1} << n;
    }
    return mask;
}

// Built twice: with the processor's population count instruction and without it; the loader
// picks the version the processor runs.
LOTTO_POPCNT_CLONES void CountDrawHits(const uint64_t* bets, size_t count, uint64_t draw, int threshold,
                                       uint32_t* counts, std::vector<HitEntry>& hits) {
    // Four sets of counters, so that runs of equal hit counts do not wait on one another.
    uint32_t local[4][16] = {};
    size_t b = 0;
    // Four bets per step; the loop below handles the last zero to three.
    for (; b + 4 <= count; b += 4) {
        const int h0 = __builtin_popcountll(bets[b] & draw);
        const int h1 = __builtin_popcountll(bets[b + 1] & draw);
        const int h2 = __builtin_popcountll(bets[b + 2] & draw);
        const int h3 = __builtin_popcountll(bets[b + 3] & draw);
        ++local[0][h0];
        ++local[1][h1];
        ++local[2][h2];
        ++local[3][h3];
        // Bitwise | joins the four tests into one branch per step. The separate tests inside keep
        // the appended entries in bet order.
        if ((h0 > threshold) | (h1 > threshold) | (h2 > threshold) | (h3 > threshold)) [[unlikely]] {
            if (h0 > threshold) hits.push_back({static_cast<uint32_t>(b), static_cast<uint8_t>(h0)});
            if (h1 > threshold) hits.push_back({static_cast<uint32_t>(b + 1), static_cast<uint8_t>(h1)});
            if (h2 > threshold) hits.push_back({static_cast<uint32_t>(b + 2), static_cast<uint8_t>(h2)});
            if (h3 > threshold) hits.push_back({static_cast<uint32_t>(b + 3), static_cast<uint8_t>(h3)});
        }
    }
    for (; b < count; ++b) {
        const int h = __builtin_popcountll(bets[b] & draw);
        ++local[0][h];
        if (h > threshold) hits.push_back({static_cast<uint32_t>(b), static_cast<uint8_t>(h)});
    }
    // The four local histograms are added into counts, never assigned to it.
    for (int h = 0; h < 16; ++h) counts[h] += local[0][h] + local[1][h] + local[2][h] + local[3][h];
}

LOTTO_POPCNT_CLONES void CountDrawClasses(const uint64_t* bets, const uint8_t* bonuses, size_t count, uint64_t draw,
                                          int drawBonus, int threshold, uint32_t* counts, std::vector<HitEntry>& hits) {
    // A draw bonus of 0 becomes -1, which a uint8_t bonus never equals. For example, 3 hits with a
    // matching bonus give class 2*3 + 1 + 1 = 8; without the match, 7.
    const int matchBonus = drawBonus == 0 ? -1 : drawBonus;
    for (size_t b = 0; b < count; ++b) {
        const int c = 2 * __builtin_popcountll(bets[b] & draw) + 1 + (bonuses[b] == matchBonus ? 1 : 0);
        ++counts[c];
        if (c > threshold) hits.push_back({static_cast<uint32_t>(b), static_cast<uint8_t>(c)});
    }
}
