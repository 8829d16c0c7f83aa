/*
 * Turns a list of history draws into the bars of one chart without touching the database.
 * BuildChartData first narrows the draws for PerBonus, then switches on Kind to fill the axis
 * titles and bars. Frequencies handles both single numbers and groups and adds the expected line.
 * The other kinds reduce each draw to one value and pass the values to Histogram, or give one
 * value per number to NumberBars.
 */
#include "stats/chart_data.h"

#include <algorithm>
#include <map>

#include "app/combinatorics.h"
#include "stats/draw_statistics.h"
#include "stats/group_frequency.h"

namespace {

// An empty `wanted` holds for any draw, so with no FixedRun every draw counts.
bool HoldsAll(const std::vector<int>& numbers, const std::vector<int>& wanted) {
    for (int n : wanted) {
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) return false;
    }
    return true;
}

bool Contains(const std::vector<int>& numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// Bars "1".."count" from per-number values (index 1..count).
void NumberBars(ChartData& chart, const std::vector<double>& values) {
    // Index 0 is skipped, so a vector of size count + 1 gives exactly count bars.
    for (size_t n = 1; n < values.size(); ++n) chart.bars.push_back({std::to_string(n), values[n]});
}

// Bars of how many draws had each value, from the smallest value met to the largest.
void Histogram(ChartData& chart, const std::vector<int>& values) {
    // Without this, begin() and rbegin() of an empty map would be dereferenced.
    if (values.empty()) return;
    std::map<int, int64_t> counts;
    for (int v : values) ++counts[v];
    // Gaps get zero bars so the axis runs without holes: values {2, 2, 5} give bars 2:2, 3:0, 4:0,
    // 5:1.
    for (int v = counts.begin()->first; v <= counts.rbegin()->first; ++v) {
        const auto it = counts.find(v);
        chart.bars.push_back({std::to_string(v), it == counts.end() ? 0.0 : static_cast<double>(it->second)});
    }
}

void Frequencies(ChartData& chart, const std::vector<HistoryDraw>& draws, const ChartRequest& r,
                 BonusComponent component) {
    chart.axisY = "Ilość wystąpień";
    // BonusAsNumber mixes both pools, so the bars reach the larger of the two.
    const int largest = component == BonusComponent::BonusOnly       ? r.BonusPoolSize
                        : component == BonusComponent::BonusAsNumber ? std::max(r.PoolSize, r.BonusPoolSize)
                                                                     : r.PoolSize;
    int candidates = 0;
    // These are the numbers that can appear besides the fixed run. With PoolSize 49 and FixedRun
    // {7} this is 48, which is the divisor of the expected line.
    for (int n = 1; n <= largest; ++n) candidates += !Contains(r.FixedRun, n);
    if (r.Level == 1) {
        chart.axisX = component == BonusComponent::BonusOnly ? "Numerek" : "Liczba";
        std::vector<double> counts(static_cast<size_t>(largest) + 1, 0.0);
        double total = 0;
        for (const HistoryDraw& d : draws) {
            // A draw counts only when it holds the whole fixed run. For BonusOnly the run is
            // tested against the main numbers, because the bonus is the value being counted.
            if (!HoldsAll(DrawNumbers(d, r.DrawSize,
                                      component == BonusComponent::BonusOnly ? BonusComponent::MainOnly : component),
                          r.FixedRun)) {
                continue;
            }
            const std::vector<int> numbers = component == BonusComponent::BonusOnly
                                                 ? LookedAt(d, r.DrawSize, component)
                                                 : DrawNumbers(d, r.DrawSize, component);
            for (int n : numbers) {
                // Fixed numbers are left out of both the bars and the total, and values past
                // `largest` are dropped so they cannot index past `counts`.
                if (n > largest || Contains(r.FixedRun, n)) continue;
                counts[static_cast<size_t>(n)] += 1;
                total += 1;
            }
        }
        NumberBars(chart, counts);
        // The expected line is the mean count per free number: 600 counted numbers over 48
        // candidates give 12.5.
        if (candidates > 0) chart.expected = total / candidates;
        return;
    }
    chart.axisX = "Kombinacja";
    // Groups of bonus numbers get no bars, only the axis title.
    if (component == BonusComponent::BonusOnly) return;
    FrequencyRequest request{r.Level, r.DrawSize, r.FixedRun, component, 0, r.BonusPoolSize};
    std::vector<GroupCount> groups = CountGroups(draws, request);
    // The stable sort keeps CountGroups' own order among equal counts, so cutting to MostGroups
    // gives the same groups every time.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const GroupCount& a, const GroupCount& b) { return a.count > b.count; });
    if (groups.size() > r.MostGroups) groups.resize(r.MostGroups);
    for (const GroupCount& g : groups) {
        std::string label;
        // The label joins the first Level numbers of the group with '-', e.g. "3-17-42" for Level
        // 3.
        for (int i = 0; i < r.Level; ++i) {
            if (i > 0) label += '-';
            label += std::to_string(g.numbers.a[static_cast<size_t>(i)]);
        }
        chart.bars.push_back({label, static_cast<double>(g.count)});
    }
    // Expected draws per group: the groups the counted draws offer, spread over every possible group.
    double offered = 0;
    // Each counted draw offers C(free, Level) groups of its non-fixed numbers. A six-number draw
    // holding a one-number fixed run offers C(5, 2) = 10 pairs.
    for (const HistoryDraw& d : draws) {
        const std::vector<int> numbers = DrawNumbers(d, r.DrawSize, component);
        if (!HoldsAll(numbers, r.FixedRun)) continue;
        int free = 0;
        for (int n : numbers) free += !Contains(r.FixedRun, n);
        offered += static_cast<double>(Binomial(free, r.Level));
    }
    // Dividing by C(candidates, Level) spreads those offers over every group that could occur.
    // When possible is 0 there is no expected line.
    const double possible = static_cast<double>(Binomial(candidates, r.Level));
    if (possible > 0) chart.expected = offered / possible;
}

}  // namespace

// `draws` is a copy, so PerBonus can narrow it to the draws with that bonus, after which only main
// numbers are looked at. A BonusValue of 0 keeps every draw.
ChartData BuildChartData(const std::vector<HistoryDraw>& all, const ChartRequest& r) {
    ChartData chart;
    BonusComponent component = r.Component;
    std::vector<HistoryDraw> draws = all;
    if (component == BonusComponent::PerBonus) {
        component = BonusComponent::MainOnly;
        if (r.BonusValue > 0) draws = DrawsWithBonus(all, r.BonusValue);
    }
    switch (r.Kind) {
        case 1:
            Frequencies(chart, draws, r, component);
            break;
        case 2: {
            chart.axisX = "Liczb parzystych w losowaniu";
            chart.axisY = "Ilość losowań";
            if (component == BonusComponent::BonusOnly) break;
            std::vector<int> evens;
            for (const HistoryDraw& d : draws) {
                int even = 0;
                // Each draw yields one value, its count of even numbers. BonusOnly leaves the
                // chart without bars.
                for (int n : LookedAt(d, r.DrawSize, component)) even += n % 2 == 0;
                evens.push_back(even);
            }
            Histogram(chart, evens);
            break;
        }
        case 3: {
            const bool bonus = component == BonusComponent::BonusOnly;
            chart.axisX = bonus ? "Numerek" : "Liczba";
            chart.axisY = "Losowań od ostatniego wystąpienia";
            const int largest = bonus ? r.BonusPoolSize : r.PoolSize;
            // Never drawn: as many draws as the history holds.
            std::vector<double> since(static_cast<size_t>(largest) + 1, static_cast<double>(draws.size()));
            // The walk goes oldest first, so each later occurrence overwrites the value. A number
            // in the newest draw ends at 0.
            for (size_t i = 0; i < draws.size(); ++i) {
                const std::vector<int> numbers =
                    bonus ? LookedAt(draws[i], r.DrawSize, component) : MainNumbers(draws[i], r.DrawSize);
                for (int n : numbers) {
                    if (n <= largest) since[static_cast<size_t>(n)] = static_cast<double>(draws.size() - 1 - i);
                }
            }
            NumberBars(chart, since);
            break;
        }
        case 4: {
            chart.axisX = "Przedział (największa - najmniejsza)";
            chart.axisY = "Ilość losowań";
            std::vector<int> ranges;
            for (const HistoryDraw& d : draws) {
                const std::vector<int> numbers = LookedAt(d, r.DrawSize, component);
                // A draw with nothing looked at is skipped rather than counted as range 0.
                if (numbers.empty()) continue;
                const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
                ranges.push_back(*high - *low);
            }
            Histogram(chart, ranges);
            break;
        }
        case 5: {
            chart.axisX = "Powtórzonych liczb";
            chart.axisY = "Ilość losowań";
            const HistoryDraw* chosen = nullptr;
            // The chosen draw is searched in `all`, not in the narrowed list, so a PerBonus filter
            // does not hide it. When several draws match, the last one wins.
            for (const HistoryDraw& d : all) {
                if (r.RepeatsAgainstKey != 0 && d.key == r.RepeatsAgainstKey) chosen = &d;
            }
            std::vector<int> repeats;
            for (size_t i = 0; i < draws.size(); ++i) {
                // With a chosen key, every draw is compared to that draw, and the chosen draw
                // itself is skipped. A key that is not found gives no bars. With key 0, each draw
                // is compared to the one before it, so the first draw gives no value.
                const HistoryDraw* other = r.RepeatsAgainstKey != 0 ? chosen : (i > 0 ? &draws[i - 1] : nullptr);
                if (!other || draws[i].key == r.RepeatsAgainstKey) continue;
                repeats.push_back(RepeatCount(draws[i], *other, r.DrawSize, component));
            }
            Histogram(chart, repeats);
            break;
        }
        case 6: {
            chart.axisX = "Końcówka";
            chart.axisY = "Ilość liczb";
            std::vector<double> totals(10, 0.0);
            for (const HistoryDraw& d : draws) {
                // Every looked-at number is counted by its last digit, and all ten digits get a
                // bar even at zero.
                for (int n : LookedAt(d, r.DrawSize, component)) totals[static_cast<size_t>(n % 10)] += 1;
            }
            for (int digit = 0; digit < 10; ++digit)
                chart.bars.push_back({std::to_string(digit), totals[static_cast<size_t>(digit)]});
            break;
        }
        // An unknown Kind returns a chart with no titles and no bars.
        default:
            break;
    }
    return chart;
}
