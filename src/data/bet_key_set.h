#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A set of bet keys (data/bet_key.h) for telling repeated bets apart in memory:
// open addressing with linear probing, kept at most half full. Far faster than a
// node-based set for the half a million keys of a large bet set.
class BetKeySet {
public:
    // Room for `expected` keys before the first growth (at most about a million: a larger set
    // grows as it fills).
    explicit BetKeySet(int64_t expected) {
        size_t capacity = 16;
        const size_t wanted = static_cast<size_t>(std::clamp<int64_t>(expected, 0, kInitialKeysLimit)) * 2;
        while (capacity < wanted) capacity <<= 1;
        m_slots.assign(capacity, kEmpty);
        SetCapacityMasks();
    }

    // True when the key was not in the set yet.
    bool Insert(uint64_t key) {
        if (key == kEmpty) return !std::exchange(m_hasEmptyKey, true);
        size_t i = Slot(key);
        while (m_slots[i] != kEmpty) {
            if (m_slots[i] == key) return false;
            i = (i + 1) & m_mask;
        }
        m_slots[i] = key;
        if (++m_size * 2 > m_slots.size()) Grow();
        return true;
    }

    bool Contains(uint64_t key) const {
        if (key == kEmpty) return m_hasEmptyKey;
        for (size_t i = Slot(key); m_slots[i] != kEmpty; i = (i + 1) & m_mask) {
            if (m_slots[i] == key) return true;
        }
        return false;
    }

    // Starts loading the slot of a key that is about to be looked up (a large table is far
    // larger than the caches).
    void Prefetch(uint64_t key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&m_slots[Slot(key)]);
#else
        (void)key;
#endif
    }

private:
    // The key of a row with no number marks a free slot; the set notes it apart.
    static constexpr uint64_t kEmpty = 0;
    static constexpr int64_t kInitialKeysLimit = 1 << 20;

    // Fibonacci hashing: the top bits of the product index the table.
    size_t Slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> m_shift); }
    void SetCapacityMasks() {
        m_mask = m_slots.size() - 1;
        m_shift = 64 - std::countr_zero(m_slots.size());
    }
    void Grow() {
        std::vector<uint64_t> old(m_slots.size() * 2, kEmpty);
        old.swap(m_slots);
        SetCapacityMasks();
        for (const uint64_t key : old) {
            if (key == kEmpty) continue;
            size_t i = Slot(key);
            while (m_slots[i] != kEmpty) i = (i + 1) & m_mask;
            m_slots[i] = key;
        }
    }

    std::vector<uint64_t> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    size_t m_size = 0;
    bool m_hasEmptyKey = false;
};
