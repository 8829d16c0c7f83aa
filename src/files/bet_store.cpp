/*
 * Replaces the bets of LiczbaT inside one SQLite transaction. ReplaceBets empties the table and
 * inserts the bets through prepared multi-row INSERT statements, which InsertSql builds and
 * InsertRows binds. It then rebuilds the table's unique keys and commits. DropRepeatedBets is
 * meant to run first, shrinking the vector in place to the first bet of each key. When an
 * exception leaves ReplaceBets before the commit, the Transaction object rolls the work back.
 */
#include "files/bet_store.h"

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "app/progress.h"
#include "data/baza.h"
#include "data/bet_key.h"
#include "data/bet_key_set.h"

namespace {

// Rows per INSERT statement: one statement for many rows is much cheaper for the engine.
constexpr size_t kRowsPerInsert = 64;

// The number of leading fields that hold a number in some bet: the fields after them stay
// empty in every row, so the statements leave them out (half the binding for bets of six).
int UsedFields(const std::vector<NumberRow>& bets) {
    // Starting at 1 keeps at least one column in every statement, so an empty vector yields 1. The
    // inner loop only looks above the current count, so rows filled to fields 6 and 4 give 6.
    int used = 1;
    for (const NumberRow& row : bets) {
        for (int i = kNumberFieldCount; i > used; --i) {
            if (row.a[static_cast<size_t>(i - 1)] != 0) {
                used = i;
                break;
            }
        }
    }
    return used;
}

// For rows 2 and fields 3 this yields INSERT OR IGNORE INTO the table (its three number fields)
// VALUES (?, ?, ?), (?, ?, ?). OR IGNORE makes SQLite skip a row that breaks a constraint instead
// of failing the statement.
std::string InsertSql(size_t rows, int fields) {
    std::string tuple = "(";
    std::string columns;
    for (int i = 0; i < fields; ++i) {
        tuple += i > 0 ? ", ?" : "?";
        columns += (i > 0 ? ", " : "") + NumberFieldName(i + 1);
    }
    tuple += ")";
    std::string sql = "INSERT OR IGNORE INTO " + TableDefinition(TableId::Liczba).name + " (" + columns + ") VALUES ";
    for (size_t r = 0; r < rows; ++r) sql += (r > 0 ? ", " : "") + tuple;
    return sql;
}

using StatementPtr = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

StatementPtr Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    if (rc != SQLITE_OK) throw SQLite::Exception(db, rc);
    return StatementPtr(raw, &sqlite3_finalize);
}

// Binds the first `fields` fields of `count` rows from `first` and runs the statement; returns
// the rows stored.
int64_t InsertRows(sqlite3* db, sqlite3_stmt* st, const NumberRow* first, size_t count, int fields) {
    // Parameters run on across rows, so field i of row r binds to r * fields + i + 1, and a zero
    // field is stored as NULL.
    int param = 1;
    for (size_t r = 0; r < count; ++r) {
        for (int i = 0; i < fields; ++i, ++param) {
            const int v = first[r].a[i];
            if (v != 0)
                sqlite3_bind_int(st, param, v);
            else
                sqlite3_bind_null(st, param);
        }
    }
    const int rc = sqlite3_step(st);
    // The reset comes before the check so the statement can be bound and stepped again for the
    // next batch. sqlite3_changes then counts only the rows actually inserted.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) throw SQLite::Exception(db, rc);
    return sqlite3_changes(db);
}

}  // namespace

void DropRepeatedBets(std::vector<NumberRow>& bets) {
    BetKeySet seen(static_cast<int64_t>(bets.size()));
    size_t kept = 0;
    for (size_t i = 0; i < bets.size(); ++i) {
        if (seen.Insert(BetKey(bets[i]))) bets[kept++] = bets[i];
    }
    bets.resize(kept);
}

int64_t ReplaceBets(TBaza& baza, const std::vector<NumberRow>& bets, ProgressSink* progress) {
    if (progress) progress->Start(static_cast<int64_t>(bets.size()));
    sqlite3* db = baza.Db().getHandle();
    SQLite::Transaction transaction(baza.Db());
    TBaza::UniqueKeysSuspended keys(baza, TableId::Liczba);
    baza.Empty(TableId::Liczba);
    const int fields = UsedFields(bets);
    int64_t stored = 0;
    size_t done = 0;
    // For example, 150 bets go as two 64-row statements (progress 64, then 128) and 22 single-row
    // ones (progress 150). Below 64 bets no batch statement is prepared. An empty vector prepares
    // none at all, leaves the table empty and returns 0.
    if (bets.size() >= kRowsPerInsert) {
        const StatementPtr batch = Prepare(db, InsertSql(kRowsPerInsert, fields));
        for (; done + kRowsPerInsert <= bets.size(); done += kRowsPerInsert) {
            stored += InsertRows(db, batch.get(), bets.data() + done, kRowsPerInsert, fields);
            if (progress) progress->StepDone(static_cast<int64_t>(done + kRowsPerInsert));
        }
    }
    if (done < bets.size()) {
        const StatementPtr single = Prepare(db, InsertSql(1, fields));
        for (; done < bets.size(); ++done) stored += InsertRows(db, single.get(), bets.data() + done, 1, fields);
        if (progress) progress->StepDone(static_cast<int64_t>(done));
    }
    keys.Rebuild();
    transaction.commit();
    return stored;
}
