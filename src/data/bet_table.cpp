/*
 * Carries out the bulk work on LiczbaT for the caller's open transaction. Walk and DeleteWhere
 * each run one SQL statement through TBaza::RunWithRowFunction, whose lotto_row call hands every
 * row to a callback. RowInserter and FieldSetter prepare their statements once and reuse them:
 * each call binds, steps and resets. A constraint failure comes back as false, and any other
 * engine failure is thrown as DbFailure.
 */
#include "data/bet_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "baza_sql.h"  // internal to the data layer

namespace {

const std::string& BetTableName() { return TableDefinition(TableId::Liczba).name; }

// INSERT of `rows` rows of the number fields A1..A<fields>.
std::string InsertSql(size_t rows, int fields) {
    // For rows = 2 and fields = 3 this builds "INSERT INTO <table> (A1, A2, A3) VALUES (?, ?, ?),
    // (?, ?, ?)".
    std::string columns;
    std::string tuple = "(";
    for (int i = 1; i <= fields; ++i) {
        columns += (i > 1 ? ", " : "") + NumberFieldName(i);
        tuple += i > 1 ? ", ?" : "?";
    }
    tuple += ")";
    std::string sql = "INSERT INTO " + BetTableName() + " (" + columns + ") VALUES ";
    for (size_t r = 0; r < rows; ++r) sql += (r > 0 ? ", " : "") + tuple;
    return sql;
}

}  // namespace

void BetTable::Walk(TBaza& baza, int fields, const std::function<void(int64_t key, const NumberRow& row)>& visit) {
    // A field count outside 1..kNumberFieldCount is clamped, so 0 reads only A1.
    fields = std::clamp(fields, 1, kNumberFieldCount);
    std::string arguments = "rid";
    for (int i = 1; i <= fields; ++i) arguments += ", " + NumberFieldName(i);
    // One row is refilled for each visit; only its first `fields` entries are written here.
    NumberRow row;
    ReportingFailure(baza, [&] {
        // lotto_row always answers false, so the count is 0 and the query keeps nothing. The WHERE
        // only drives one visit per row. values[0] is the rid, and values[1..fields] are
        // A1..A<fields>.
        baza.RunWithRowFunction("SELECT count(*) FROM " + BetTableName() + " WHERE lotto_row(" + arguments + ")",
                                [&](const int64_t* values, int) {
                                    // A null field comes as 0, which is what an empty field means.
                                    for (int i = 0; i < fields; ++i)
                                        row.a[static_cast<size_t>(i)] = static_cast<int16_t>(values[i + 1]);
                                    visit(values[0], row);
                                    return false;
                                });
    });
}

void BetTable::DeleteWhere(TBaza& baza, const std::function<bool(int64_t key)>& doomed) {
    ReportingFailure(baza, [&] {
        // The row is deleted exactly when `doomed` answers true for its rid.
        baza.RunWithRowFunction("DELETE FROM " + BetTableName() + " WHERE lotto_row(rid)",
                                [&](const int64_t* values, int) { return doomed(values[0]); });
    });
}

struct BetTable::RowInserter::Statements {
    Statements(SQLite::Database& db, int fields)
        : batch(db, InsertSql(kBatchRows, fields)), single(db, InsertSql(1, fields)) {}
    SQLite::Statement batch;
    SQLite::Statement single;
};

BetTable::RowInserter::RowInserter(TBaza& baza, int fields)
    : m_baza(baza), m_fields(std::clamp(fields, 1, kNumberFieldCount)) {
    m_statements = ReportingFailure(baza, [&] { return std::make_unique<Statements>(baza.Db(), m_fields); });
}

BetTable::RowInserter::~RowInserter() = default;

bool BetTable::RowInserter::Insert(const NumberRow* rows, size_t count) {
    // A count of 1 uses the one-row statement; any other count goes to the batch statement of
    // kBatchRows tuples.
    SQLite::Statement& st = count == 1 ? m_statements->single : m_statements->batch;
    int parameter = 1;
    for (size_t r = 0; r < count; ++r) {
        for (int i = 0; i < m_fields; ++i) {
            const int16_t v = rows[r].a[static_cast<size_t>(i)];
            // A zero is bound as NULL, which is the empty field.
            if (v != 0)
                st.bind(parameter++, v);
            else
                st.bind(parameter++);
        }
    }
    const int code = st.tryExecuteStep();
    // The reset makes the prepared statement ready for the next call.
    st.tryReset();
    if (code == SQLITE_DONE) return true;
    // The low byte of an extended result code is its primary code, so every kind of constraint
    // failure lands here.
    if ((code & 0xff) == SQLITE_CONSTRAINT) return false;
    throw DbFailure(DbErrorFrom(code, sqlite3_errmsg(m_baza.Db().getHandle()), m_baza.Path()));
}

struct BetTable::FieldSetter::Statement {
    SQLite::Statement update;
};

BetTable::FieldSetter::FieldSetter(TBaza& baza, int field) : m_baza(baza) {
    m_statement = ReportingFailure(baza, [&] {
        return std::make_unique<Statement>(Statement{SQLite::Statement(
            baza.Db(), "UPDATE " + BetTableName() + " SET " + NumberFieldName(field) + " = ? WHERE rid = ?")});
    });
}

BetTable::FieldSetter::~FieldSetter() = default;

bool BetTable::FieldSetter::Set(int64_t key, int value) {
    SQLite::Statement& st = m_statement->update;
    st.bind(1, value);
    st.bind(2, key);
    const int code = st.tryExecuteStep();
    st.tryReset();
    if (code == SQLITE_DONE) return true;
    if ((code & 0xff) == SQLITE_CONSTRAINT) return false;
    throw DbFailure(DbErrorFrom(code, sqlite3_errmsg(m_baza.Db().getHandle()), m_baza.Path()));
}
