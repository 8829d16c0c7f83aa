#include "generator/guarantee.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <utility>

#include "app/combinatorics.h"

namespace {

constexpr int kMaxGroup = 64;
// Progress and abort are looked at once per this many visited nodes.
constexpr int64_t kNodesPerReport = 1 << 14;

// Colex rank of a t-subset {c0 < c1 < ... } is the sum of C(c_i, i + 1).
class BinomialTable {
public:
    BinomialTable() {
        for (int n = 0; n <= kMaxGroup; ++n) {
            for (int k = 0; k <= kMaxK; ++k) m_c[n][k] = Binomial(n, k);
        }
    }
    uint64_t operator()(int n, int k) const { return m_c[n][k]; }
    static constexpr int kMaxK = 16;

private:
    uint64_t m_c[kMaxGroup + 1][kMaxK + 1]{};
};

const BinomialTable& C() {
    static const BinomialTable table;
    return table;
}

// The t-subsets of the group that lie inside some bet, as a bit per colex rank.
class CoveredSubsets {
public:
    // Stops early (Aborted) when the progress asks to, looking once per few thousand bets.
    CoveredSubsets(const std::vector<uint64_t>& bets, int groupSize, int t, ProgressSink& progress)
        : m_bits((C()(groupSize, t) + 63) / 64, 0), m_t(t) {
        int positions[kMaxGroup];
        size_t done = 0;
        for (const uint64_t bet : bets) {
            if ((++done & 4095U) == 0 && progress.AbortRequested()) {
                m_aborted = true;
                return;
            }
            int count = 0;
            for (uint64_t m = bet; m; m &= m - 1) positions[count++] = std::countr_zero(m);
            if (count < t) continue;
            Mark(positions, count, 0, 0, 0);
        }
    }
    bool Has(uint64_t rank) const { return (m_bits[rank >> 6] >> (rank & 63)) & 1U; }
    bool Aborted() const { return m_aborted; }

private:
    void Mark(const int* positions, int count, int from, int depth, uint64_t rank) {
        if (depth == m_t) {
            m_bits[rank >> 6] |= uint64_t{1} << (rank & 63);
            return;
        }
        for (int i = from; i <= count - (m_t - depth); ++i)
            Mark(positions, count, i + 1, depth + 1, rank + C()(positions[i], depth + 1));
    }

    std::vector<uint64_t> m_bits;
    int m_t;
    bool m_aborted = false;
};

// Depth-first search over the p-subsets of the group for one that holds no covered t-subset. A
// prefix that already holds a covered t-subset covers every subset that extends it, so its
// whole subtree is skipped.
class CounterExampleSearch {
public:
    CounterExampleSearch(const CoveredSubsets& covered, int groupSize, int p, int t, ProgressSink& progress,
                         int64_t& done)
        : m_covered(covered), m_n(groupSize), m_p(p), m_t(t), m_progress(progress), m_done(done) {}

    // True when a counter-example was found (in Found()); false when every p-subset is covered or on abort.
    bool Run() { return Search(0, 0); }
    bool Aborted() const { return m_aborted; }
    std::vector<int> Found() const { return {m_prefix, m_prefix + m_p}; }

private:
    bool Search(int depth, int from) {
        if (depth == m_p) {
            ++m_done;
            return true;
        }
        for (int x = from; x <= m_n - (m_p - depth); ++x) {
            if ((++m_nodes & (kNodesPerReport - 1)) == 0) {
                m_progress.StepDone(m_done);
                if (m_progress.AbortRequested()) {
                    m_aborted = true;
                    return false;
                }
            }
            m_prefix[depth] = x;
            if (NewSubsetCovered(depth, x)) {
                // Every p-subset with this prefix is covered.
                m_done += static_cast<int64_t>(C()(m_n - x - 1, m_p - depth - 1));
                continue;
            }
            if (Search(depth + 1, x + 1)) return true;
            if (m_aborted) return false;
        }
        return false;
    }

    // Whether some t-subset made of x and t - 1 earlier prefix members is covered.
    bool NewSubsetCovered(int depth, int x) const {
        if (depth + 1 < m_t) return false;
        return AnyCovered(depth, 0, 0, C()(x, m_t));
    }
    bool AnyCovered(int depth, int from, int chosen, uint64_t rank) const {
        if (chosen == m_t - 1) return m_covered.Has(rank);
        for (int i = from; i <= depth - (m_t - 1 - chosen); ++i) {
            if (AnyCovered(depth, i + 1, chosen + 1, rank + C()(m_prefix[i], chosen + 1))) return true;
        }
        return false;
    }

    const CoveredSubsets& m_covered;
    int m_n;
    int m_p;
    int m_t;
    ProgressSink& m_progress;
    int64_t& m_done;
    int m_prefix[kMaxGroup]{};
    int64_t m_nodes = 0;
    bool m_aborted = false;
};

}  // namespace

double CoverageWorkEstimate(int groupSize, int maxDrawn, int64_t bets, int betSize) {
    groupSize = std::clamp(groupSize, 0, kMaxGroup);
    const int top = std::min(maxDrawn, groupSize);
    double work = 0;
    for (int p = 1; p <= top; ++p) {
        // Each p-subset is reached once and tests at most C(p - 1, t - 1) subsets for its last member.
        work += static_cast<double>(Binomial(groupSize, p)) * static_cast<double>(Binomial(p - 1, (p - 1) / 2));
        work += static_cast<double>(bets) * static_cast<double>(Binomial(betSize, p));
    }
    return work;
}

CoverageResult ComputeCoverage(std::vector<uint64_t> bets, int groupSize, int maxDrawn, ProgressSink& progress) {
    CoverageResult result;
    groupSize = std::clamp(groupSize, 0, kMaxGroup);
    const uint64_t group = groupSize == 64 ? ~uint64_t{0} : (uint64_t{1} << groupSize) - 1;
    for (uint64_t& bet : bets) bet &= group;
    std::sort(bets.begin(), bets.end());
    bets.erase(std::unique(bets.begin(), bets.end()), bets.end());
    int largestBet = 0;
    for (const uint64_t bet : bets) largestBet = std::max(largestBet, std::popcount(bet));

    const int top = std::min({maxDrawn, groupSize, BinomialTable::kMaxK});
    int64_t total = 0;
    for (int p = 1; p <= top; ++p) total += static_cast<int64_t>(C()(groupSize, p));
    progress.Start(total);

    int64_t done = 0;
    int hits = 0;               // best(p - 1)
    std::vector<int> previous;  // a (p - 1)-subset on which no bet has more than `hits`
    std::map<int, CoveredSubsets> covered;
    for (int p = 1; p <= top; ++p) {
        DrawnLevel level;
        level.drawn = p;
        const int t = hits + 1;  // one more drawn number adds at most one hit
        if (t > std::min(p, largestBet)) {
            level.hits = hits;
            done += static_cast<int64_t>(C()(groupSize, p));
        } else {
            auto it = covered.find(t);
            if (it == covered.end()) it = covered.emplace(t, CoveredSubsets(bets, groupSize, t, progress)).first;
            if (it->second.Aborted()) {
                result.aborted = true;
                break;
            }
            const int64_t before = done;
            CounterExampleSearch search(it->second, groupSize, p, t, progress, done);
            const bool found = search.Run();
            if (search.Aborted()) {
                result.aborted = true;
                break;
            }
            done = before + static_cast<int64_t>(C()(groupSize, p));
            if (found) {
                level.hits = hits;
                level.counterExample = search.Found();
            } else {
                level.hits = t;
            }
        }
        // A witness that hits + 1 fails at p: found above, or the previous witness plus any number.
        if (level.counterExample.empty() && level.hits < std::min(p, largestBet)) {
            level.counterExample = previous;
            for (int x = 0; x < groupSize; ++x) {
                if (std::find(previous.begin(), previous.end(), x) == previous.end()) {
                    level.counterExample.push_back(x);
                    break;
                }
            }
            std::sort(level.counterExample.begin(), level.counterExample.end());
        }
        hits = level.hits;
        previous = level.counterExample;
        result.levels.push_back(level);
        progress.StepDone(done);
        if (progress.AbortRequested() && p < top) {
            result.aborted = true;
            break;
        }
    }
    return result;
}

std::vector<Guarantee> GuaranteesOf(const std::vector<DrawnLevel>& levels) {
    std::vector<Guarantee> out;
    int reached = 0;
    for (const DrawnLevel& level : levels) {
        for (int t = reached + 1; t <= level.hits; ++t) {
            // "t z t" is implied by a larger "t' z t'", so only the last of that chain is kept.
            if (!out.empty() && out.back().hits == out.back().drawn && t == level.drawn) out.pop_back();
            out.push_back({t, level.drawn});
        }
        reached = std::max(reached, level.hits);
    }
    return out;
}

std::string GuaranteesText(const std::vector<Guarantee>& guarantees) {
    std::string text;
    for (const Guarantee& g : guarantees) {
        if (!text.empty()) text += ", ";
        text += std::to_string(g.hits) + " z " + std::to_string(g.drawn);
    }
    return text;
}

const std::vector<Guarantee>& SystemGuarantees(const SystemTable& system, int drawSize) {
    static std::mutex mutex;
    static std::map<std::pair<const SystemTable*, int>, std::vector<Guarantee>> cache;
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(&system, drawSize);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::vector<uint64_t> bets;
        for (const SystemRow& row : system.rows) {
            uint64_t mask = 0;
            for (const uint8_t position : row) {
                if (position > 0) mask |= uint64_t{1} << (position - 1);
            }
            bets.push_back(mask);
        }
        NullProgress progress;
        it = cache.emplace(key, GuaranteesOf(ComputeCoverage(bets, system.numbers, drawSize, progress).levels)).first;
    }
    return it->second;
}
