/*
 * Computes the odds of a bet set over every possible draw in two ways. SetOddsExpectation counts
 * draws per hit count with binomials to get the expected payout without enumerating anything.
 * ComputeSetOdds then walks every draw, in groups that share their two lowest numbers, and hands
 * the groups out to threads through an atomic counter. Each Walker keeps byte counters of hits per
 * bet, level by level, and a 256-entry histogram keyed by the OR of the degree bits won in a draw.
 * After the walk the histograms are summed into AtLeastOne and AnyWin, and the text helpers format
 * the results with comma decimals.
 */
#include "simulation/set_odds.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/combinatorics.h"
#include "simulation/hit_kernel.h"

namespace {

// The walk goes through the draws in groups that share their two lowest numbers.
constexpr int kGroupNumbers = 2;
// Byte counters per bet are padded to whole vectors.
constexpr size_t kVectorBytes = 32;
// Bet-and-draw pairs a second of walking covers (two cores of a current processor).
constexpr double kPairsPerSecond = 4e9;

// Rounds up to a multiple of 32, so 33 bets become 64. The AVX2 loop reads only whole vectors, and
// the padding bytes stay zero in the columns and levels.
size_t Padded(size_t n) { return (n + kVectorBytes - 1) / kVectorBytes * kVectorBytes; }

// Degrees won by the set in one draw: the OR over the bets of lut[prev[b] + col[b]]. Bets past
// the end of the set have no numbers, so their zero hits win nothing.
#if !defined(__SANITIZE_THREAD__)  // one version under ThreadSanitizer, as LOTTO_POPCNT_CLONES says
__attribute__((target("avx2"))) uint8_t LeafDegrees(const uint8_t* prev, const uint8_t* col, size_t padded,
                                                    const uint8_t* lut) {
    // The 16-byte table is copied into both lanes because _mm256_shuffle_epi8 looks up within each
    // 128-bit lane. It uses the low four bits of each byte as the index, and hits stay below 16.
    const __m256i table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lut)));
    __m256i acc = _mm256_setzero_si256();
    for (size_t b = 0; b < padded; b += kVectorBytes) {
        // A bet's hits after adding number n are its hits so far plus its column byte for n (0 or
        // 1).
        const __m256i hits = _mm256_add_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prev + b)),
                                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + b)));
        acc = _mm256_or_si256(acc, _mm256_shuffle_epi8(table, hits));
    }
    // ORs the two halves, then shifts by 8, 4, 2 and 1 bytes, so byte 0 ends up holding the OR of
    // all 32 bytes.
    __m128i x = _mm_or_si128(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
    x = _mm_or_si128(x, _mm_srli_si128(x, 8));
    x = _mm_or_si128(x, _mm_srli_si128(x, 4));
    x = _mm_or_si128(x, _mm_srli_si128(x, 2));
    x = _mm_or_si128(x, _mm_srli_si128(x, 1));
    return static_cast<uint8_t>(_mm_cvtsi128_si32(x));
}
// With both target("avx2") and target("default") versions defined, the right LeafDegrees is chosen
// at run time from the processor.
#define LOTTO_TARGET_DEFAULT __attribute__((target("default")))
#else
#define LOTTO_TARGET_DEFAULT
#endif

LOTTO_TARGET_DEFAULT uint8_t LeafDegrees(const uint8_t* prev, const uint8_t* col, size_t padded, const uint8_t* lut) {
    uint8_t acc = 0;
    // The & 15 matches the shuffle's index range, so both versions look up the same entries.
    for (size_t b = 0; b < padded; ++b) acc |= lut[static_cast<uint8_t>(prev[b] + col[b]) & 15];
    return acc;
}

// Hits of every bet in the draws that start with `mask`: one AND and one population count.
LOTTO_POPCNT_CLONES void PrefixHits(const uint64_t* bets, size_t count, uint64_t mask, uint8_t* out) {
    // Fills level kGroupNumbers: each bet's hits among the group's two numbers.
    for (size_t b = 0; b < count; ++b) out[b] = static_cast<uint8_t>(__builtin_popcountll(bets[b] & mask));
}

// A bet with h hits is in class 2h + 1 without the bonus number and 2h + 2 with it. Its degrees
// are ORed into the slot of its own bonus number, where slot 0 holds bets without a valid one.
LOTTO_POPCNT_CLONES void ClassDegrees(const uint64_t* bets, const uint8_t* bonuses, size_t count, uint64_t draw,
                                      const uint8_t* degrees, uint8_t* withBonus, uint8_t* withoutBonus) {
    for (size_t b = 0; b < count; ++b) {
        const int c = 2 * __builtin_popcountll(bets[b] & draw) + 1;
        withBonus[bonuses[b]] |= degrees[c + 1];
        withoutBonus[bonuses[b]] |= degrees[c];
    }
}

// Read-only description shared by all walkers. Bit n of masks[b] is set when bet b holds number n,
// and bit 0 is never set.
struct Walk {
    int poolSize = 0;
    int drawSize = 0;
    int bonusPool = 0;
    bool classBased = false;
    size_t betCount = 0;
    size_t padded = 0;
    std::vector<uint64_t> masks;
    std::vector<uint8_t> bonuses;  // 0: no valid bonus number
    std::vector<uint8_t> columns;  // columns[n * padded + b]: bet b holds n
    std::array<uint8_t, 16> lut{};
    std::array<uint8_t, kPayIndexCount> degrees{};

    const uint8_t* Column(int n) const { return columns.data() + static_cast<size_t>(n) * padded; }
};

// One walker per thread: byte counters per level and a histogram of the degree sets won.
class Walker {
public:
    // m_levels holds one counter row per count of chosen numbers, 0..drawSize. m_suffix has one
    // extra slot so m_suffix[pool + 1] can end the OR chain.
    explicit Walker(const Walk& walk) : m_walk(walk) {
        m_levels.assign(static_cast<size_t>(walk.drawSize + 1), std::vector<uint8_t>(walk.padded, 0));
        m_with.resize(static_cast<size_t>(walk.bonusPool) + 1);
        m_without.resize(static_cast<size_t>(walk.bonusPool) + 1);
        m_suffix.resize(static_cast<size_t>(walk.bonusPool) + 2);
    }

    // Both paths start from the group's two numbers and pick the rest from second + 1 upward. The
    // class path carries the draw as a mask, and the hit path carries per-bet counts.
    void Group(int first, int second) {
        const uint64_t mask = (uint64_t{1} << first) | (uint64_t{1} << second);
        if (m_walk.classBased) {
            ClassDescend(kGroupNumbers, second + 1, mask);
            return;
        }
        PrefixHits(m_walk.masks.data(), m_walk.betCount, mask, m_levels[kGroupNumbers].data());
        Descend(kGroupNumbers, second + 1);
    }

    std::array<uint64_t, 256> histogram{};

private:
    // `chosen` numbers are fixed and the next is at least `start`. The first case is reached only
    // when DrawSize is 2. The second case reads each last number straight from its column without
    // writing a level. The upper bound leaves room for the numbers still to come: in 6 of 49 with
    // two chosen, n ≤ 46.
    void Descend(int chosen, int start) {
        const Walk& w = m_walk;
        const uint8_t* prev = m_levels[static_cast<size_t>(chosen)].data();
        if (chosen == w.drawSize) {
            uint8_t acc = 0;
            for (size_t b = 0; b < w.betCount; ++b) acc |= w.lut[prev[b] & 15];
            ++histogram[acc];
            return;
        }
        if (chosen + 1 == w.drawSize) {
            for (int n = start; n <= w.poolSize; ++n)
                ++histogram[LeafDegrees(prev, w.Column(n), w.padded, w.lut.data())];
            return;
        }
        uint8_t* next = m_levels[static_cast<size_t>(chosen + 1)].data();
        for (int n = start; n <= w.poolSize - (w.drawSize - chosen - 1); ++n) {
            const uint8_t* col = w.Column(n);
            for (size_t b = 0; b < w.padded; ++b) next[b] = static_cast<uint8_t>(prev[b] + col[b]);
            Descend(chosen + 1, n + 1);
        }
    }

    void ClassDescend(int chosen, int start, uint64_t mask) {
        const Walk& w = m_walk;
        if (chosen == w.drawSize) {
            // The per-bonus accumulators are cleared for each complete main draw.
            std::fill(m_with.begin(), m_with.end(), 0);
            std::fill(m_without.begin(), m_without.end(), 0);
            ClassDescendLeaf(mask);
            return;
        }
        for (int n = start; n <= w.poolSize - (w.drawSize - chosen - 1); ++n)
            ClassDescend(chosen + 1, n + 1, mask | (uint64_t{1} << n));
    }

    // Each of the pool bonus draws adds one histogram entry, so a main draw counts BonusPoolSize
    // times, as in DrawCount. For drawn bonus x the set wins m_with[x] ORed with m_without of
    // every other slot. That is `before` (slots 0..x−1) and m_suffix[x + 1] (slots x+1..pool). For
    // pool 3 and x = 2 this gives with[2] | without[0] | without[1] | without[3].
    void ClassDescendLeaf(uint64_t mask) {
        const Walk& w = m_walk;
        ClassDegrees(w.masks.data(), w.bonuses.data(), w.betCount, mask, w.degrees.data(), m_with.data(),
                     m_without.data());
        // For the drawn bonus number x: its bets win as with the bonus number, all others without.
        const int pool = w.bonusPool;
        m_suffix[static_cast<size_t>(pool + 1)] = 0;
        for (int x = pool; x >= 1; --x)
            m_suffix[static_cast<size_t>(x)] = m_suffix[static_cast<size_t>(x + 1)] | m_without[static_cast<size_t>(x)];
        uint8_t before = m_without[0];  // bets without a valid bonus number never match it
        for (int x = 1; x <= pool; ++x) {
            ++histogram[m_with[static_cast<size_t>(x)] | before | m_suffix[static_cast<size_t>(x + 1)]];
            before |= m_without[static_cast<size_t>(x)];
        }
    }

    const Walk& m_walk;
    std::vector<std::vector<uint8_t>> m_levels;
    std::vector<uint8_t> m_with, m_without, m_suffix;
};

// A pair is kept only when DrawSize − 2 numbers still fit above `second`, so in 6 of 49 `second`
// runs up to 45. Larger values of `first` add nothing.
std::vector<std::pair<int, int>> Groups(const TEdition& e) {
    std::vector<std::pair<int, int>> groups;
    for (int first = 1; first <= e.PoolSize; ++first)
        for (int second = first + 1; second <= e.PoolSize - (e.DrawSize - kGroupNumbers); ++second)
            groups.emplace_back(first, second);
    return groups;
}

uint64_t DrawCount(const TEdition& e) {
    return Binomial(e.PoolSize, e.DrawSize) * static_cast<uint64_t>(e.HasBonus() ? e.BonusPoolSize : 1);
}

uint8_t BonusOf(const TEdition& e, const NumberRow& bet) {
    const int n = bet.a[kBonusFieldIndex];
    // A bonus number outside 1..BonusPoolSize counts as none (0).
    return n >= 1 && n <= e.BonusPoolSize ? static_cast<uint8_t>(n) : 0;
}

// "53,65" from 53 and 65.
std::string TwoDecimals(int64_t whole, int hundredths) {
    std::string text = std::to_string(whole);
    text += ',';
    // Pads hundredths below 10 with a zero, so 53 and 5 give "53,05". Hundredths are expected in
    // 0..99.
    if (hundredths < 10) text += '0';
    text += std::to_string(hundredths);
    return text;
}

}  // namespace

SetOdds SetOddsExpectation(const TEdition& e, const Prices& prices, int marks, const std::vector<NumberRow>& bets) {
    SetOdds odds;
    // Draws is set before any check, so an empty set or a refused one still reports the draw
    // count.
    odds.Draws = DrawCount(e);
    if (bets.empty()) return odds;
    odds.Error = CheckBetSet(e, marks, bets.front().a[kBonusFieldIndex] != 0, 0);
    if (odds.Error != SimulationError::None) return odds;
    PayTable pay;
    odds.Error = BuildPayTable(e, prices, marks, pay);
    if (odds.Error != SimulationError::None) return odds;
    odds.HasMoney = pay.HasMoney;
    odds.DegreeCount = pay.DegreeCount;
    odds.StakePerDraw = 0;
    // The stake is multiplied in 128 bits, so a product beyond 64 bits is caught as
    // MoneyOutOfRange instead of wrapping.
    __int128 stake = static_cast<__int128>(bets.size()) * pay.Price;
    if (stake > INT64_MAX || stake < INT64_MIN) {
        odds.Error = SimulationError::MoneyOutOfRange;
        return odds;
    }
    odds.StakePerDraw = static_cast<Money>(stake);
    // The bonus edition reads DrawSize fields of each bet, and the other games read `marks`
    // fields. k counts distinct numbers, so repeated numbers lower it.
    const int fields = pay.ClassBased ? e.DrawSize : marks;
    for (const NumberRow& bet : bets) {
        const int k = PopCount(NumberMask(bet, fields));
        for (int h = 0; h <= k && h <= e.DrawSize; ++h) {
            // Draws with exactly h hits for a bet of k numbers: C(k, h) × C(PoolSize − k, DrawSize
            // − h). For 6 of 49 with k = 6 and h = 3 that is 20 × 12341 = 246820.
            const __int128 mainDraws = static_cast<__int128>(Binomial(k, h)) * Binomial(e.PoolSize - k, e.DrawSize - h);
            if (pay.ClassBased) {
                // With a valid bonus number one bonus draw in BonusPoolSize matches it.
                const int matching = BonusOf(e, bet) != 0 ? 1 : 0;
                odds.PayoutTimesDraws += mainDraws * matching * pay.Value[static_cast<size_t>(2 * h + 2)];
                odds.PayoutTimesDraws +=
                    mainDraws * (e.BonusPoolSize - matching) * pay.Value[static_cast<size_t>(2 * h + 1)];
            } else {
                odds.PayoutTimesDraws += mainDraws * pay.Value[static_cast<size_t>(h)];
            }
        }
    }
    return odds;
}

SetOdds ComputeSetOdds(const TEdition& e, const Prices& prices, int marks, const std::vector<NumberRow>& bets,
                       ProgressSink& progress) {
    SetOdds odds = SetOddsExpectation(e, prices, marks, bets);
    if (odds.Error != SimulationError::None || bets.empty()) return odds;
    PayTable pay;
    // The same inputs already built a table in SetOddsExpectation, so this result is not checked
    // again.
    BuildPayTable(e, prices, marks, pay);

    Walk walk;
    walk.poolSize = e.PoolSize;
    walk.drawSize = e.DrawSize;
    walk.bonusPool = e.HasBonus() ? e.BonusPoolSize : 0;
    walk.classBased = pay.ClassBased;
    walk.betCount = bets.size();
    walk.padded = Padded(bets.size());
    walk.degrees = pay.Degrees;
    // Both arrays have 16 entries, so the lookup table is the whole Degrees array.
    for (size_t h = 0; h < walk.lut.size(); ++h) walk.lut[h] = pay.Degrees[h];
    const int fields = pay.ClassBased ? e.DrawSize : marks;
    walk.masks.resize(bets.size());
    walk.bonuses.resize(bets.size());
    // There is one column row per number 1..PoolSize, and row 0 stays zero.
    walk.columns.assign(static_cast<size_t>(e.PoolSize + 1) * walk.padded, 0);
    for (size_t b = 0; b < bets.size(); ++b) {
        walk.masks[b] = NumberMask(bets[b], fields);
        walk.bonuses[b] = BonusOf(e, bets[b]);
        for (int n = 1; n <= e.PoolSize; ++n)
            if (walk.masks[b] >> n & 1) walk.columns[static_cast<size_t>(n) * walk.padded + b] = 1;
    }

    const auto groups = Groups(e);
    progress.Start(static_cast<int64_t>(groups.size()));
    std::atomic<size_t> next{0};
    std::atomic<int64_t> done{0};
    std::atomic<bool> stop{false};
    // Each group goes to exactly one walker through next.fetch_add. Only the calling thread polls
    // for an abort and reports progress, and the helpers stop through the shared flag.
    auto work = [&](Walker& walker, bool reports) {
        while (!stop.load(std::memory_order_relaxed)) {
            if (reports && progress.AbortRequested()) {
                stop = true;
                break;
            }
            const size_t g = next.fetch_add(1);
            if (g >= groups.size()) break;
            walker.Group(groups[g].first, groups[g].second);
            const int64_t finished = done.fetch_add(1) + 1;
            if (reports) progress.StepDone(finished);
        }
    };
    // hardware_concurrency may return 0, which leaves no helpers. There are at most 7 helpers, so
    // on 4 cores 3 helpers join the calling thread.
    const unsigned helpers = std::min(7u, std::max(1u, std::thread::hardware_concurrency()) - 1);
    // Each walker is a copy with its own levels and histogram, so threads share only the read-only
    // Walk. The vector is not resized while threads hold references into it.
    std::vector<Walker> walkers(helpers + 1, Walker(walk));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t <= helpers; ++t) threads.emplace_back([&, t] { work(walkers[t], false); });
    work(walkers[0], true);
    for (auto& t : threads) t.join();
    // On abort the histograms are dropped, and the closed-form fields from SetOddsExpectation are
    // kept.
    if (stop) {
        odds.Aborted = true;
        return odds;
    }
    progress.StepDone(static_cast<int64_t>(groups.size()));
    for (const Walker& walker : walkers) {
        // Set 0 means nothing was won and is skipped. Every other set counts toward AnyWin and
        // toward each degree whose bit it has.
        for (int set = 1; set < 256; ++set) {
            const uint64_t count = walker.histogram[static_cast<size_t>(set)];
            if (count == 0) continue;
            odds.AnyWin += count;
            for (int d = 0; d < 8; ++d)
                if (set >> d & 1) odds.AtLeastOne[static_cast<size_t>(d)] += count;
        }
    }
    return odds;
}

// For 6 of 49 with 10 bets: 13,983,816 draws × 10 = 139,838,160 pairs, about 0.035 s at
// kPairsPerSecond.
uint64_t SetOddsPairs(const TEdition& edition, size_t betCount) { return DrawCount(edition) * betCount; }

double SetOddsSecondsEstimate(const TEdition& edition, size_t betCount) {
    return static_cast<double>(SetOddsPairs(edition, betCount)) / kPairsPerSecond;
}

std::string OddsText(uint64_t draws, uint64_t count) {
    // For 13,983,816 draws and a count of 260,624: (2,796,763,200 + 260,624) / 521,248 = 5366
    // hundredths, giving "1 : 53,66".
    if (count == 0) return "—";
    // Hundredths of draws / count, rounded half up.
    const unsigned __int128 hundredths = (static_cast<unsigned __int128>(draws) * 200 + count) / (2 * count);
    const int64_t whole = static_cast<int64_t>(hundredths / 100);
    const int fraction = static_cast<int>(hundredths % 100);
    return "1 : " + TwoDecimals(whole, fraction);
}

std::string ExpectedPayoutText(const SetOdds& odds) {
    // With no draws the payout shows as zero.
    if (odds.Draws == 0) return FormatMoney(0, true);
    // Ten-thousandths per draw, rounded half away from zero (the payout is never negative).
    const __int128 perDraw = (odds.PayoutTimesDraws * 2 + odds.Draws) / (2 * static_cast<__int128>(odds.Draws));
    return FormatMoney(static_cast<Money>(perDraw), true);
}

std::string ExpectedReturnText(const SetOdds& odds) {
    // A stake of zero or less gives "—". A payout per draw of half the stake gives basis 5000 and
    // "50,00%".
    if (odds.StakePerDraw <= 0 || odds.Draws == 0) return "—";
    // Hundredths of a percent: payout * 10000 / (draws * stake), rounded half up.
    const __int128 denominator = static_cast<__int128>(odds.Draws) * odds.StakePerDraw;
    const __int128 basis = (odds.PayoutTimesDraws * 20000 + denominator) / (2 * denominator);
    const int64_t whole = static_cast<int64_t>(basis / 100);
    const int fraction = static_cast<int>(basis % 100);
    return TwoDecimals(whole, fraction) + "%";
}
