#include "generator/bet_store.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/baza.h"

namespace {

const std::string& BetTable() { return TableDefinition(TableId::Liczba).name; }

// Keys deleted per statement: one statement for many rows is much cheaper than one per row.
constexpr size_t kKeysPerDelete = 100;
constexpr size_t kRowsPerInsert = 50;

std::string InsertSql(size_t rows) {
    std::string sql = "INSERT INTO " + BetTable() + " (" + NumberFieldList() + ") VALUES ";
    for (size_t r = 0; r < rows; ++r)
        sql += r ? ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    return sql;
}

std::string DeleteSql(size_t keys) {
    std::string sql = "DELETE FROM " + BetTable() + " WHERE rid IN (";
    for (size_t i = 0; i < keys; ++i) sql += i ? ",?" : "?";
    return sql + ")";
}

}  // namespace

std::vector<StoredBet> ReadStoredBets(TBaza& baza, int fields) {
    fields = std::clamp(fields, 1, kNumberFieldCount);
    std::string columns = "rid";
    for (int i = 1; i <= fields; ++i) columns += ", " + NumberFieldName(i);
    // Read straight through the C interface: half a million rows make the wrapper's per-column
    // objects a large part of the time.
    sqlite3_stmt* raw = nullptr;
    const std::string sql = "SELECT " + columns + " FROM " + BetTable() + " ORDER BY rid";
    if (sqlite3_prepare_v2(baza.Db().getHandle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw SQLite::Exception(baza.Db().getHandle(), sqlite3_errcode(baza.Db().getHandle()));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    std::vector<StoredBet> bets;
    bets.reserve(static_cast<size_t>(baza.RowCount(TableId::Liczba)));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        StoredBet& bet = bets.emplace_back();
        bet.key = sqlite3_column_int64(raw, 0);
        // A null field reads as 0, which is what an empty field means.
        for (int i = 0; i < fields; ++i)
            bet.row.a[static_cast<size_t>(i)] = static_cast<int16_t>(sqlite3_column_int(raw, i + 1));
    }
    if (step != SQLITE_DONE) throw SQLite::Exception(baza.Db().getHandle(), step);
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
    SQLite::Statement batch(baza.Db(), DeleteSql(kKeysPerDelete));
    size_t i = 0;
    for (; i + kKeysPerDelete <= keys.size(); i += kKeysPerDelete) {
        for (size_t k = 0; k < kKeysPerDelete; ++k) batch.bind(static_cast<int>(k + 1), keys[i + k]);
        batch.exec();
        batch.reset();
    }
    if (i < keys.size()) {
        SQLite::Statement rest(baza.Db(), DeleteSql(keys.size() - i));
        for (size_t k = 0; i + k < keys.size(); ++k) rest.bind(static_cast<int>(k + 1), keys[i + k]);
        rest.exec();
    }
}
