/*
 * Turns bets from the number dialog into rows of LiczbaT and adds, replaces, deletes, reads and
 * searches them through TBaza. RowOfBet is the conversion that both add and replace use. A
 * duplicate bet shows up as an empty result or false; any other database failure reaches the
 * caller as DbFailure.
 */
#include "generator/bet_editing.h"

#include <algorithm>

#include "data/baza.h"
#include "data/db_error.h"

// Main numbers beyond kNumberFieldCount are dropped; {12, 3, 7} with bonus 5 gives 3, 7, 12 in the
// first fields and 5 in the bonus field.
NumberRow RowOfBet(const BetNumbers& bet) {
    std::vector<int> main = bet.Main;
    std::sort(main.begin(), main.end());
    NumberRow row;
    for (size_t i = 0; i < main.size() && i < static_cast<size_t>(kNumberFieldCount); ++i)
        row.a[i] = static_cast<int16_t>(main[i]);
    if (bet.Bonus != 0) row.a[kBonusFieldIndex] = static_cast<int16_t>(bet.Bonus);
    return row;
}

std::optional<int64_t> AddBet(TBaza& baza, const BetNumbers& bet) {
    try {
        return baza.InsertNumbers(TableId::Liczba, RowOfBet(bet));
    } catch (const DbFailure& e) {
        // The bet's unique key: the table holds that bet already.
        if (RefusedRow(e.Error())) return std::nullopt;
        // Any other database failure goes to the caller.
        throw;
    }
}

bool ReplaceBet(TBaza& baza, const TEdition& edition, int64_t key, const BetNumbers& bet, bool setBonus) {
    const NumberRow numbers = RowOfBet(bet);
    std::vector<std::pair<int, int>> fields;
    // Every number field is sent, so fields after the new main numbers are emptied; in the bonus
    // edition the bonus field is skipped unless setBonus, keeping the stored bonus.
    for (int field = 1; field <= kNumberFieldCount; ++field) {
        const bool bonusField = edition.HasBonus() && field == kBonusField;
        if (bonusField && !setBonus) continue;
        fields.emplace_back(field, bonusField ? bet.Bonus : numbers.a[field - 1]);
    }
    return baza.UpdateNumbers(TableId::Liczba, key, fields);
}

void DeleteBet(TBaza& baza, int64_t key) { baza.DeleteRow(TableId::Liczba, key); }

std::optional<NumberRow> BetOfKey(TBaza& baza, int64_t key) { return baza.NumbersOfRow(TableId::Liczba, key); }

bool BetMatches(const NumberRow& row, const BetPattern& pattern, int marks) {
    // Marks above the field count search every field; zero or less searches none, so any main
    // number then fails.
    const int fields = std::clamp(marks, 0, kNumberFieldCount);
    for (const int p : pattern.Main) {
        if (std::find(row.a.begin(), row.a.begin() + fields, p) == row.a.begin() + fields) return false;
    }
    // An empty pattern matches every row.
    return pattern.Bonus == 0 || row.a[kBonusFieldIndex] == pattern.Bonus;
}

BetSearchResult FindBet(TBaza& baza, const BetPattern& pattern, int marks, int64_t afterKey) {
    BetSearchResult result;
    // LastKey stays -1 when the table is empty.
    if (const auto last = baza.LastRowKey(TableId::Liczba)) result.LastKey = *last;
    baza.ForEachNumbersAfter(TableId::Liczba, afterKey, [&](int64_t key, const NumberRow& row) {
        // True goes on to the next row; false ends the scan at the first match.
        if (!BetMatches(row, pattern, marks)) return true;
        result.Found = key;
        return false;
    });
    return result;
}
