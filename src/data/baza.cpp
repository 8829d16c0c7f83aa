#include "data/baza.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "baza_sql.h"  // internal to the data layer
#include "data/baza_schema.h"
#include "data/db_error.h"

namespace {

std::string g_programDirectory;
std::string g_sharedFilesDirectory;

// How pragma_table_xinfo marks a column the database computes and keeps in every row.
constexpr int kStoredGeneratedColumn = 3;

// The column's mark in pragma_table_xinfo (0 for a plain column), or nothing without the column.
std::optional<int> ColumnKind(SQLite::Database& db, const std::string& table, const std::string& column) {
    SQLite::Statement st(db, "SELECT hidden FROM pragma_table_xinfo(?) WHERE name = ?");
    st.bind(1, table);
    st.bind(2, column);
    if (!st.executeStep()) return std::nullopt;
    return st.getColumn(0).getInt();
}

bool HasIndex(SQLite::Database& db, const std::string& name) {
    SQLite::Statement st(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
    st.bind(1, name);
    return st.executeStep() && st.getColumn(0).getInt() > 0;
}

// A table's key columns are kept in every row, so that deleting rows and building the key index
// read the key instead of computing it. A table file from before (without the column, or with a
// key computed on every read) is rewritten: its rows keep their row keys, their values and their
// order; a row repeating an earlier row's key is dropped (the first stays), so that the unique
// index can be built. SQLite adds a stored column only by creating the table anew.
void StoreKeyColumns(SQLite::Database& db, const TableDef& def) {
    if (def.uniqueKeys.empty() || !db.tableExists(def.name)) return;
    std::vector<std::optional<int>> kinds;
    for (const auto& key : def.uniqueKeys) kinds.push_back(ColumnKind(db, def.name, key.name));
    if (std::all_of(kinds.begin(), kinds.end(),
                    [](const std::optional<int>& k) { return k == kStoredGeneratedColumn; }))
        return;
    TableDef rewritten = def;
    rewritten.name = def.name + "_Przepisana";
    // A plain CREATE TABLE: a table of that name already in the file stops the upgrade.
    std::string create = CreateStatements(rewritten).front();
    create.replace(0, std::string("CREATE TABLE IF NOT EXISTS").size(), "CREATE TABLE");
    db.exec(create);
    std::string columns = RowKeyName();
    for (const auto& f : def.fields) {
        if (f.type != FieldType::Calculated) columns += ", " + f.name;
    }
    std::string firstOfEachKey;
    for (size_t k = 0; k < def.uniqueKeys.size(); ++k) {
        const KeyColumn& key = def.uniqueKeys[k];
        // A table with the key column and its unique index holds each key once already.
        if (kinds[k] && HasIndex(db, KeyIndexName(def, key))) continue;
        firstOfEachKey += std::string(firstOfEachKey.empty() ? " WHERE " : " AND ") + RowKeyName() +
                          " IN (SELECT MIN(" + RowKeyName() + ") FROM " + def.name + " GROUP BY " + key.expression +
                          ")";
    }
    db.exec("INSERT INTO " + rewritten.name + " (" + columns + ") SELECT " + columns + " FROM " + def.name +
            firstOfEachKey);
    db.exec("DROP TABLE " + def.name);
    db.exec("ALTER TABLE " + rewritten.name + " RENAME TO " + def.name);
}

}  // namespace

ViewCondition ConditionOf(const TableView& view) {
    ViewCondition condition;
    const auto add = [&](const std::string& term) {
        condition.where += (condition.where.empty() ? "" : " AND ") + term;
    };
    if (view.dates) {
        // "Data" holds ISO dates, whose text order is the date order.
        add("Data >= ? AND Data <= ?");
        condition.args = {ToIsoDate(view.dates->from), ToIsoDate(view.dates->to)};
    }
    if (view.markedOnly) add("Zaz <> 0");
    return condition;
}

std::string WhereClause(const ViewCondition& condition) {
    return condition.where.empty() ? std::string() : " WHERE " + condition.where;
}

void BindCondition(SQLite::Statement& st, const ViewCondition& condition) {
    for (size_t i = 0; i < condition.args.size(); ++i) st.bind(static_cast<int>(i + 1), condition.args[i]);
}

std::string SelectInOrder(const TableView& view, const ViewCondition& condition, const std::string& columns) {
    const TableDef& def = TableDefinition(view.table);
    return "SELECT " + columns + " FROM " + def.name + WhereClause(condition) + " ORDER BY " +
           OrderClause(def, view.order);
}

void BindNumbers(SQLite::Statement& st, int first, const NumberRow& row) {
    for (int i = 0; i < kNumberFieldCount; ++i) {
        if (row.a[static_cast<size_t>(i)] != 0)
            st.bind(first + i, row.a[static_cast<size_t>(i)]);
        else
            st.bind(first + i);
    }
}

NumberRow ReadNumbers(SQLite::Statement& st, int firstColumn) {
    NumberRow row;
    for (int i = 0; i < kNumberFieldCount; ++i) {
        const auto col = st.getColumn(firstColumn + i);
        row.a[i] = col.isNull() ? 0 : static_cast<int16_t>(col.getInt());
    }
    return row;
}

std::string NumberFieldList() {
    std::string s;
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        if (i > 1) s += ", ";
        s += NumberFieldName(i);
    }
    return s;
}

std::string StripTrailingSeparator(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

const std::string& ProgramDirectory() { return g_programDirectory; }

void SetProgramDirectory(const std::string& directory) { g_programDirectory = StripTrailingSeparator(directory); }

const std::string& SharedFilesDirectory() {
    return g_sharedFilesDirectory.empty() ? g_programDirectory : g_sharedFilesDirectory;
}

void SetSharedFilesDirectory(const std::string& directory) {
    g_sharedFilesDirectory = directory.empty() ? std::string() : StripTrailingSeparator(directory);
}

BazaError BazaErrorOf(const BazaOpenReport& report) {
    if (!report.failure) return BazaError::None;
    if (report.failure->fault == InputFault::NewerLayout) return BazaError::Newer;
    if (report.failure->fault == InputFault::WrongLayout) return BazaError::WrongLayout;
    if (report.failure->kind == ErrorKind::InUse) return BazaError::InUse;
    if (report.failure->kind == ErrorKind::NotOurFile) return BazaError::NotOurs;
    return BazaError::CannotOpen;
}

std::unique_ptr<TBaza> TBaza::Open(const std::string& directory, const std::string& fileName, BazaError& error) {
    BazaOpenReport report;
    auto baza = Open(directory, fileName, report);
    error = BazaErrorOf(report);
    return baza;
}

namespace {

int ReadPragma(SQLite::Database& db, const char* name) { return db.execAndGet(std::string("PRAGMA ") + name).getInt(); }

}  // namespace

// Reads the file's mark, version and tables first, without writing anything, and decides; only a
// file that is ours (or new, or of an older version) is then written to: the missing tables and
// indexes, the upgrade, the mark and the version, in one transaction. That write also takes the
// exclusive lock that keeps a second copy of the program out, and tells whether the file can be
// written at all.
std::unique_ptr<TBaza> TBaza::Open(const std::string& directory, const std::string& fileName, BazaOpenReport& report) {
    report = BazaOpenReport{};
    std::unique_ptr<TBaza> baza(new TBaza());
    baza->m_directory = StripTrailingSeparator(directory);
    baza->m_path = baza->m_directory + "/" + fileName;
    const auto refuse = [&](LottoError error) {
        error.task = ErrorTask::OpenDatabase;
        if (error.path.empty()) error.path = baza->m_path;
        report.failure = std::move(error);
        return nullptr;
    };
    const auto notOurs = [&] { return refuse(MakeError(ErrorKind::NotOurFile, ErrorTask::OpenDatabase)); };
    const auto wrongLayout = [&](const LayoutDifference& difference) {
        LottoError error = InputError(ErrorTask::OpenDatabase, InputFault::WrongLayout);
        error.kind = ErrorKind::Damaged;
        error.layout = difference;
        return refuse(std::move(error));
    };
    // The file itself cannot be written (the system opened it for reading only).
    const auto readOnlyFile = [&] {
        LottoError error = InputError(ErrorTask::OpenDatabase, InputFault::ReadOnlyFile, baza->m_path);
        error.kind = ErrorKind::ReadOnly;
        return error;
    };
    try {
        // A file the system does not let us write is opened for reading only.
        baza->m_db = std::make_unique<SQLite::Database>(baza->m_path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Database& db = *baza->m_db;
        db.setBusyTimeout(0);
        if (sqlite3_create_function_v2(db.getHandle(), "lotto_row", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                       &baza->m_rowCall, &TBaza::CallRow, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw SQLite::Exception(db.getHandle(), sqlite3_errcode(db.getHandle()));
        // Exclusive locking keeps the lock after the first transaction, so a second copy of the
        // program cannot open the tables.
        db.exec("PRAGMA locking_mode=EXCLUSIVE");
        db.exec("PRAGMA synchronous=FULL");
        // 64 MiB of page cache: a set of half a million bets with its key index is about 30 MB,
        // and a bulk command that outgrows the cache writes pages out and reads them back.
        db.exec("PRAGMA cache_size=-65536");
        const int applicationId = ReadPragma(db, "application_id");
        const int version = ReadPragma(db, "user_version");
        const int tables = CountTables(db);
        baza->m_readOnly = sqlite3_db_readonly(db.getHandle(), "main") == 1;

        const bool isNew = applicationId == 0 && version == 0 && tables == 0;
        if (!isNew) {
            if (applicationId != kBazaApplicationId && (applicationId != 0 || version != 0 || !HasAnyOwnTable(db)))
                return notOurs();
            if (version > kBazaSchemaVersion) {
                LottoError newer = InputError(ErrorTask::OpenDatabase, InputFault::NewerLayout);
                newer.kind = ErrorKind::NotOurFile;
                newer.layout.found = std::to_string(version);
                newer.layout.expected = std::to_string(kBazaSchemaVersion);
                return refuse(std::move(newer));
            }
            // An older layout is upgraded below, inside a transaction, and checked again after that.
            if (version == kBazaSchemaVersion || baza->m_readOnly) {
                if (const auto difference = CompareTables(db)) return wrongLayout(*difference);
            }
        }
        if (baza->m_readOnly) {
            if (isNew) return refuse(readOnlyFile());
            report.readOnly = true;
            report.readOnlyCause = readOnlyFile();
            return baza;
        }

        // A layout still wrong after the upgrade rolls everything back: the file stays as it was.
        struct WrongAfterUpgrade {};
        std::optional<LayoutDifference> difference;
        std::optional<DbError> failure;
        try {
            baza->RunInTransaction(
                [&] {
                    if (version < kBazaSchemaVersion && !isNew) UpgradeLayout(db, version);
                    // Key columns first: the key's unique index needs its column.
                    for (const auto& def : AllTableDefinitions()) StoreKeyColumns(db, def);
                    CreateMissingTables(db);
                    difference = CompareTables(db);
                    if (difference) throw WrongAfterUpgrade{};
                    db.exec("PRAGMA application_id=" + std::to_string(kBazaApplicationId));
                    db.exec("PRAGMA user_version=" + std::to_string(kBazaSchemaVersion));
                },
                true);
        } catch (const DbFailure& e) {
            failure = e.Error();
        } catch (const WrongAfterUpgrade&) {
            return wrongLayout(*difference);
        }
        if (failure) {
            // The engine's failures keep their kind: the windows word them (ErrorTask::OpenDatabase).
            if (failure->kind == ErrorKind::InUse || failure->kind == ErrorKind::Damaged) return refuse(*failure);
            // Nothing could be written: the tables are shown, every change is refused.
            if (isNew) return refuse(*failure);
            if (const auto wrong = CompareTables(db)) return wrongLayout(*wrong);
            baza->m_readOnly = true;
            report.readOnly = true;
            report.readOnlyCause = failure->During(ErrorTask::OpenDatabase);
            db.exec("PRAGMA query_only=ON");
            return baza;
        }
        if (version != kBazaSchemaVersion && !isNew) report.upgradedFrom = version;
    } catch (const SQLite::Exception& e) {
        if ((e.getErrorCode() & 0xff) == SQLITE_NOTADB) return notOurs();
        return refuse(DbErrorFrom(e, baza->m_path));
    }
    return baza;
}

TBaza::~TBaza() = default;

void TBaza::RunInTransaction(const std::function<void()>& body, bool exclusive) {
    ReportingFailure(*this, [&] {
        m_db->exec(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
        try {
            body();
            m_db->exec("COMMIT");
        } catch (...) {
            // After a full disk the engine has usually ended the transaction itself.
            if (!sqlite3_get_autocommit(m_db->getHandle()))
                sqlite3_exec(m_db->getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

int64_t TBaza::RowCount(TableId table) {
    return ReportingFailure(
        *this, [&] { return m_db->execAndGet("SELECT COUNT(*) FROM " + TableDefinition(table).name).getInt64(); });
}

int64_t TBaza::RowCount(const TableView& view) {
    if (view.Unfiltered()) return RowCount(view.table);
    return ReportingFailure(*this, [&] {
        const ViewCondition condition = ConditionOf(view);
        SQLite::Statement st(*m_db,
                             "SELECT COUNT(*) FROM " + TableDefinition(view.table).name + WhereClause(condition));
        BindCondition(st, condition);
        return st.executeStep() ? st.getColumn(0).getInt64() : int64_t{0};
    });
}

void TBaza::Empty(TableId table) {
    ReportingFailure(*this, [&] { m_db->exec("DELETE FROM " + TableDefinition(table).name); });
}

std::optional<int64_t> TBaza::LastRowKey(TableId table) {
    return ReportingFailure(*this, [&]() -> std::optional<int64_t> {
        SQLite::Statement st(*m_db, "SELECT MAX(rid) FROM " + TableDefinition(table).name);
        if (!st.executeStep() || st.getColumn(0).isNull()) return std::nullopt;
        return st.getColumn(0).getInt64();
    });
}

std::vector<int64_t> TBaza::RowKeys(const TableView& view) {
    return ReportingFailure(*this, [&]() -> std::vector<int64_t> {
        const TableDef& def = TableDefinition(view.table);
        if (view.Unfiltered() && OrderClause(def, view.order) == OrderClause(def, "")) {
            // The table's own order is the key order, and a table filled after being emptied holds
            // the keys first..last without a gap: then they need not be read one by one.
            const int64_t count = RowCount(view.table);
            if (count == 0) return {};
            const int64_t first = m_db->execAndGet("SELECT MIN(rid) FROM " + def.name).getInt64();
            const int64_t last = m_db->execAndGet("SELECT MAX(rid) FROM " + def.name).getInt64();
            if (last - first + 1 == count) {
                std::vector<int64_t> keys(static_cast<size_t>(count));
                std::iota(keys.begin(), keys.end(), first);
                return keys;
            }
        }
        // A grid of half a million rows reads its keys here: step a plain statement, without
        // wrapping every value in a column object.
        sqlite3* db = m_db->getHandle();
        sqlite3_stmt* raw = nullptr;
        const ViewCondition condition = ConditionOf(view);
        const std::string sql = SelectInOrder(view, condition, "rid");
        int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, &sqlite3_finalize);
        if (rc != SQLITE_OK) throw SQLite::Exception(db, rc);
        for (size_t i = 0; i < condition.args.size(); ++i) {
            const std::string& arg = condition.args[i];
            rc = sqlite3_bind_text(raw, static_cast<int>(i + 1), arg.data(), static_cast<int>(arg.size()),
                                   SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) throw SQLite::Exception(db, rc);
        }
        std::vector<int64_t> keys;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) keys.push_back(sqlite3_column_int64(raw, 0));
        if (rc != SQLITE_DONE) throw SQLite::Exception(db, rc);
        return keys;
    });
}

std::vector<int64_t> TBaza::FirstRowKeys(const TableView& view, int limit) {
    return ReportingFailure(*this, [&] {
        const ViewCondition condition = ConditionOf(view);
        SQLite::Statement st(*m_db, SelectInOrder(view, condition, "rid") + " LIMIT " + std::to_string(limit));
        BindCondition(st, condition);
        std::vector<int64_t> keys;
        while (st.executeStep()) keys.push_back(st.getColumn(0).getInt64());
        return keys;
    });
}

std::vector<std::vector<FieldValue>> TBaza::FetchRows(TableId table, const std::vector<std::string>& fields,
                                                      const int64_t* keys, size_t count) {
    std::vector<std::vector<FieldValue>> rows(count, std::vector<FieldValue>(fields.size()));
    if (count == 0) return rows;
    // The key is read as the last column so that a range scan can tell which rows it met.
    std::string columns;
    for (const auto& f : fields) columns += f + ", ";
    const std::string from = "SELECT " + columns + "rid FROM " + TableDefinition(table).name;
    const int keyColumn = static_cast<int>(fields.size());
    auto read = [&](SQLite::Statement& st, std::vector<FieldValue>& row) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const auto col = st.getColumn(static_cast<int>(i));
            if (col.isNull()) continue;
            if (col.isInteger())
                row[i] = static_cast<int64_t>(col.getInt64());
            else
                row[i] = col.getString();
        }
    };
    ReportingFailure(*this, [&] {
        // Keys of a grid page are mostly consecutive (the table's own order): one range scan per
        // run of consecutive keys, a point look-up for a key standing alone. A missing key leaves
        // its row empty.
        std::optional<SQLite::Statement> range;
        std::optional<SQLite::Statement> point;
        size_t k = 0;
        while (k < count) {
            size_t end = k + 1;
            while (end < count && keys[end] == keys[end - 1] + 1) ++end;
            if (end - k > 1) {
                if (!range) range.emplace(*m_db, from + " WHERE rid BETWEEN ? AND ? ORDER BY rid");
                range->bind(1, static_cast<int64_t>(keys[k]));
                range->bind(2, static_cast<int64_t>(keys[end - 1]));
                while (range->executeStep()) {
                    const int64_t key = range->getColumn(keyColumn).getInt64();
                    read(*range, rows[k + static_cast<size_t>(key - keys[k])]);
                }
                range->reset();
            } else {
                if (!point) point.emplace(*m_db, from + " WHERE rid = ?");
                point->bind(1, static_cast<int64_t>(keys[k]));
                if (point->executeStep()) read(*point, rows[k]);
                point->reset();
            }
            k = end;
        }
    });
    return rows;
}

std::optional<NumberRow> TBaza::EdgeNumbers(const TableView& view, bool last) {
    const TableDef& def = TableDefinition(view.table);
    std::string order = OrderClause(def, view.order);
    const ViewCondition condition = ConditionOf(view);
    const std::string sql = "SELECT " + NumberFieldList() + " FROM " + def.name + WhereClause(condition);
    if (last) {
        // Reverse every term of the order to reach the last row through the index.
        std::string reversed;
        size_t start = 0;
        while (start < order.size()) {
            size_t comma = order.find(',', start);
            std::string term = order.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            while (!term.empty() && term.front() == ' ') term.erase(0, 1);
            if (term.size() > 5 && term.compare(term.size() - 5, 5, " DESC") == 0)
                term.resize(term.size() - 5);
            else
                term += " DESC";
            reversed += (reversed.empty() ? "" : ", ") + term;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        order = reversed;
    }
    return ReportingFailure(*this, [&]() -> std::optional<NumberRow> {
        SQLite::Statement st(*m_db, sql + " ORDER BY " + order + " LIMIT 1");
        BindCondition(st, condition);
        if (!st.executeStep()) return std::nullopt;
        return ReadNumbers(st, 0);
    });
}

std::optional<NumberRow> TBaza::FirstNumbers(const TableView& view) { return EdgeNumbers(view, false); }

std::optional<NumberRow> TBaza::LastNumbers(const TableView& view) { return EdgeNumbers(view, true); }

std::vector<NumberRow> TBaza::AllNumbers(TableId table) {
    std::vector<NumberRow> rows;
    ForEachNumbers(table, [&](const NumberRow& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

std::vector<KeyedNumbers> TBaza::AllKeyedNumbers(TableId table) {
    return ReportingFailure(*this, [&] {
        SQLite::Statement st(*m_db, "SELECT rid, " + NumberFieldList() + " FROM " + TableDefinition(table).name +
                                        " ORDER BY " + OrderClause(TableDefinition(table), ""));
        std::vector<KeyedNumbers> rows;
        while (st.executeStep()) rows.push_back({st.getColumn(0).getInt64(), ReadNumbers(st, 1)});
        return rows;
    });
}

void TBaza::ForEachNumbers(TableId table, const std::function<bool(const NumberRow&)>& visit) {
    ReportingFailure(*this, [&] {
        // A whole set of bets is read here (writing a file of them): step a plain statement.
        sqlite3* db = m_db->getHandle();
        const std::string sql =
            "SELECT " + NumberFieldList() + " FROM " + TableDefinition(table).name + " ORDER BY rid";
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, &sqlite3_finalize);
        if (rc != SQLITE_OK) throw SQLite::Exception(db, rc);
        NumberRow row;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            // A NULL field reads as 0, an empty field.
            for (int i = 0; i < kNumberFieldCount; ++i) row.a[i] = static_cast<int16_t>(sqlite3_column_int(raw, i));
            if (!visit(row)) return;
        }
        if (rc != SQLITE_DONE) throw SQLite::Exception(db, rc);
    });
}

void TBaza::ForEachNumbersAfter(TableId table, int64_t afterKey,
                                const std::function<bool(int64_t key, const NumberRow&)>& visit) {
    ReportingFailure(*this, [&] {
        SQLite::Statement st(*m_db, "SELECT rid, " + NumberFieldList() + " FROM " + TableDefinition(table).name +
                                        " WHERE rid > ? ORDER BY rid");
        st.bind(1, afterKey);
        while (st.executeStep()) {
            if (!visit(st.getColumn(0).getInt64(), ReadNumbers(st, 1))) return;
        }
    });
}

std::optional<NumberRow> TBaza::NumbersOfRow(TableId table, int64_t key) {
    return ReportingFailure(*this, [&]() -> std::optional<NumberRow> {
        SQLite::Statement st(*m_db,
                             "SELECT " + NumberFieldList() + " FROM " + TableDefinition(table).name + " WHERE rid = ?");
        st.bind(1, key);
        if (!st.executeStep()) return std::nullopt;
        return ReadNumbers(st, 0);
    });
}

int64_t TBaza::InsertNumbers(TableId table, const NumberRow& row) {
    return ReportingFailure(*this, [&] {
        SQLite::Statement st(*m_db, "INSERT INTO " + TableDefinition(table).name + " (" + NumberFieldList() +
                                        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        BindNumbers(st, 1, row);
        st.exec();
        return m_db->getLastInsertRowid();
    });
}

bool TBaza::UpdateNumbers(TableId table, int64_t key, const std::vector<std::pair<int, int>>& fields) {
    std::string sql = "UPDATE " + TableDefinition(table).name + " SET ";
    for (size_t i = 0; i < fields.size(); ++i) sql += (i > 0 ? ", " : "") + NumberFieldName(fields[i].first) + " = ?";
    sql += " WHERE rid = ?";
    return ReportingFailure(*this, [&] {
        SQLite::Statement st(*m_db, sql);
        int param = 1;
        for (const auto& [field, value] : fields) {
            if (value != 0)
                st.bind(param++, value);
            else
                st.bind(param++);
        }
        st.bind(param, key);
        try {
            return st.exec() == 1;
        } catch (const SQLite::Exception& e) {
            // The table refused the row (a unique key it already holds): the row stays as it was.
            if ((e.getErrorCode() & 0xff) == SQLITE_CONSTRAINT) return false;
            throw;
        }
    });
}

bool TBaza::DeleteRow(TableId table, int64_t key) {
    return ReportingFailure(*this, [&] {
        SQLite::Statement st(*m_db, "DELETE FROM " + TableDefinition(table).name + " WHERE rid = ?");
        st.bind(1, key);
        return st.exec() == 1;
    });
}

void TBaza::CallRow(sqlite3_context* context, int count, sqlite3_value** values) {
    auto* call = static_cast<RowCall*>(sqlite3_user_data(context));
    if (call->row == nullptr || call->thrown) {
        sqlite3_result_error(context, "lotto_row() is called only by the program's own statements", -1);
        return;
    }
    // SQLite allows at most 127 arguments to a function.
    std::array<int64_t, 127> numbers;  // only the first `count` are set and read
    count = std::min(count, static_cast<int>(numbers.size()));
    for (int i = 0; i < count; ++i) numbers[static_cast<size_t>(i)] = sqlite3_value_int64(values[i]);
    try {
        sqlite3_result_int(context, (*call->row)(numbers.data(), count) ? 1 : 0);
    } catch (...) {
        call->thrown = std::current_exception();
        sqlite3_result_error(context, "lotto_row() failed", -1);
    }
}

void TBaza::RunWithRowFunction(const std::string& sql, const RowFunction& row) {
    m_rowCall = {&row, nullptr};
    const int status = sqlite3_exec(m_db->getHandle(), sql.c_str(), nullptr, nullptr, nullptr);
    const RowCall call = std::exchange(m_rowCall, RowCall{});
    if (call.thrown) std::rethrow_exception(call.thrown);
    if (status != SQLITE_OK) throw SQLite::Exception(m_db->getHandle(), status);
}

TBaza::UniqueKeysSuspended::UniqueKeysSuspended(TBaza& baza, TableId table) : m_baza(baza), m_table(table) {
    const TableDef& def = TableDefinition(table);
    ReportingFailure(m_baza, [&] {
        for (const auto& key : def.uniqueKeys) m_baza.m_db->exec("DROP INDEX IF EXISTS " + KeyIndexName(def, key));
    });
}

void TBaza::UniqueKeysSuspended::Rebuild() {
    const TableDef& def = TableDefinition(m_table);
    ReportingFailure(m_baza, [&] {
        for (const auto& key : def.uniqueKeys) m_baza.m_db->exec(KeyIndexStatement(def, key));
    });
}
