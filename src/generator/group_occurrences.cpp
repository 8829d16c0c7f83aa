/*
 * Counts the rows, in table order, that hold a whole group of numbers (and, optionally, a given
 * bonus), and finds the smallest and largest run of rows between successive hits.
 * CountBetOccurrences reads the stored bets, widening the read to the bonus field when a bonus is
 * asked for, and passes them to CountOccurrences; GroupText formats the group for display.
 */
#include "generator/group_occurrences.h"

#include <algorithm>

#include "generator/bet_store.h"

Occurrences CountOccurrences(const std::vector<NumberRow>& rows, int fields, const std::vector<int>& group, int bonus) {
    Occurrences result;
    // Clamped so the search never reads past a row's number fields.
    fields = std::clamp(fields, 0, kNumberFieldCount);
    const auto n = static_cast<int64_t>(rows.size());
    result.examined = n;
    int64_t previous = -1;
    int64_t smallest = n + 1;
    int64_t largest = 0;
    for (int64_t t = 0; t < n; ++t) {
        const NumberRow& row = rows[static_cast<size_t>(t)];
        if (bonus != 0 && row.a[kBonusFieldIndex] != bonus) continue;
        const auto* first = row.a.data();
        // An empty group matches every row, so a search for a bonus number alone counts the rows
        // that carry that bonus.
        const bool all = std::all_of(group.begin(), group.end(),
                                     [&](int v) { return std::find(first, first + fields, v) != first + fields; });
        if (!all) continue;
        if (++result.hits > 1) {
            // The distance between row indices is used here, and 1 is subtracted at the end to
            // count the rows strictly between: hits at rows 2 and 5 give a distance of 3, so a gap
            // of 2.
            smallest = std::min(smallest, t - previous);
            largest = std::max(largest, t - previous);
        }
        previous = t;
    }
    if (result.hits > 1) {
        result.minGap = smallest - 1;
        result.maxGap = largest - 1;
    }
    return result;
}

Occurrences CountBetOccurrences(TBaza& baza, int marks, const std::vector<int>& group, int bonus) {
    std::vector<NumberRow> rows;
    for (const StoredBet& bet : ReadStoredBets(baza, bonus != 0 ? std::max(marks, kBonusField) : marks))
        rows.push_back(bet.row);
    return CountOccurrences(rows, marks, group, bonus);
}

std::string GroupText(const std::vector<int>& group) {
    std::string text;
    for (const int v : group) {
        if (!text.empty()) text += ",";
        text += std::to_string(v);
    }
    return text;
}
