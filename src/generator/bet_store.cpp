#include "generator/bet_store.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "data/baza.h"

namespace {

const std::string& BetTable() { return TableDefinition(TableId::Liczba).name; }

constexpr size_t kRowsPerInsert = 50;
// Deleting at least 1/kRebuildKeysBelow of the set rebuilds the key index instead of updating it.
constexpr size_t kRebuildKeysBelow = 4;

// INSERT of `rows` rows of the number fields A1..A<fields>.
std::string InsertSql(size_t rows, int fields) {
    std::string columns;
    std::string tuple = "(";
    for (int i = 1; i <= fields; ++i) {
        columns += (i > 1 ? ", " : "") + NumberFieldName(i);
        tuple += i > 1 ? ", ?" : "?";
    }
    tuple += ")";
    std::string sql = "INSERT INTO " + BetTable() + " (" + columns + ") VALUES ";
    for (size_t r = 0; r < rows; ++r) sql += (r > 0 ? ", " : "") + tuple;
    return sql;
}

}  // namespace

void ForEachStoredBet(TBaza& baza, int fields, const std::function<void(const StoredBet&)>& visit) {
    fields = std::clamp(fields, 1, kNumberFieldCount);
    std::string arguments = "rid";
    for (int i = 1; i <= fields; ++i) arguments += ", " + NumberFieldName(i);
    StoredBet bet;
    baza.RunWithRowFunction("SELECT count(*) FROM " + BetTable() + " WHERE lotto_row(" + arguments + ")",
                            [&](const int64_t* values, int) {
                                bet.key = values[0];
                                // A null field comes as 0, which is what an empty field means.
                                for (int i = 0; i < fields; ++i)
                                    bet.row.a[static_cast<size_t>(i)] = static_cast<int16_t>(values[i + 1]);
                                visit(bet);
                                return false;
                            });
}

std::vector<StoredBet> ReadStoredBets(TBaza& baza, int fields) {
    std::vector<StoredBet> bets;
    bets.reserve(static_cast<size_t>(baza.RowCount(TableId::Liczba)));
    ForEachStoredBet(baza, fields, [&](const StoredBet& bet) { bets.push_back(bet); });
    // The engine walks the table in its own order; should it ever take another path, sort.
    const auto byKey = [](const StoredBet& a, const StoredBet& b) { return a.key < b.key; };
    if (!std::is_sorted(bets.begin(), bets.end(), byKey)) std::sort(bets.begin(), bets.end(), byKey);
    return bets;
}

struct BetRowWriter::Statements {
    Statements(TBaza& baza, int fields)
        : db(baza.Db()), batch(db, InsertSql(kRowsPerInsert, fields)), single(db, InsertSql(1, fields)) {}
    SQLite::Database& db;
    SQLite::Statement batch;
    SQLite::Statement single;
};

BetRowWriter::BetRowWriter(TBaza& baza, int fields)
    : m_fields(std::clamp(fields, 1, kNumberFieldCount)), m_statements(std::make_unique<Statements>(baza, m_fields)) {
    m_pending.reserve(kRowsPerInsert);
}

BetRowWriter::~BetRowWriter() = default;

void BetRowWriter::Insert(const NumberRow& row) {
    m_pending.push_back(row);
    if (m_pending.size() == kRowsPerInsert) Flush();
}

void BetRowWriter::Flush() {
    if (m_pending.size() == kRowsPerInsert && Execute(0, kRowsPerInsert)) {
        m_stored += static_cast<int64_t>(kRowsPerInsert);
    } else {
        // One by one, so that only the rows the table refuses are lost.
        for (size_t r = 0; r < m_pending.size(); ++r) m_stored += Execute(r, 1) ? 1 : 0;
    }
    m_pending.clear();
}

bool BetRowWriter::Execute(size_t firstRow, size_t rows) {
    SQLite::Statement& st = rows == 1 ? m_statements->single : m_statements->batch;
    int parameter = 1;
    for (size_t r = firstRow; r < firstRow + rows; ++r) {
        for (int i = 0; i < m_fields; ++i) {
            const int16_t v = m_pending[r].a[static_cast<size_t>(i)];
            if (v != 0)
                st.bind(parameter++, v);
            else
                st.bind(parameter++);
        }
    }
    const int code = st.tryExecuteStep();
    st.tryReset();
    if (code == SQLITE_DONE) return true;
    if ((code & 0xff) == SQLITE_CONSTRAINT) return false;
    throw SQLite::Exception(m_statements->db.getHandle(), code);
}

void DeleteStoredBets(TBaza& baza, const std::vector<int64_t>& keys, int64_t setSize) {
    if (keys.empty()) return;
    std::vector<int64_t> sorted;
    const std::vector<int64_t>* ascending = &keys;
    if (!std::is_sorted(keys.begin(), keys.end())) {
        sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        ascending = &sorted;
    }
    // Removing a row also removes its entry from the bet key index, one random seek each. When a
    // large part of the set goes, building the index again over the rows that stay is cheaper.
    // Deleting rows cannot make two keys equal, so the rebuild cannot fail on a repeat.
    std::optional<TBaza::UniqueKeysSuspended> suspended;
    if (keys.size() * kRebuildKeysBelow >= static_cast<size_t>(setSize)) suspended.emplace(baza, TableId::Liczba);
    // One walk over the table deletes them all: cheaper than looking up each key on its own.
    // The rows come in the table's order, which is the keys' order, so a cursor follows them;
    // a row out of that order is looked up.
    size_t next = 0;
    baza.RunWithRowFunction("DELETE FROM " + BetTable() + " WHERE lotto_row(rid)", [&](const int64_t* values, int) {
        const int64_t key = values[0];
        if (next > 0 && (*ascending)[next - 1] >= key)
            next =
                static_cast<size_t>(std::lower_bound(ascending->begin(), ascending->end(), key) - ascending->begin());
        while (next < ascending->size() && (*ascending)[next] < key) ++next;
        return next < ascending->size() && (*ascending)[next] == key;
    });
    if (suspended) suspended->Rebuild();
}
