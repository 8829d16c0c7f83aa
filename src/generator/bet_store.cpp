#include "generator/bet_store.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "data/baza.h"

namespace {

const std::string& BetTable() { return TableDefinition(TableId::Liczba).name; }

constexpr size_t kRowsPerInsert = 50;
// Deleting at least 1/kRebuildKeysBelow of the set rebuilds the key index instead of updating it.
constexpr size_t kRebuildKeysBelow = 4;

std::string InsertSql(size_t rows) {
    std::string sql = "INSERT INTO " + BetTable() + " (" + NumberFieldList() + ") VALUES ";
    for (size_t r = 0; r < rows; ++r)
        sql += r ? ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    return sql;
}

// Runs `sql`, which calls the function `name` with `arguments` values once per row of
// LiczbaT. The function is known to this connection only during the run (no statement stored
// in the file can name it). Walking the table inside one statement, with the row's values
// handed to the function directly, is about twice as fast as stepping a statement row by row
// through the C interface, whose every column call locks the connection.
void RunWithRowFunction(TBaza& baza, const char* name, int arguments, void* state,
                        void (*function)(sqlite3_context*, int, sqlite3_value**), const std::string& sql) {
    sqlite3* db = baza.Db().getHandle();
    if (sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DIRECTONLY, state, function, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw SQLite::Exception(db, sqlite3_errcode(db));
    const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    std::optional<SQLite::Exception> failure;
    if (status != SQLITE_OK) failure.emplace(db, status);
    sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (failure) throw *failure;
}

// Gathers the bets handed to it, one call per row.
struct BetCollector {
    std::vector<StoredBet>* bets;
    int fields;
    bool outOfMemory = false;
};

void CollectBet(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* collector = static_cast<BetCollector*>(sqlite3_user_data(context));
    try {
        StoredBet& bet = collector->bets->emplace_back();
        bet.key = sqlite3_value_int64(argv[0]);
        // A null field reads as 0, which is what an empty field means.
        for (int i = 0; i < collector->fields; ++i)
            bet.row.a[static_cast<size_t>(i)] = static_cast<int16_t>(sqlite3_value_int(argv[i + 1]));
        sqlite3_result_int(context, 0);
    } catch (const std::bad_alloc&) {
        collector->outOfMemory = true;
        sqlite3_result_error_nomem(context);
    }
}

// Tells, row by row, whether a row goes: its key is among `keys` (ascending). The rows come in
// the table's order, which is the keys' order, so a cursor follows them; a row out of that
// order is looked up.
struct DoomedRows {
    const std::vector<int64_t>* keys;
    size_t next = 0;
};

void IsDoomed(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* doomed = static_cast<DoomedRows*>(sqlite3_user_data(context));
    const std::vector<int64_t>& keys = *doomed->keys;
    const int64_t key = sqlite3_value_int64(argv[0]);
    if (doomed->next > 0 && keys[doomed->next - 1] >= key)
        doomed->next = static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
    while (doomed->next < keys.size() && keys[doomed->next] < key) ++doomed->next;
    sqlite3_result_int(context, doomed->next < keys.size() && keys[doomed->next] == key ? 1 : 0);
}

}  // namespace

std::vector<StoredBet> ReadStoredBets(TBaza& baza, int fields) {
    fields = std::clamp(fields, 1, kNumberFieldCount);
    std::string arguments = "rid";
    for (int i = 1; i <= fields; ++i) arguments += ", " + NumberFieldName(i);
    std::vector<StoredBet> bets;
    bets.reserve(static_cast<size_t>(baza.RowCount(TableId::Liczba)));
    BetCollector collector{&bets, fields};
    try {
        RunWithRowFunction(baza, "lotto_collect_bet", fields + 1, &collector, CollectBet,
                           "SELECT count(*) FROM " + BetTable() + " WHERE lotto_collect_bet(" + arguments + ")");
    } catch (const SQLite::Exception&) {
        if (collector.outOfMemory) throw std::bad_alloc();
        throw;
    }
    // The engine walks the table in its own order; should it ever take another path, sort.
    const auto byKey = [](const StoredBet& a, const StoredBet& b) { return a.key < b.key; };
    if (!std::is_sorted(bets.begin(), bets.end(), byKey)) std::sort(bets.begin(), bets.end(), byKey);
    return bets;
}

struct BetRowWriter::Statements {
    explicit Statements(TBaza& baza) : batch(baza.Db(), InsertSql(kRowsPerInsert)), single(baza.Db(), InsertSql(1)) {}
    SQLite::Statement batch;
    SQLite::Statement single;
};

BetRowWriter::BetRowWriter(TBaza& baza) : m_statements(std::make_unique<Statements>(baza)) {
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
        for (const int16_t v : m_pending[r].a) {
            if (v != 0)
                st.bind(parameter++, v);
            else
                st.bind(parameter++);
        }
    }
    const bool stored = st.tryExecuteStep() == SQLITE_DONE;
    st.tryReset();
    return stored;
}

void DeleteStoredBets(TBaza& baza, const std::vector<int64_t>& keys) {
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
    if (keys.size() * kRebuildKeysBelow >= static_cast<size_t>(baza.RowCount(TableId::Liczba)))
        suspended.emplace(baza, TableId::Liczba);
    // One walk over the table deletes them all: cheaper than looking up each key on its own.
    DoomedRows doomed{ascending};
    RunWithRowFunction(baza, "lotto_doomed_bet", 1, &doomed, IsDoomed,
                       "DELETE FROM " + BetTable() + " WHERE lotto_doomed_bet(rid)");
    if (suspended) suspended->Rebuild();
}
