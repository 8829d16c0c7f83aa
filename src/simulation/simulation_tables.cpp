#include "simulation/simulation_tables.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>

#include "data/baza.h"

namespace {

// Listed bets per INSERT statement (16 values each, well below the limit of bound values).
constexpr size_t kRowsPerInsert = 64;
// Columns of a listed bet: Kolejny, Wynik, A1..A12, Powtorzenie, Opis.
constexpr int kHitColumns = 2 + kNumberFieldCount + 2;

std::string HitInsertSql(size_t rows) {
    std::string sql = "INSERT INTO " + TableDefinition(TableId::WynTraf).name + " (Kolejny, Wynik, " +
                      NumberFieldList() + ", Powtorzenie, Opis) VALUES ";
    std::string tuple = "(";
    for (int c = 0; c < kHitColumns; ++c) tuple += c ? ", ?" : "?";
    tuple += ")";
    for (size_t r = 0; r < rows; ++r) sql += (r ? ", " : "") + tuple;
    return sql;
}

std::string Table(TableId id) { return TableDefinition(id).name; }

void DropIndexes(TBaza& baza, TableId id) {
    for (const auto& name : IndexNames(TableDefinition(id))) baza.Db().exec("DROP INDEX IF EXISTS " + name);
}

void CreateTableAndIndexes(TBaza& baza, TableId id) {
    for (const auto& sql : CreateStatements(TableDefinition(id))) baza.Db().exec(sql);
}

int64_t NextSequence(TBaza& baza, TableId id) {
    return baza.Db().execAndGet("SELECT COUNT(*) FROM " + Table(id)).getInt64();
}

void BindNumbers(SQLite::Statement& st, int first, const NumberRow& row) {
    for (int i = 0; i < kNumberFieldCount; ++i) {
        if (row.a[static_cast<size_t>(i)] != 0)
            st.bind(first + i, row.a[static_cast<size_t>(i)]);
        else
            st.bind(first + i);
    }
}

std::string DrawInsertSql() {
    return "INSERT INTO " + Table(TableId::WynPor) + " (Kolejny, " + NumberFieldList() +
           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

}  // namespace

std::vector<DrawRow> ReadCompareDraws(TBaza& baza) {
    SQLite::Statement st(baza.Db(), "SELECT rid, " + NumberFieldList() + " FROM " + Table(TableId::WynPor) +
                                        " ORDER BY " + OrderClause(TableDefinition(TableId::WynPor), ""));
    std::vector<DrawRow> draws;
    while (st.executeStep()) {
        DrawRow row;
        row.key = st.getColumn(0).getInt64();
        for (int i = 0; i < kNumberFieldCount; ++i) {
            const auto col = st.getColumn(i + 1);
            row.numbers.a[static_cast<size_t>(i)] = col.isNull() ? 0 : static_cast<int16_t>(col.getInt());
        }
        draws.push_back(row);
    }
    return draws;
}

SimulationWriter::SimulationWriter(const TEdition& edition, TBaza& baza, const std::vector<NumberRow>& bets,
                                   const std::vector<DrawRow>& draws, int marks, bool classBased, int64_t maxListed)
    : m_edition(edition),
      m_baza(baza),
      m_bets(bets),
      m_draws(draws),
      m_marks(marks),
      m_classBased(classBased),
      m_maxListed(maxListed) {}

SimulationWriter::~SimulationWriter() {
    if (m_open) Rollback();
}

void SimulationWriter::StatementDeleter::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

SimulationWriter::Statement SimulationWriter::Prepare(const std::string& sql) {
    sqlite3* db = m_baza.Db().getHandle();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement st(raw);
    if (rc != SQLITE_OK) throw SQLite::Exception(db, rc);
    return st;
}

void SimulationWriter::Begin() {
    m_baza.Db().exec("BEGIN");
    m_open = true;
    m_baza.Empty(TableId::Traf);
    m_baza.Empty(TableId::WynTraf);
    // Money of an earlier run must not stay beside this one's on the draws an abort leaves.
    m_baza.Db().exec("UPDATE " + Table(TableId::WynPor) + " SET Saldo = NULL, Wygrana = NULL");
    // The order by hits is built once after the rows are in; that is faster than keeping it up to date.
    DropIndexes(m_baza, TableId::WynTraf);
    m_money = Prepare("UPDATE " + Table(TableId::WynPor) + " SET Saldo = ?, Wygrana = ? WHERE rid = ?");
}

bool SimulationWriter::Hit(int64_t draw, size_t betIndex, int index) {
    if (static_cast<int64_t>(m_listed.size()) >= m_maxListed) {
        m_tooMany = true;
        return false;
    }
    m_listed.push_back({static_cast<uint32_t>(draw), static_cast<uint32_t>(betIndex),
                        static_cast<uint32_t>(m_listed.size() + 1), static_cast<uint8_t>(index)});
    return true;
}

bool SimulationWriter::CopiedField(int field) const {
    // The bet's first m numbers, or the main numbers and the bonus number.
    return m_classBased ? (field < m_edition.DrawSize || field == kBonusFieldIndex) : field < m_marks;
}

bool SimulationWriter::Insert(sqlite3_stmt* raw, const Listed* rows, size_t count) {
    int p = 1;
    for (size_t r = 0; r < count; ++r) {
        const Listed& row = rows[r];
        const NumberRow& bet = m_bets[row.bet];
        sqlite3_bind_int64(raw, p++, row.sequence);
        sqlite3_bind_int64(raw, p++, row.draw);
        for (int i = 0; i < kNumberFieldCount; ++i) {
            const int n = bet.a[static_cast<size_t>(i)];
            if (CopiedField(i) && n != 0)
                sqlite3_bind_int(raw, p++, n);
            else
                sqlite3_bind_null(raw, p++);
        }
        if (m_classBased) {
            // A rank that sorts the best class first; the class text beside it.
            sqlite3_bind_int(raw, p++, kHitClassCount - row.index);
            const std::string& text = m_edition.HitThresholds[static_cast<size_t>(row.index - 1)];
            sqlite3_bind_text(raw, p++, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int(raw, p++, row.index);
            sqlite3_bind_null(raw, p++);
        }
    }
    const int rc = sqlite3_step(raw);
    sqlite3_reset(raw);
    return rc == SQLITE_DONE;
}

bool SimulationWriter::WriteHits() {
    // Rank the bets by their copied numbers; equal bets share a rank.
    std::vector<uint32_t> byNumbers(m_bets.size());
    for (uint32_t b = 0; b < byNumbers.size(); ++b) byNumbers[b] = b;
    auto key = [&](uint32_t b) {
        NumberRow row = m_bets[b];
        for (int i = 0; i < kNumberFieldCount; ++i)
            if (!CopiedField(i)) row.a[static_cast<size_t>(i)] = 0;
        return row.a;
    };
    // An empty field sorts before every number, as a null does.
    std::stable_sort(byNumbers.begin(), byNumbers.end(), [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
    std::vector<uint32_t> rank(m_bets.size());
    for (size_t i = 0; i < byNumbers.size(); ++i)
        rank[byNumbers[i]] =
            i > 0 && key(byNumbers[i]) == key(byNumbers[i - 1]) ? rank[byNumbers[i - 1]] : static_cast<uint32_t>(i);
    // Listed bets arrive by draw, so a stable sort by rank keeps the draws in order among equal bets.
    std::stable_sort(m_listed.begin(), m_listed.end(),
                     [&](const Listed& x, const Listed& y) { return rank[x.bet] < rank[y.bet]; });

    Statement batch = Prepare(HitInsertSql(kRowsPerInsert));
    Statement single = Prepare(HitInsertSql(1));
    size_t r = 0;
    for (; r + kRowsPerInsert <= m_listed.size(); r += kRowsPerInsert)
        if (!Insert(batch.get(), &m_listed[r], kRowsPerInsert)) return false;
    for (; r < m_listed.size(); ++r)
        if (!Insert(single.get(), &m_listed[r], 1)) return false;
    return true;
}

bool SimulationWriter::DrawDone(int64_t draw, std::optional<Money> balance, std::optional<Money> result) {
    sqlite3_stmt* raw = m_money.get();
    if (balance)
        sqlite3_bind_int64(raw, 1, *balance);
    else
        sqlite3_bind_null(raw, 1);
    if (result)
        sqlite3_bind_int64(raw, 2, *result);
    else
        sqlite3_bind_null(raw, 2);
    sqlite3_bind_int64(raw, 3, m_draws[static_cast<size_t>(draw - 1)].key);
    const int rc = sqlite3_step(raw);
    sqlite3_reset(raw);
    return rc == SQLITE_DONE && sqlite3_changes(m_baza.Db().getHandle()) == 1;
}

bool SimulationWriter::WriteHitTotals(const std::vector<int64_t>& hitCounts) {
    SQLite::Statement st(m_baza.Db(), "INSERT INTO " + Table(TableId::Traf) + " (Id_traf, Ile, Opis) VALUES (?, ?, ?)");
    auto insert = [&](int id, int64_t count, const std::string* text) {
        st.bind(1, id);
        st.bind(2, count);
        if (text)
            st.bind(3, *text);
        else
            st.bind(3);
        const bool done = st.tryExecuteStep() == SQLITE_DONE;
        st.tryReset();
        return done;
    };
    if (m_classBased) {
        for (int c = kHitClassCount; c >= 1; --c) {
            const std::string text = HitClassText(m_edition, c);
            if (!insert(kHitClassCount + 1 - c, hitCounts[static_cast<size_t>(c)], &text)) return false;
        }
        return true;
    }
    for (int h = m_edition.PoolSize; h >= 1; --h) {
        const int64_t count = static_cast<size_t>(h) < hitCounts.size() ? hitCounts[static_cast<size_t>(h)] : 0;
        if (count != 0 && !insert(h, count, nullptr)) return false;
    }
    return true;
}

void SimulationWriter::Commit() {
    m_money.reset();
    CreateTableAndIndexes(m_baza, TableId::WynTraf);
    m_baza.Db().exec("COMMIT");
    m_open = false;
}

void SimulationWriter::Rollback() {
    m_money.reset();
    m_open = false;
    m_baza.Db().exec("ROLLBACK");
}

int SimulationDrawLength(const TEdition& edition, const std::optional<NumberRow>& currentHistoryRecord) {
    if (!currentHistoryRecord) return edition.DrawSize;
    for (int i = kNumberFieldCount; i >= 1; --i)
        if (currentHistoryRecord->a[static_cast<size_t>(i - 1)] != 0) return i;
    return edition.DrawSize;
}

void ResetHitTables(TBaza& baza) {
    baza.Empty(TableId::Traf);
    baza.Empty(TableId::WynTraf);
}

int64_t GenerateDraws(const TEdition& edition, int64_t count, int drawLength, TBaza& baza, RandomSource& random) {
    const int mainNumbers = edition.HasBonus() ? edition.DrawSize : std::clamp(drawLength, 1, edition.PoolSize);
    SQLite::Transaction transaction(baza.Db());
    const int64_t start = NextSequence(baza, TableId::WynPor);
    SQLite::Statement st(baza.Db(), DrawInsertSql());
    for (int64_t k = 1; k <= count; ++k) {
        std::vector<bool> taken(static_cast<size_t>(edition.PoolSize) + 1, false);
        int chosen = 0;
        while (chosen < mainNumbers) {
            const int n = 1 + random.Below(edition.PoolSize);
            if (!taken[static_cast<size_t>(n)]) {
                taken[static_cast<size_t>(n)] = true;
                ++chosen;
            }
        }
        NumberRow row;
        size_t field = 0;
        for (int n = 1; n <= edition.PoolSize && field < kNumberFieldCount; ++n)
            if (taken[static_cast<size_t>(n)]) row.a[field++] = static_cast<int16_t>(n);
        if (edition.HasBonus()) row.a[kBonusFieldIndex] = static_cast<int16_t>(1 + random.Below(edition.BonusPoolSize));
        st.bind(1, start + k);
        BindNumbers(st, 2, row);
        st.exec();
        st.reset();
    }
    ResetHitTables(baza);
    transaction.commit();
    return count;
}

int64_t AppendMarkedHistoryDraws(TBaza& baza, const TableView& historyView) {
    const TableDef& history = TableDefinition(TableId::Historia);
    std::string sql = "SELECT " + NumberFieldList() + " FROM " + history.name + " WHERE Zaz";
    if (!historyView.where.empty()) sql += " AND (" + historyView.where + ")";
    sql += " ORDER BY " + OrderClause(history, historyView.order);
    SQLite::Transaction transaction(baza.Db());
    SQLite::Statement select(baza.Db(), sql);
    for (size_t i = 0; i < historyView.whereArgs.size(); ++i)
        select.bind(static_cast<int>(i + 1), historyView.whereArgs[i]);
    int64_t sequence = NextSequence(baza, TableId::WynPor);
    SQLite::Statement insert(baza.Db(), DrawInsertSql());
    int64_t added = 0;
    while (select.executeStep()) {
        NumberRow row;
        for (int i = 0; i < kNumberFieldCount; ++i) {
            const auto col = select.getColumn(i);
            row.a[static_cast<size_t>(i)] = col.isNull() ? 0 : static_cast<int16_t>(col.getInt());
        }
        insert.bind(1, ++sequence);
        BindNumbers(insert, 2, row);
        insert.exec();
        insert.reset();
        ++added;
    }
    ResetHitTables(baza);
    transaction.commit();
    return added;
}

void AppendDraw(TBaza& baza, const NumberRow& draw) {
    SQLite::Transaction transaction(baza.Db());
    SQLite::Statement st(baza.Db(), DrawInsertSql());
    st.bind(1, NextSequence(baza, TableId::WynPor) + 1);
    BindNumbers(st, 2, draw);
    st.exec();
    ResetHitTables(baza);
    transaction.commit();
}

void ClearSimulation(TBaza& baza) {
    SQLite::Transaction transaction(baza.Db());
    baza.Empty(TableId::WynPor);
    ResetHitTables(baza);
    transaction.commit();
}
