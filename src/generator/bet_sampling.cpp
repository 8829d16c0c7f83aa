// Drawing random bets and sets of distinct bets in memory.
//
// A bet is held as a 64-bit key: bit n for each main number n, the bonus
// number (if any) in the bits from kBonusShift. Distinct bets are tracked in an
// in-memory hash set of keys, so a duplicate costs one probe instead of a
// table lookup.
//
// Near the limit (asking for most of the bets the pool allows) a
// redraw-until-new loop spends most attempts on duplicates, and the last bets
// need about as many attempts as there are possible bets each. After a run of
// duplicates the remaining possible bets are therefore enumerated and the rest
// of the set is picked from them. The redraw loop picks each next bet with
// probability proportional to the chance P(b) that one attempt yields b,
// restricted to the bets not drawn yet (successive sampling without
// replacement). Giving each remaining candidate an exponential key E/P(b) and
// taking the smallest keys in order produces exactly that sequence, so the
// switch keeps the distribution of the set and its order, favourite weights
// included, and ends in a bounded number of steps. P(b) is computed exactly
// from the weights: forced favourites are independent weight tests, and the
// uniform fill makes every completion of the forced part equally likely.

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/combinatorics.h"
#include "data/bet_key_set.h"
#include "generator/bet_generation.h"

namespace {

using BetKey = uint64_t;
constexpr int kBonusShift = 57;
constexpr int kPercent = 100;

// Only these weights force a favourite; any other value never does.
bool IsActiveWeight(int weight) { return weight == 25 || weight == 50 || weight == 75 || weight == 100; }

bool PassesWeightTest(int weight, int r) { return IsActiveWeight(weight) && r < weight; }

double ForceProbability(int weight) { return IsActiveWeight(weight) ? weight / static_cast<double>(kPercent) : 0.0; }

BetKey Bit(int n) { return BetKey{1} << n; }

struct Favourite {
    int number;
    int weight;
};

std::vector<Favourite> FavouritesOf(const NumberPool& pool) {
    std::vector<Favourite> list;
    for (int n = 1; n <= pool.Size(); ++n) {
        if (pool.FavouriteFlags[n]) list.push_back({n, pool.FavouriteWeights[n]});
    }
    return list;
}

// Uniform double in (0, 1) from 53 random bits.
double UniformOpen01(RandomSource& random) {
    const double high = random.Below(1 << 26);
    const double low = random.Below(1 << 27);
    return (high * 134217728.0 + low + 0.5) / 9007199254740992.0;
}

class BetDrawer {
public:
    BetDrawer(const GeneratorState& state, int marks, bool withBonus)
        : m_main(state.Main),
          m_bonus(state.Bonus),
          m_marks(marks),
          m_withBonus(withBonus && state.Bonus.Size() > 0),
          m_favourites(FavouritesOf(state.Main)),
          m_bonusFavourites(FavouritesOf(state.Bonus)) {
        if (m_main.Size() >= kBonusShift || m_bonus.Size() >= (1 << (64 - kBonusShift)))
            throw std::logic_error("pool too large for a bet key");
    }

    bool CanDraw() const {
        if (m_marks < 1 || m_main.PoolCount < m_marks || m_main.FavouriteCount > m_marks) return false;
        return !m_withBonus || m_bonus.PoolCount > 0;
    }

    BetKey Draw(RandomSource& random) const {
        BetKey key = 0;
        if (m_withBonus) key = static_cast<BetKey>(DrawBonusNumber(m_bonus, random)) << kBonusShift;
        int chosen = 0;
        for (const auto& f : m_favourites) {
            if (PassesWeightTest(f.weight, random.Below(kPercent))) {
                key |= Bit(f.number);
                ++chosen;
            }
        }
        while (chosen < m_marks) {
            const BetKey bit = Bit(m_main.PoolList[1 + random.Below(m_main.PoolCount)]);
            if (key & bit) continue;
            key |= bit;
            ++chosen;
        }
        return key;
    }

    NumberRow ToRow(BetKey key) const {
        NumberRow row;
        int field = 0;
        for (BetKey rest = key & (Bit(kBonusShift) - 1); rest != 0; rest &= rest - 1)
            row.a[field++] = static_cast<int16_t>(std::countr_zero(rest));
        if (m_withBonus) row.a[kBonusFieldIndex] = static_cast<int16_t>(key >> kBonusShift);
        return row;
    }

    // Every bet one attempt can yield, with the chance that it does, or false
    // when there are more than `limit` of them.
    bool EnumerateCandidates(uint64_t limit, std::vector<std::pair<BetKey, double>>& out) const {
        const std::vector<std::pair<int, double>> bonuses = BonusChances();
        BetKey sure = 0;
        std::vector<int> free;
        for (int i = 1; i <= m_main.PoolCount; ++i) {
            const int n = m_main.PoolList[i];
            if (m_main.FavouriteFlags[n] && m_main.FavouriteWeights[n] == kPercent)
                sure |= Bit(n);
            else
                free.push_back(n);
        }
        const int sureCount = std::popcount(sure);
        const int pick = m_marks - sureCount;
        const uint64_t mainCount = Binomial(static_cast<int>(free.size()), pick);
        const uint64_t total = mainCount * static_cast<uint64_t>(bonuses.size());
        if (mainCount == 0 || total > limit) return false;

        out.clear();
        out.reserve(total);
        std::unordered_map<BetKey, double> chanceByFavourites;
        BetKey favouriteMask = 0;
        for (const auto& f : m_favourites) favouriteMask |= Bit(f.number);
        std::vector<int> index(pick);
        for (int i = 0; i < pick; ++i) index[i] = i;
        while (true) {
            BetKey key = sure;
            for (int i : index) key |= Bit(free[i]);
            auto [it, isNew] = chanceByFavourites.try_emplace(key & favouriteMask, 0.0);
            if (isNew) it->second = MainChance(key);
            for (const auto& [b, bonusChance] : bonuses)
                out.emplace_back(key | (static_cast<BetKey>(b) << kBonusShift), it->second * bonusChance);
            // Next combination of `pick` indexes into `free`.
            int i = pick - 1;
            while (i >= 0 && index[i] == static_cast<int>(free.size()) - pick + i) --i;
            if (i < 0) break;
            ++index[i];
            for (int j = i + 1; j < pick; ++j) index[j] = index[j - 1] + 1;
        }
        return true;
    }

private:
    // Chance that one attempt yields the main numbers `key`: the favourites
    // outside it all fail their tests; of those inside it some set S is forced
    // and the fill then picks the rest uniformly among C(PoolCount - |S|, m - |S|).
    double MainChance(BetKey key) const {
        double outside = 1.0;
        std::vector<double> forced{1.0};  // forced[j]: chance that j favourites of the bet are forced
        for (const auto& f : m_favourites) {
            const double p = ForceProbability(f.weight);
            if (!(key & Bit(f.number))) {
                outside *= 1.0 - p;
                continue;
            }
            forced.push_back(0.0);
            for (size_t j = forced.size() - 1; j > 0; --j) forced[j] = forced[j] * (1.0 - p) + forced[j - 1] * p;
            forced[0] *= 1.0 - p;
        }
        double sum = 0.0;
        for (size_t j = 0; j < forced.size(); ++j) {
            const uint64_t fills = Binomial(m_main.PoolCount - static_cast<int>(j), m_marks - static_cast<int>(j));
            if (fills > 0) sum += forced[j] / static_cast<double>(fills);
        }
        return outside * sum;
    }

    // Bonus numbers an attempt can yield with their chances (one entry 0 with chance 1 without a bonus number).
    std::vector<std::pair<int, double>> BonusChances() const {
        if (!m_withBonus) return {{0, 1.0}};
        std::vector<double> chance(m_bonus.Size() + 1, 0.0);
        double noneLater = 1.0;  // chance that every favourite after the current one fails
        for (auto f = m_bonusFavourites.rbegin(); f != m_bonusFavourites.rend(); ++f) {
            const double p = ForceProbability(f->weight);
            chance[f->number] += p * noneLater;
            noneLater *= 1.0 - p;
        }
        for (int i = 1; i <= m_bonus.PoolCount; ++i) chance[m_bonus.PoolList[i]] += noneLater / m_bonus.PoolCount;
        std::vector<std::pair<int, double>> out;
        for (int b = 1; b <= m_bonus.Size(); ++b) {
            if (chance[b] > 0.0) out.emplace_back(b, chance[b]);
        }
        return out;
    }

    const NumberPool& m_main;
    const NumberPool& m_bonus;
    int m_marks;
    bool m_withBonus;
    std::vector<Favourite> m_favourites;
    std::vector<Favourite> m_bonusFavourites;
};

}  // namespace

NumberRow DrawRandomBet(const GeneratorState& state, int marks, bool withBonus, RandomSource& random) {
    const BetDrawer drawer(state, marks, withBonus);
    if (!drawer.CanDraw()) return {};
    return drawer.ToRow(drawer.Draw(random));
}

int DrawBonusNumber(const NumberPool& bonus, RandomSource& random) {
    int b = 0;
    for (int k = 1; k <= bonus.Size(); ++k) {
        if (bonus.FavouriteFlags[k] && PassesWeightTest(bonus.FavouriteWeights[k], random.Below(kPercent))) b = k;
    }
    if (b == 0 && bonus.PoolCount > 0) b = bonus.PoolList[1 + random.Below(bonus.PoolCount)];
    return b;
}

int64_t DrawDistinctBets(const GeneratorState& state, int marks, bool withBonus, int64_t count, RandomSource& random,
                         ProgressSink& progress, const std::function<void(const NumberRow&)>& accept,
                         const DistinctDrawTuning& tuning) {
    const BetDrawer drawer(state, marks, withBonus);
    if (count < 0 || !drawer.CanDraw()) count = 0;
    progress.Start(count);
    if (count == 0) return 0;

    BetKeySet drawn(count);
    int64_t made = 0;
    auto take = [&](BetKey key) {
        accept(drawer.ToRow(key));
        progress.StepDone(++made);
    };

    int duplicateRun = 0;
    bool mayEnumerate = tuning.DuplicateRunBeforeEnumeration > 0;
    // Each attempt is drawn one step ahead so that its hash slot loads while the previous one is checked.
    BetKey next = drawer.Draw(random);
    while (made < count) {
        if (progress.AbortRequested()) return made;
        const BetKey key = next;
        next = drawer.Draw(random);
        drawn.Prefetch(next);
        if (drawn.Insert(key)) {
            duplicateRun = 0;
            take(key);
            continue;
        }
        if (!mayEnumerate || ++duplicateRun < tuning.DuplicateRunBeforeEnumeration) continue;

        std::vector<std::pair<BetKey, double>> candidates;
        if (!drawer.EnumerateCandidates(tuning.MaxEnumeratedCandidates, candidates)) {
            mayEnumerate = false;  // too many possible bets: keep redrawing
            continue;
        }
        // Exponential race: the smallest E / P(b) come first, in the order successive draws would give.
        std::vector<std::pair<double, BetKey>> race;
        race.reserve(candidates.size());
        for (const auto& [candidate, chance] : candidates) {
            if (!drawn.Contains(candidate)) race.emplace_back(-std::log(UniformOpen01(random)) / chance, candidate);
        }
        const size_t need = std::min(race.size(), static_cast<size_t>(count - made));
        std::partial_sort(race.begin(), race.begin() + static_cast<std::ptrdiff_t>(need), race.end());
        for (size_t i = 0; i < need; ++i) {
            if (progress.AbortRequested()) return made;
            drawn.Insert(race[i].second);
            take(race[i].second);
        }
        return made;
    }
    return made;
}
