/*
 * Counts how often groups of a chosen size of numbers were drawn together in the history and
 * writes the groups drawn at least twice to WynikT. CountCombinations checks the request, reads
 * the draws and splits them into passes by bonus value. For each pass, CountGroups enumerates
 * every group of each draw once and keeps the counts in the order groups are first met. The writer
 * then lists each group at the draw where it first appeared, so progress and abort advance per
 * draw. The bonus-only statistic goes to CountBonusNumbers instead, which tallies draws per bonus
 * value.
 */
#include "stats/group_frequency.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "app/combinatorics.h"

namespace {

// Precondition: sortedNumbers is ascending, as DrawNumbers and SortedUnique return it, because
// each wanted number is found by binary search. An empty `wanted` lets every draw through.
bool HoldsAll(const std::vector<int>& sortedNumbers, const std::vector<int>& wanted) {
    for (int n : wanted) {
        if (!std::binary_search(sortedNumbers.begin(), sortedNumbers.end(), n)) return false;
    }
    return true;
}

// Seven bits per number: groups of up to nine numbers below 128 fit one key.
uint64_t GroupKey(const int* numbers, int size) {
    uint64_t key = 0;
    for (int i = 0; i < size; ++i) key = (key << 7) | static_cast<uint64_t>(numbers[i]);
    return key;
}

// Sorting and dropping repeats makes FixedRun fit the binary searches in HoldsAll and CountGroups;
// {7, 3, 7} becomes {3, 7}.
std::vector<int> SortedUnique(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// "tylko dla numerka": the number of draws of each bonus value.
StatisticsResult CountBonusNumbers(TBaza& baza, const std::vector<HistoryDraw>& draws, const FrequencyRequest& request,
                                   ProgressSink& progress) {
    StatisticsResult result;
    result.draws = static_cast<int64_t>(draws.size());
    const std::vector<int> fixed = SortedUnique(request.FixedRun);
    // Index 0 stays unused so that a bonus value indexes its own count. Bonuses of 0 or above
    // BonusPoolSize are skipped below, and the fixed run is tested against the main numbers only.
    std::vector<int64_t> counts(static_cast<size_t>(request.BonusPoolSize) + 1, 0);
    progress.Start(result.draws);
    ResultsTable::Replace(baza, [&](ResultsTable::Inserter& writer) {
        for (size_t d = 0; d < draws.size(); ++d) {
            if (progress.AbortRequested()) {
                result.aborted = true;
                break;
            }
            const int bonus = BonusOf(draws[d]);
            if (bonus >= 1 && bonus <= request.BonusPoolSize &&
                HoldsAll(DrawNumbers(draws[d], request.DrawSize, BonusComponent::MainOnly), fixed)) {
                ++counts[static_cast<size_t>(bonus)];
            }
            progress.StepDone(static_cast<int64_t>(d) + 1);
        }
        // Rows are written only after the walk, in ascending bonus value, with values never met
        // left out. An abort therefore still writes the counts of the draws walked so far.
        int64_t kolejny = 0;
        for (int v = 1; v <= request.BonusPoolSize; ++v) {
            if (counts[static_cast<size_t>(v)] == 0) continue;
            ResultRow row;
            row.kolejny = ++kolejny;
            row.numbers.a[5] = static_cast<int16_t>(v);
            row.powtorzenie = counts[static_cast<size_t>(v)];
            if (!writer.Insert(row)) {
                // Returning false ends the transaction with nothing kept. The failure is placed at
                // the last draw, since every draw was already walked.
                result.failure = StatisticsWriteFailure(writer, result.draws - 1);
                return false;
            }
        }
        result.rows = writer.Written();
        return true;
    });
    return result;
}

}  // namespace

std::vector<GroupCount> CountGroups(const std::vector<HistoryDraw>& draws, const FrequencyRequest& request) {
    const int level = request.Level;
    const std::vector<int> fixed = SortedUnique(request.FixedRun);
    struct Entry {
        std::array<int16_t, 12> numbers{};
        int64_t count = 0;
        int64_t firstDraw = 0;
    };
    std::vector<Entry> entries;
    // Where a group's entry is: a table indexed by the group's rank among all groups of `level`
    // numbers up to the largest number drawn, when that table is small enough, else a hash.
    int largest = 0;
    for (const HistoryDraw& d : draws) {
        for (int n : DrawNumbers(d, request.DrawSize, request.Component)) largest = std::max(largest, n);
    }
    constexpr uint64_t kMostRanks = uint64_t{1} << 22;
    // The number of ascending groups of `level` numbers taken from 0..largest. With largest 49,
    // level 4 gives C(50,4) = 230,300 slots, so the table is used. Level 6 gives 15,890,700, which
    // is above 2^22, so the hash is used.
    const uint64_t ranks = level >= 1 ? Binomial(largest + 1, level) : 0;
    const bool ranked = ranks > 0 && ranks <= kMostRanks;
    std::vector<uint32_t> slots(ranked ? ranks : 0, UINT32_MAX);
    std::vector<uint64_t> binomial;  // binomial[n * level + i] = C(n, i + 1)
    if (ranked) {
        binomial.resize(static_cast<size_t>(largest + 1) * static_cast<size_t>(level));
        for (int n = 0; n <= largest; ++n) {
            for (int i = 0; i < level; ++i) binomial[static_cast<size_t>(n * level + i)] = Binomial(n, i + 1);
        }
    }
    std::unordered_map<uint64_t, uint32_t> index;
    if (!ranked) index.reserve(draws.size() * 4);
    std::vector<int> free;
    std::vector<int> pick(static_cast<size_t>(std::max(level, 0)));
    int group[kNumberFieldCount];
    for (size_t d = 0; d < draws.size(); ++d) {
        const std::vector<int> numbers = DrawNumbers(draws[d], request.DrawSize, request.Component);
        // Draws without the whole fixed run are skipped, and fixed numbers are removed from the
        // rest, so they never enter a group.
        if (!HoldsAll(numbers, fixed)) continue;
        free.clear();
        for (int n : numbers) {
            if (!std::binary_search(fixed.begin(), fixed.end(), n)) free.push_back(n);
        }
        const int size = static_cast<int>(free.size());
        // The bound by kNumberFieldCount keeps `group` inside its array. A draw with fewer free
        // numbers than `level` adds nothing.
        if (level < 1 || level > size || level > kNumberFieldCount) continue;
        // Every group of `level` of the free numbers, positions in ascending lexicographic order.
        for (int i = 0; i < level; ++i) pick[static_cast<size_t>(i)] = i;
        while (true) {
            for (int i = 0; i < level; ++i) group[i] = free[static_cast<size_t>(pick[static_cast<size_t>(i)])];
            uint32_t* slot = nullptr;
            bool inserted = false;
            if (ranked) {
                // Rank of an ascending group in the combinatorial number system.
                uint64_t rank = 0;
                // Example with level 2: the group {3, 5} gets C(3,1) + C(5,2) = 3 + 10 = 13.
                // Distinct ascending groups get distinct ranks below C(largest+1, level).
                // UINT32_MAX below marks a rank not yet met.
                for (int i = 0; i < level; ++i) rank += binomial[static_cast<size_t>(group[i] * level + i)];
                slot = &slots[rank];
                inserted = *slot == UINT32_MAX;
                if (inserted) *slot = static_cast<uint32_t>(entries.size());
            } else {
                auto [it, added] = index.try_emplace(GroupKey(group, level), static_cast<uint32_t>(entries.size()));
                slot = &it->second;
                inserted = added;
            }
            if (inserted) {
                Entry e;
                for (int i = 0; i < level; ++i) e.numbers[static_cast<size_t>(i)] = static_cast<int16_t>(group[i]);
                e.count = 1;
                e.firstDraw = static_cast<int64_t>(d);
                entries.push_back(e);
            } else {
                ++entries[*slot].count;
            }
            // Next combination: find the rightmost position not yet at its highest value,
            // size-level+i, raise it and reset the positions after it. With 4 free numbers and
            // level 2 the order is 01, 02, 03, 12, 13, 23; when no position can rise, the loop
            // ends.
            int i = level - 1;
            while (i >= 0 && pick[static_cast<size_t>(i)] == size - level + i) --i;
            if (i < 0) break;
            ++pick[static_cast<size_t>(i)];
            for (int j = i + 1; j < level; ++j) pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
        }
    }
    std::vector<GroupCount> out;
    for (const Entry& e : entries) {
        // Groups met in a single draw are dropped. The kept ones stay in first-met order, which
        // the cursor in CountCombinations relies on.
        if (e.count < 2) continue;
        GroupCount g;
        g.numbers.a = e.numbers;
        g.count = e.count;
        g.firstDraw = e.firstDraw;
        out.push_back(g);
    }
    return out;
}

StatisticsResult CountCombinations(TBaza& baza, const TableView& history, const FrequencyRequest& request,
                                   ProgressSink& progress) {
    StatisticsResult result;
    // These checks return before ResultsTable::Replace is reached, so an error leaves WynikT as it
    // was.
    if (request.Component == BonusComponent::BonusOnly && request.Level != 1) {
        result.error = StatisticsError::NotComputed;
        return result;
    }
    // With BonusAsNumber a draw holds DrawSize + 1 numbers, so level 7 on 6-number draws passes
    // only then.
    const int len = request.DrawSize + (request.Component == BonusComponent::BonusAsNumber ? 1 : 0);
    if (len < request.Level) {
        result.error = StatisticsError::TooFewNumbers;
        return result;
    }
    const std::vector<HistoryDraw> draws = ReadHistoryDraws(baza, history);
    if (draws.empty()) {
        result.error = StatisticsError::NoHistory;
        return result;
    }
    if (request.Component == BonusComponent::BonusOnly) return CountBonusNumbers(baza, draws, request, progress);

    // One pass per bonus value with PerBonus (each value's draws in their order), else one pass.
    const std::vector<DrawPass> parts = DrawPasses(draws, request.Component, request.BonusValue, request.BonusPoolSize);
    // Progress counts the draws of every pass. With PerBonus and value 0, a draw whose bonus is 0
    // or above BonusPoolSize belongs to no pass and is not counted.
    for (const auto& part : parts) result.draws += static_cast<int64_t>(part.draws.size());

    progress.Start(result.draws);
    ResultsTable::Replace(baza, [&](ResultsTable::Inserter& writer) {
        int64_t kolejny = 0;
        int64_t done = 0;
        for (size_t p = 0; p < parts.size() && !result.aborted; ++p) {
            const std::vector<HistoryDraw>& part = parts[p].draws;
            if (part.empty()) continue;
            FrequencyRequest partRequest = request;
            // CountGroups gets MainOnly, so a PerBonus pass groups the main numbers and the pass's
            // bonus value goes into A6 of each row.
            if (partRequest.Component == BonusComponent::PerBonus) partRequest.Component = BonusComponent::MainOnly;
            const std::vector<GroupCount> groups = CountGroups(part, partRequest);
            size_t g = 0;
            for (size_t d = 0; d < part.size(); ++d) {
                if (progress.AbortRequested()) {
                    result.aborted = true;
                    break;
                }
                // `groups` is ordered by firstDraw, so one cursor writes, at draw d, exactly the
                // groups first met there. An abort at d keeps the rows of the earlier draws. The
                // whole pass is counted before this walk, so an abort is only noticed here.
                for (; g < groups.size() && groups[g].firstDraw == static_cast<int64_t>(d); ++g) {
                    ResultRow row;
                    row.kolejny = ++kolejny;
                    row.numbers = groups[g].numbers;
                    // kolejny runs on across passes. A6 is overwritten only in PerBonus passes,
                    // whose bonusValue is never 0.
                    if (parts[p].bonusValue != 0) row.numbers.a[5] = static_cast<int16_t>(parts[p].bonusValue);
                    row.powtorzenie = groups[g].count;
                    if (!writer.Insert(row)) {
                        result.failure = StatisticsWriteFailure(writer, static_cast<int64_t>(d));
                        return false;
                    }
                }
                progress.StepDone(++done);
            }
        }
        result.rows = writer.Written();
        return true;
    });
    return result;
}
