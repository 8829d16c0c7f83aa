/*
 * Writes the simulation tables. AppendDraws fills the comparison draws. StartRun and FinishRun
 * bracket a run: StartRun empties the hit tables, clears the money and drops WynTrafT's indexes,
 * and FinishRun recreates those indexes. MoneyWriter and HitWriter hold statements prepared once
 * through the raw sqlite3 API for writing row by row, and they report failure through return
 * values. Their constructors, StartRun, FinishRun and AppendDraws run their engine work inside
 * ReportingFailure. StatementDeleter finalizes each prepared statement when its writer goes.
 */
#include "data/simulation_store.h"

#include <sqlite3.h>

#include "baza_sql.h"  // internal to the data layer

namespace {

// Columns of a listed bet: Kolejny, Wynik, A1..A12, Powtorzenie, Opis.
constexpr int kHitColumns = 2 + kNumberFieldCount + 2;

std::string Table(TableId id) { return TableDefinition(id).name; }

std::string HitInsertSql(size_t rows) {
    std::string sql = "INSERT INTO " + Table(TableId::WynTraf) + " (Kolejny, Wynik, " + NumberFieldList() +
                      ", Powtorzenie, Opis) VALUES ";
    std::string tuple = "(";
    // One placeholder per column, 16 in all: "(?, ?, ..., ?)".
    for (int c = 0; c < kHitColumns; ++c) tuple += c ? ", ?" : "?";
    tuple += ")";
    // Joining the tuples with commas makes a multi-row INSERT; with kBatchRows at 64, the batch
    // statement has 64 × 16 = 1024 parameters.
    for (size_t r = 0; r < rows; ++r) sql += (r ? ", " : "") + tuple;
    return sql;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using RawStatement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A plain statement: a run binds and steps hundreds of thousands of rows through it.
RawStatement Prepare(SQLite::Database& db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.getHandle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    // Taking ownership before the check means any statement the prepare returned is finalized even
    // when the function throws.
    RawStatement st(raw);
    if (rc != SQLITE_OK) throw SQLite::Exception(db.getHandle(), rc);
    return st;
}

}  // namespace

void SimulationStore::AppendDraws(TBaza& baza, const std::vector<NumberRow>& draws) {
    ReportingFailure(baza, [&] {
        // Kolejny continues from the row count: with 10 rows already stored, the first appended
        // draw gets 11.
        int64_t sequence = baza.Db().execAndGet("SELECT COUNT(*) FROM " + Table(TableId::WynPor)).getInt64();
        SQLite::Statement st(baza.Db(), "INSERT INTO " + Table(TableId::WynPor) + " (Kolejny, " + NumberFieldList() +
                                            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const NumberRow& draw : draws) {
            st.bind(1, ++sequence);
            BindNumbers(st, 2, draw);
            st.exec();
            st.reset();
        }
    });
}

void SimulationStore::EmptyHitTables(TBaza& baza) {
    baza.Empty(TableId::Traf);
    baza.Empty(TableId::WynTraf);
}

void SimulationStore::StartRun(TBaza& baza) {
    EmptyHitTables(baza);
    ReportingFailure(baza, [&] {
        // Money of an earlier run must not stay beside this one's on the draws an abort leaves.
        baza.Db().exec("UPDATE " + Table(TableId::WynPor) + " SET Saldo = NULL, Wygrana = NULL");
        for (const auto& name : IndexNames(TableDefinition(TableId::WynTraf)))
            baza.Db().exec("DROP INDEX IF EXISTS " + name);
    });
}

void SimulationStore::FinishRun(TBaza& baza) {
    ReportingFailure(baza, [&] {
        for (const auto& sql : CreateStatements(TableDefinition(TableId::WynTraf))) baza.Db().exec(sql);
    });
}

struct SimulationStore::MoneyWriter::Statement {
    RawStatement update;
};

SimulationStore::MoneyWriter::MoneyWriter(TBaza& baza) : m_baza(baza) {
    m_statement = ReportingFailure(baza, [&] {
        return std::make_unique<Statement>(Statement{
            Prepare(baza.Db(), "UPDATE " + Table(TableId::WynPor) + " SET Saldo = ?, Wygrana = ? WHERE rid = ?")});
    });
}

SimulationStore::MoneyWriter::~MoneyWriter() = default;

bool SimulationStore::MoneyWriter::Set(int64_t drawKey, std::optional<int64_t> balance, std::optional<int64_t> result) {
    sqlite3_stmt* raw = m_statement->update.get();
    // An empty optional binds NULL.
    if (balance)
        sqlite3_bind_int64(raw, 1, *balance);
    else
        sqlite3_bind_null(raw, 1);
    if (result)
        sqlite3_bind_int64(raw, 2, *result);
    else
        sqlite3_bind_null(raw, 2);
    sqlite3_bind_int64(raw, 3, drawKey);
    const int rc = sqlite3_step(raw);
    // Reset right after the step so the statement is ready for the next draw whatever the outcome;
    // all three parameters are rebound on every call.
    sqlite3_reset(raw);
    // sqlite3_changes counts the rows changed by the connection's last statement, which is 0 when
    // no row has drawKey.
    return rc == SQLITE_DONE && sqlite3_changes(m_baza.Db().getHandle()) == 1;
}

struct SimulationStore::HitWriter::Statements {
    RawStatement batch;
    RawStatement single;
};

SimulationStore::HitWriter::HitWriter(TBaza& baza) {
    m_statements = ReportingFailure(baza, [&] {
        return std::make_unique<Statements>(
            Statements{Prepare(baza.Db(), HitInsertSql(kBatchRows)), Prepare(baza.Db(), HitInsertSql(1))});
    });
}

SimulationStore::HitWriter::~HitWriter() = default;

bool SimulationStore::HitWriter::Insert(const HitRow* rows, size_t count) {
    // A count of 1 takes the one-row insert, and any other count takes the kBatchRows-row insert,
    // which fits the full batches the class comment describes.
    sqlite3_stmt* raw = count == 1 ? m_statements->single.get() : m_statements->batch.get();
    // p runs across the rows: row r starts at parameter 16r + 1, so the second row starts at 17.
    int p = 1;
    for (size_t r = 0; r < count; ++r) {
        const HitRow& row = rows[r];
        sqlite3_bind_int64(raw, p++, row.sequence);
        sqlite3_bind_int64(raw, p++, row.draw);
        for (int i = 0; i < kNumberFieldCount; ++i) {
            const int n = row.numbers.a[static_cast<size_t>(i)];
            if (n != 0)
                sqlite3_bind_int(raw, p++, n);
            else
                sqlite3_bind_null(raw, p++);
        }
        sqlite3_bind_int64(raw, p++, row.rank);
        if (row.text)
            sqlite3_bind_text(raw, p++, row.text->c_str(), static_cast<int>(row.text->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(raw, p++);
    }
    const int rc = sqlite3_step(raw);
    sqlite3_reset(raw);
    return rc == SQLITE_DONE;
}

bool SimulationStore::WriteHitTotals(TBaza& baza, const std::vector<HitTotal>& totals) {
    return ReportingFailure(baza, [&] {
        SQLite::Statement st(baza.Db(),
                             "INSERT INTO " + Table(TableId::Traf) + " (Id_traf, Ile, Opis) VALUES (?, ?, ?)");
        for (const HitTotal& total : totals) {
            st.bind(1, total.id);
            st.bind(2, total.count);
            // An empty text calls bind with only the index, which writes NULL into "Opis".
            if (total.text)
                st.bind(3, *total.text);
            else
                st.bind(3);
            // tryExecuteStep answers the result code instead of throwing, so a refused row ends
            // the loop with false, after the reset.
            const bool done = st.tryExecuteStep() == SQLITE_DONE;
            st.tryReset();
            if (!done) return false;
        }
        return true;
    });
}
