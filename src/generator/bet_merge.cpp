#include "generator/bet_merge.h"

#include <algorithm>
#include <bit>

#include "app/combinatorics.h"
#include "data/baza.h"
#include "data/bet_key.h"
#include "data/bet_key_set.h"
#include "generator/bet_store.h"

namespace {

// Numbers are bits of a 64-bit mask (bit n for number n).
constexpr int kHighestNumber = 63;
// An index of a-subsets is built only while it stays below this many entries.
constexpr uint64_t kMaxIndexEntries = 40'000'000;

// C(n, k) for the ranks of subsets of numbers up to kHighestNumber.
struct RankBinomials {
    static constexpr int kMaxK = 12;
    uint64_t c[kHighestNumber + 1][kMaxK + 1]{};
    RankBinomials() {
        for (int n = 0; n <= kHighestNumber; ++n) {
            for (int k = 0; k <= kMaxK; ++k) c[n][k] = Binomial(n, k);
        }
    }
};

uint64_t RankBinomial(int n, int k) {
    static const RankBinomials table;
    return k <= RankBinomials::kMaxK ? table.c[n][k] : Binomial(n, k);
}

uint64_t MaskOf(const std::vector<int>& numbers) {
    uint64_t mask = 0;
    for (const int n : numbers) mask |= uint64_t{1} << n;
    return mask;
}

// Calls `visit` with the mask of every `size`-subset of `numbers`.
template <typename Visit>
void ForEachSubset(const std::vector<int>& numbers, int size, Visit&& visit) {
    const int n = static_cast<int>(numbers.size());
    if (size < 0 || size > n) return;
    int index[kHighestNumber + 1];
    for (int i = 0; i < size; ++i) index[i] = i;
    while (true) {
        uint64_t mask = 0;
        for (int i = 0; i < size; ++i) mask |= uint64_t{1} << numbers[static_cast<size_t>(index[i])];
        if (visit(mask)) return;
        int i = size - 1;
        while (i >= 0 && index[i] == n - size + i) --i;
        if (i < 0) return;
        ++index[i];
        for (int j = i + 1; j < size; ++j) index[j] = index[j - 1] + 1;
    }
}

// Keys (subset masks) with the bets that hold them, in bet order. Where the keys are dense
// (every `size`-subset of the numbers used has its slot, at most a few per entry) the slots are
// numbered by the subset's colex rank and filled by counting; otherwise an open-addressing
// table leads from the key to a list of entries.
class SubsetIndex {
public:
    SubsetIndex(const std::vector<uint64_t>& masks, const std::vector<std::vector<int>>& bets, int size)
        : m_size(size) {
        uint64_t entries = 0;
        int highest = 0;
        for (size_t i = 0; i < bets.size(); ++i) {
            entries += Binomial(static_cast<int>(bets[i].size()), size);
            if (masks[i] != 0) highest = std::max(highest, kHighestNumber - std::countl_zero(masks[i]));
        }
        const uint64_t domain = Binomial(highest, size);
        const auto forEachKey = [&](size_t i, auto&& visit) {
            if (size == static_cast<int>(bets[i].size()))
                visit(masks[i]);
            else
                ForEachSubset(bets[i], size, [&](uint64_t key) {
                    visit(key);
                    return false;
                });
        };
        if (domain <= kMaxDenseSlots && domain <= 4 * entries) {
            // Counting: start[r + 1] counts rank r and after the prefix sums ends its bets; the
            // backward fill moves it to their beginning, so rank r holds start[r + 1] .. start[r + 2].
            m_dense = true;
            m_start.assign(domain + 2, 0);
            for (size_t i = 0; i < bets.size(); ++i) forEachKey(i, [&](uint64_t key) { ++m_start[Rank(key) + 1]; });
            for (size_t r = 1; r < m_start.size(); ++r) m_start[r] += m_start[r - 1];
            m_bets.resize(entries);
            for (size_t i = bets.size(); i-- > 0;) {
                forEachKey(i, [&](uint64_t key) { m_bets[--m_start[Rank(key) + 1]] = static_cast<int32_t>(i); });
            }
            return;
        }
        size_t capacity = 16;
        while (capacity < entries + entries / 2) {
            capacity *= 2;
            --m_shift;
        }
        m_mask = capacity - 1;
        m_keys.assign(capacity, 0);
        m_heads.assign(capacity, -1);
        m_next.reserve(entries);
        m_bets.reserve(entries);
        // Backwards, so that every list runs in bet order from its head.
        for (size_t i = bets.size(); i-- > 0;) {
            forEachKey(i, [&](uint64_t key) {
                int32_t& head = m_heads[Insert(key)];
                m_next.push_back(head);
                m_bets.push_back(static_cast<int32_t>(i));
                head = static_cast<int32_t>(m_bets.size() - 1);
            });
        }
    }
    // Calls `visit` with every bet holding `key`, in bet order, until it returns true.
    template <typename Visit>
    void ForEachBet(uint64_t key, Visit&& visit) const {
        if (m_dense) {
            const uint64_t r = Rank(key);
            if (r + 2 >= m_start.size()) return;
            for (uint32_t e = m_start[r + 1]; e < m_start[r + 2]; ++e) {
                if (visit(m_bets[e])) return;
            }
            return;
        }
        const size_t slot = Find(key);
        if (m_keys[slot] != key) return;
        for (int32_t e = m_heads[slot]; e >= 0; e = m_next[static_cast<size_t>(e)]) {
            if (visit(m_bets[static_cast<size_t>(e)])) return;
        }
    }

private:
    static constexpr uint64_t kMaxDenseSlots = 64'000'000;

    // Colex rank of the subset whose numbers n are the set bits (position n - 1).
    uint64_t Rank(uint64_t key) const {
        uint64_t rank = 0;
        int i = 1;
        for (; key; key &= key - 1) rank += RankBinomial(std::countr_zero(key) - 1, i++);
        return i - 1 == m_size ? rank : ~uint64_t{0} - 2;
    }
    // The slot holding `key`, or the empty slot where it would go.
    size_t Find(uint64_t key) const {
        size_t slot = (key * 0x9E3779B97F4A7C15ULL) >> m_shift;
        while (m_keys[slot] != key && m_keys[slot] != 0) slot = (slot + 1) & m_mask;
        return slot;
    }
    size_t Insert(uint64_t key) {
        const size_t slot = Find(key);
        m_keys[slot] = key;
        return slot;
    }

    int m_size;
    bool m_dense = false;
    std::vector<uint32_t> m_start;  // dense: where the bets of each rank begin
    size_t m_mask = 0;
    int m_shift = 60;
    std::vector<uint64_t> m_keys;  // 0: empty (a key always holds some number)
    std::vector<int32_t> m_heads;
    std::vector<int32_t> m_next;
    std::vector<int32_t> m_bets;
};

// The bets still to be merged, in their order, with a bit per bet and per number so that the
// searches test 64 bets at a time.
class RemainingBets {
public:
    RemainingBets(const std::vector<std::vector<int>>& bets, int k) : m_bets(bets), m_k(k) {
        const size_t n = bets.size();
        m_words = (n + 63) / 64;
        m_alive.assign(m_words, 0);
        m_contains.assign(m_words * kStride, 0);
        m_masks.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            m_masks.push_back(MaskOf(bets[i]));
            m_alive[i / 64] |= uint64_t{1} << (i % 64);
            for (const int v : bets[i])
                m_contains[(i / 64) * kStride + static_cast<size_t>(v)] |= uint64_t{1} << (i % 64);
            m_allOfSizeK = m_allOfSizeK && static_cast<int>(bets[i].size()) == k;
        }
        m_count = static_cast<int64_t>(n);
    }

    int64_t Count() const { return m_count; }
    const std::vector<int>& Numbers(int i) const { return m_bets[static_cast<size_t>(i)]; }
    uint64_t Mask(int i) const { return m_masks[static_cast<size_t>(i)]; }
    bool Alive(int i) const { return (m_alive[static_cast<size_t>(i) / 64] >> (i % 64)) & 1U; }

    void Remove(int i) {
        m_alive[static_cast<size_t>(i) / 64] &= ~(uint64_t{1} << (i % 64));
        --m_count;
    }

    int First() {
        while (m_firstWord < m_words && m_alive[m_firstWord] == 0) ++m_firstWord;
        if (m_firstWord == m_words) return -1;
        return static_cast<int>(m_firstWord * 64) + std::countr_zero(m_alive[m_firstWord]);
    }

    // The first bet at or after `from` that shares no number with `mask`.
    int FirstDisjoint(uint64_t mask, int from) {
        First();
        size_t w = std::max(static_cast<size_t>(from) / 64, m_firstWord);
        uint64_t lowBits = w == static_cast<size_t>(from) / 64 ? ~uint64_t{0} << (from % 64) : ~uint64_t{0};
        int numbers[kHighestNumber + 1];
        int count = 0;
        for (uint64_t m = mask; m; m &= m - 1) numbers[count++] = std::countr_zero(m);
        for (; w < m_words; ++w, lowBits = ~uint64_t{0}) {
            uint64_t candidates = m_alive[w] & lowBits;
            const uint64_t* contains = &m_contains[w * kStride];
            for (int i = 0; i < count && candidates; ++i) candidates &= ~contains[numbers[i]];
            if (candidates) return static_cast<int>(w * 64) + std::countr_zero(candidates);
        }
        return -1;
    }

    // The first bet that shares at least `a` numbers with `numbers` (any bet when a <= 0).
    int FirstSharing(const std::vector<int>& numbers, int a) {
        const int first = First();
        if (a <= 0 || first < 0) return first;
        if (a > static_cast<int>(numbers.size())) return -1;
        if (m_sharing && m_sharingSize == a && static_cast<int>(numbers.size()) == m_k)
            return FirstSharingIndexed(numbers, a);
        for (size_t w = m_firstWord; w < m_words; ++w) {
            if (m_alive[w] == 0) continue;
            // Bit-sliced counters: slice b holds bit b of each bet's count of shared numbers.
            uint64_t c[4] = {0, 0, 0, 0};
            const uint64_t* contains = &m_contains[w * kStride];
            for (const int v : numbers) {
                uint64_t carry = contains[v];
                for (uint64_t& slice : c) {
                    const uint64_t next = slice & carry;
                    slice ^= carry;
                    carry = next;
                }
            }
            uint64_t greater = 0;
            uint64_t equal = ~uint64_t{0};
            for (int b = 3; b >= 0; --b) {
                if ((a >> b) & 1) {
                    equal &= c[b];
                } else {
                    greater |= equal & c[b];
                    equal &= ~c[b];
                }
            }
            const uint64_t hit = (greater | equal) & m_alive[w];
            if (hit) return static_cast<int>(w * 64) + std::countr_zero(hit);
        }
        return -1;
    }

    // Prepares the index of a-subsets used when a bet of K numbers looks for a partner.
    void IndexSharing(int a) {
        if (!m_allOfSizeK || a <= 0 || a > m_k) return;
        if (Binomial(m_k, a) * m_bets.size() > kMaxIndexEntries) return;
        m_sharing = std::make_unique<SubsetIndex>(m_masks, m_bets, a);
        m_sharingSize = a;
    }

    // Prepares the index of whole bets used when removing the bets inside a merged bet.
    void IndexWhole() {
        if (m_allOfSizeK) m_whole = std::make_unique<SubsetIndex>(m_masks, m_bets, m_k);
    }

    // Removes every remaining bet inside a merged bet of at most 2K - a numbers that started
    // from the bet `first`: such a bet shares at least a numbers with `first`, so the lists of
    // the a-subsets of `first` hold them all. False when there is no such index.
    bool RemoveContainedSharing(const std::vector<int>& first, uint64_t mask) {
        if (!m_sharing || static_cast<int>(first.size()) != m_k) return false;
        ForEachSubset(first, m_sharingSize, [&](uint64_t key) {
            m_sharing->ForEachBet(key, [&](int i) {
                if (Alive(i) && (Mask(i) & ~mask) == 0) Remove(i);
                return false;
            });
            return false;
        });
        return true;
    }

    // Removes every remaining bet whose numbers all lie in `mask` (of `size` numbers).
    void RemoveContained(uint64_t mask, int size) {
        if (m_count == 0) return;
        if (m_whole && Binomial(size, m_k) * 8 < static_cast<uint64_t>(m_count)) {
            std::vector<int> numbers;
            for (uint64_t m = mask; m; m &= m - 1) numbers.push_back(std::countr_zero(m));
            ForEachSubset(numbers, m_k, [&](uint64_t key) {
                m_whole->ForEachBet(key, [&](int i) {
                    if (Alive(i)) Remove(i);
                    return false;
                });
                return false;
            });
            return;
        }
        First();
        for (size_t w = m_firstWord; w < m_words; ++w) {
            for (uint64_t bits = m_alive[w]; bits; bits &= bits - 1) {
                const int i = static_cast<int>(w * 64) + std::countr_zero(bits);
                if ((Mask(i) & ~mask) == 0) Remove(i);
            }
        }
    }

private:
    static constexpr size_t kStride = kHighestNumber + 1;

    int FirstSharingIndexed(const std::vector<int>& numbers, int a) {
        int best = -1;
        ForEachSubset(numbers, a, [&](uint64_t key) {
            m_sharing->ForEachBet(key, [&](int i) {
                if (best >= 0 && i >= best) return true;
                if (!Alive(i)) return false;
                best = i;
                return true;
            });
            return false;
        });
        return best;
    }

    const std::vector<std::vector<int>>& m_bets;
    int m_k;
    size_t m_words = 0;
    size_t m_firstWord = 0;
    int64_t m_count = 0;
    bool m_allOfSizeK = true;
    std::vector<uint64_t> m_masks;
    std::vector<uint64_t> m_alive;
    std::vector<uint64_t> m_contains;  // per word of bets, one word per number
    std::unique_ptr<SubsetIndex> m_whole;
    std::unique_ptr<SubsetIndex> m_sharing;
    int m_sharingSize = 0;
};

// Appends the numbers of `bet` not yet in `merged`.
void Absorb(MergedBet& merged, uint64_t& mergedMask, const std::vector<int>& bet) {
    for (const int v : bet) {
        if (!((mergedMask >> v) & 1U)) {
            merged.push_back(v);
            mergedMask |= uint64_t{1} << v;
        }
    }
}

bool ValidNumbers(const std::vector<std::vector<int>>& bets) {
    for (const auto& bet : bets) {
        for (const int v : bet) {
            if (v < 1 || v > kHighestNumber) return false;
        }
    }
    return true;
}

}  // namespace

void CompleteFromPool(MergedBet& bet, int m, const std::vector<bool>& poolFlags, RandomSource& random) {
    const int poolSize = static_cast<int>(poolFlags.size()) - 1;
    if (poolSize < 1) return;
    while (static_cast<int>(bet.size()) < m) {
        const int z = 1 + random.Below(poolSize);
        if (poolFlags[static_cast<size_t>(z)] && std::find(bet.begin(), bet.end(), z) == bet.end()) bet.push_back(z);
    }
}

namespace {

// The loop both strategies share: each merged bet starts from the first bet left, which
// `grow(left, first, merged, mask)` then widens; progress counts the bets used up.
template <typename Grow>
MergeRun MergeLoop(RemainingBets& left, int64_t total, ProgressSink& progress, Grow&& grow) {
    MergeRun run;
    progress.Start(total);
    while (left.Count() > 0) {
        if (progress.AbortRequested()) {
            run.aborted = true;
            break;
        }
        const int first = left.First();
        left.Remove(first);
        MergedBet merged = left.Numbers(first);
        uint64_t mask = left.Mask(first);
        grow(first, merged, mask);
        run.merged.push_back(std::move(merged));
        progress.StepDone(total - left.Count());
    }
    return run;
}

}  // namespace

MergeRun MergeOverlapping(const std::vector<std::vector<int>>& bets, int k, int m, ProgressSink& progress) {
    if (!ValidNumbers(bets)) return {};
    const int a = 2 * k - m;
    RemainingBets left(bets, k);
    left.IndexSharing(a);
    return MergeLoop(left, static_cast<int64_t>(bets.size()), progress,
                     [&](int first, MergedBet& merged, uint64_t& mask) {
                         if (left.Count() == 0) return;
                         const int partner = left.FirstSharing(merged, a);
                         if (partner < 0) return;
                         Absorb(merged, mask, left.Numbers(partner));
                         left.Remove(partner);
                         if (!left.RemoveContainedSharing(left.Numbers(first), mask))
                             left.RemoveContained(mask, static_cast<int>(merged.size()));
                     });
}

MergeRun MergePacking(const std::vector<std::vector<int>>& bets, int k, int m, const std::vector<bool>& poolFlags,
                      RandomSource& random, ProgressSink& progress) {
    if (!ValidNumbers(bets)) return {};
    RemainingBets left(bets, k);
    left.IndexWhole();
    return MergeLoop(left, static_cast<int64_t>(bets.size()), progress, [&](int, MergedBet& merged, uint64_t& mask) {
        if (left.Count() == 0) {
            CompleteFromPool(merged, m, poolFlags, random);
        } else {
            // Whole bets that share nothing with it, while one more still fits.
            int appended = 0;
            for (int from = 0; 2 * k + appended <= m;) {
                const int next = left.FirstDisjoint(mask, from);
                if (next < 0) break;
                Absorb(merged, mask, left.Numbers(next));
                left.Remove(next);
                appended += static_cast<int>(left.Numbers(next).size());
                from = next + 1;
            }
            if (left.Count() > 0 && k + appended < m) {
                const int partner = left.FirstSharing(merged, appended + 2 * k - m);
                if (partner >= 0) {
                    Absorb(merged, mask, left.Numbers(partner));
                    left.Remove(partner);
                }
            }
            CompleteFromPool(merged, m, poolFlags, random);
            mask = MaskOf(merged);
            left.RemoveContained(mask, static_cast<int>(merged.size()));
        }
    });
}

MergeResult MergeBets(const TEdition& edition, GeneratorState& state, int m, TBaza& baza, RandomSource& random,
                      ProgressSink& progress) {
    MergeResult result;
    const int k = state.MarksPerBet;
    result.marks = k;
    int poolCount = 0;
    for (int n = 1; n <= edition.PoolSize; ++n) poolCount += state.Main.PoolFlags[static_cast<size_t>(n)] ? 1 : 0;
    if (k < 1 || m <= k || m > edition.MaxMarks || poolCount < m) {
        result.refused = true;
        return result;
    }

    // The count first, so the progress window shows the total while the bets are read.
    progress.Start(baza.RowCount(TableId::Liczba));
    std::vector<std::vector<int>> bets;
    for (const StoredBet& stored : ReadStoredBets(baza, k)) {
        std::vector<int>& bet = bets.emplace_back();
        for (int i = 0; i < k; ++i) {
            if (stored.row.a[static_cast<size_t>(i)] != 0) bet.push_back(stored.row.a[static_cast<size_t>(i)]);
        }
    }
    MergeRun run = m < 2 * k ? MergeOverlapping(bets, k, m, progress)
                             : MergePacking(bets, k, m, state.Main.PoolFlags, random, progress);
    result.mergedBets = static_cast<int64_t>(run.merged.size());
    if (run.aborted) {
        result.aborted = true;
        result.stored = static_cast<int64_t>(bets.size());
        return result;
    }

    // Final pass: the merged bets replace the set.
    result.storing = true;
    result.marks = m;
    progress.Start(result.mergedBets);
    baza.RunInTransaction([&] {
        // The whole set is written anew: repeats are kept out in memory (two merged bets completed
        // with the same numbers make one bet), and the key index is built once at the end.
        TBaza::UniqueKeysSuspended keys(baza, TableId::Liczba);
        baza.Empty(TableId::Liczba);
        BetKeySet written(result.mergedBets);
        BetRowWriter writer(baza);
        int64_t done = 0;
        for (MergedBet& merged : run.merged) {
            if (progress.AbortRequested()) {
                result.aborted = true;
                break;
            }
            CompleteFromPool(merged, m, state.Main.PoolFlags, random);
            std::sort(merged.begin(), merged.end());
            NumberRow row;
            for (size_t i = 0; i < merged.size() && i < row.a.size(); ++i) row.a[i] = static_cast<int16_t>(merged[i]);
            if (written.Insert(BetKey(row))) writer.Insert(row);
            progress.StepDone(++done);
        }
        writer.Flush();
        keys.Rebuild();
    });
    state.MarksPerBet = m;
    result.stored = baza.RowCount(TableId::Liczba);
    return result;
}
