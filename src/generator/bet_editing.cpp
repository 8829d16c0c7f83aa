#include "generator/bet_editing.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "data/baza.h"

namespace {

const std::string& BetTable() { return TableDefinition(TableId::Liczba).name; }

}  // namespace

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
        baza.InsertNumbers(TableId::Liczba, RowOfBet(bet));
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
    return baza.Db().getLastInsertRowid();
}

bool ReplaceBet(TBaza& baza, const TEdition& edition, int64_t key, const BetNumbers& bet, bool setBonus) {
    const NumberRow numbers = RowOfBet(bet);
    std::string sql = "UPDATE " + BetTable() + " SET ";
    bool first = true;
    for (int field = 1; field <= kNumberFieldCount; ++field) {
        const bool bonusField = edition.HasBonus() && field == kBonusField;
        if (bonusField && !setBonus) continue;
        sql += (first ? "" : ", ") + NumberFieldName(field) + " = ?";
        first = false;
    }
    sql += " WHERE rid = ?";
    try {
        SQLite::Statement st(baza.Db(), sql);
        int param = 1;
        for (int field = 1; field <= kNumberFieldCount; ++field) {
            const bool bonusField = edition.HasBonus() && field == kBonusField;
            if (bonusField && !setBonus) continue;
            const int value = bonusField ? bet.Bonus : numbers.a[field - 1];
            if (value != 0)
                st.bind(param++, value);
            else
                st.bind(param++);
        }
        st.bind(param, key);
        return st.exec() == 1;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

void DeleteBet(TBaza& baza, int64_t key) {
    SQLite::Statement st(baza.Db(), "DELETE FROM " + BetTable() + " WHERE rid = ?");
    st.bind(1, key);
    st.exec();
}

std::optional<NumberRow> BetOfKey(TBaza& baza, int64_t key) {
    SQLite::Statement st(baza.Db(), "SELECT " + NumberFieldList() + " FROM " + BetTable() + " WHERE rid = ?");
    st.bind(1, key);
    if (!st.executeStep()) return std::nullopt;
    return ReadNumbers(st, 0);
}

bool BetMatches(const NumberRow& row, const BetPattern& pattern, int marks) {
    const int fields = std::clamp(marks, 0, kNumberFieldCount);
    for (const int p : pattern.Main) {
        if (std::find(row.a.begin(), row.a.begin() + fields, p) == row.a.begin() + fields) return false;
    }
    return pattern.Bonus == 0 || row.a[kBonusFieldIndex] == pattern.Bonus;
}

BetSearchResult FindBet(TBaza& baza, const BetPattern& pattern, int marks, int64_t afterKey) {
    BetSearchResult result;
    SQLite::Statement last(baza.Db(), "SELECT MAX(rid) FROM " + BetTable());
    if (last.executeStep() && !last.getColumn(0).isNull()) result.LastKey = last.getColumn(0).getInt64();
    SQLite::Statement st(baza.Db(),
                         "SELECT rid, " + NumberFieldList() + " FROM " + BetTable() + " WHERE rid > ? ORDER BY rid");
    st.bind(1, afterKey);
    while (st.executeStep()) {
        if (BetMatches(ReadNumbers(st, 1), pattern, marks)) {
            result.Found = st.getColumn(0).getInt64();
            break;
        }
    }
    return result;
}
