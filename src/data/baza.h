#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/lotto_error.h"
#include "data/draw_date.h"
#include "data/number_row.h"
#include "data/table_defs.h"

// The working tables of one edition: one SQLite file in the program folder,
// created with all eight tables on first start and held exclusively by one
// running copy of the program.
//
// The file carries the program's mark (PRAGMA application_id) and the version
// of its layout (PRAGMA user_version). At open every table's columns are
// compared with the definitions; a file of an older version is upgraded in
// place, one that is not ours, is newer, or whose tables differ is refused and
// left untouched. A file that cannot be written is opened for reading only.
//
// Durability: the rollback journal with synchronous=FULL. A commit returns only
// once the journal and then the file are on the disk, so a crash or a power cut
// leaves the last committed state. The program commits once per command (a bulk
// command is one transaction), so the few extra flushes cost nothing that shows;
// WAL would bring concurrent readers, which one connection never needs, and side
// files that a read-only folder cannot hold.

struct sqlite3_context;
struct sqlite3_value;

enum class BazaError { None, InUse, CannotOpen, NotOurs, Newer, WrongLayout };

// The mark of the program's files and the layout version this build writes.
inline constexpr int kBazaApplicationId = 0x4F525658;  // "ORVX"
inline constexpr int kBazaSchemaVersion = 3;

// What opening the tables found.
struct BazaOpenReport {
    BazaError error = BazaError::None;
    std::string reason;  // why the file was refused (Polish), empty when opened or when `failure` says it
    std::optional<LottoError> failure;  // the engine's failure that refused the file
    bool readOnly = false;              // opened, but no change can be written
    std::string readOnlyReason;         // why (Polish), when readOnly
    int upgradedFrom = -1;              // the version the file had when it was upgraded, -1 when not
};

// One field value as a grid or a listing sees it; monostate is an empty field.
using FieldValue = std::variant<std::monostate, int64_t, std::string>;

// A view of a table in one order, optionally limited by a SQL condition with
// bound text parameters (the history date range, for example).
struct TableView {
    TableId table;
    std::string order;  // a named order, "" for the table's own order
    std::string where;  // empty, or a condition with '?' placeholders
    std::vector<std::string> whereArgs;
};

class TBaza {
public:
    // Opens (creating when missing) `directory`/`fileName`. On failure returns
    // null and sets `error`; InUse means another running copy holds the file.
    static std::unique_ptr<TBaza> Open(const std::string& directory, const std::string& fileName, BazaError& error);
    static std::unique_ptr<TBaza> Open(const std::string& directory, const std::string& fileName,
                                       BazaOpenReport& report);
    ~TBaza();

    const std::string& Directory() const { return m_directory; }
    // The database file.
    const std::string& Path() const { return m_path; }
    // True when the file was opened for reading only (see BazaOpenReport).
    bool ReadOnly() const { return m_readOnly; }
    SQLite::Database& Db() { return *m_db; }

    int64_t RowCount(TableId table);
    void Empty(TableId table);

    // Row keys of a view in its order; position i is the row with "Lp" i + 1.
    std::vector<int64_t> RowKeys(const TableView& view);
    // Values of the named fields for the given row keys, in the keys' order.
    std::vector<std::vector<FieldValue>> FetchRows(TableId table, const std::vector<std::string>& fields,
                                                   const int64_t* keys, size_t count);

    // Number fields of the first row of a view, if any.
    std::optional<NumberRow> FirstNumbers(const TableView& view);
    std::optional<NumberRow> LastNumbers(const TableView& view);
    // All number rows of a table in its own order (heavy commands read once, compute in memory).
    std::vector<NumberRow> AllNumbers(TableId table);

    // Appends a row holding the given numbers (A1..A12; zero entries stay null). Throws
    // SQLite::Exception when the table refuses it, as LiczbaT refuses a bet it already holds.
    void InsertNumbers(TableId table, const NumberRow& row);

    // Runs `sql`, which may call the SQL function lotto_row(v1, ..., vn) once per row: each call
    // hands its arguments (a NULL as 0) to `row`, whose answer is the call's value (1 or 0).
    // Walking a table inside one statement so is about twice as fast as stepping a statement
    // row by row through the C interface, whose every column call locks the connection. The
    // function exists only on this connection and answers only statements run here; no
    // statement stored in the file can call it. Throws SQLite::Exception when the statement
    // fails; an exception from `row` stops the statement and is thrown again.
    using RowFunction = std::function<bool(const int64_t* values, int count)>;
    void RunWithRowFunction(const std::string& sql, const RowFunction& row);

    // For a bulk rewrite of a table inside one transaction: drops the unique key indexes of the
    // table and builds them again (sorting the keys once is far cheaper than half a million
    // random index inserts). Rebuilding throws when two rows share a key, which rolls the
    // transaction back; the writer must keep its rows unique itself meanwhile.
    class UniqueKeysSuspended {
    public:
        UniqueKeysSuspended(TBaza& baza, TableId table);
        void Rebuild();  // before the commit

    private:
        TBaza& m_baza;
        TableId m_table;
    };

private:
    TBaza() = default;
    std::optional<NumberRow> EdgeNumbers(const TableView& view, bool last);

    std::string m_directory;
    std::string m_path;
    bool m_readOnly = false;
    std::unique_ptr<SQLite::Database> m_db;
    // What lotto_row() calls during RunWithRowFunction, and what it threw.
    struct RowCall {
        const RowFunction* row = nullptr;
        std::exception_ptr thrown;
    };
    RowCall m_rowCall;
    static void CallRow(sqlite3_context* context, int count, sqlite3_value** values);
};

// The program folder without a trailing separator ("/" stays "/"; "C:\" becomes "C:").
std::string StripTrailingSeparator(const std::string& path);

// Program folder of the running program, set once at start (tests set a temporary folder).
const std::string& ProgramDirectory();
void SetProgramDirectory(const std::string& directory);
// Folder of the files shipped with the program (help document, sample history): the program
// folder, or the installed shared folder of an installed program. Empty: the program folder.
const std::string& SharedFilesDirectory();
void SetSharedFilesDirectory(const std::string& directory);

// Helpers for number rows in SQL: "A1, A2, ..., A12" and reading them from a statement.
std::string NumberFieldList();
// The twelve number fields of the current row from column `firstColumn` on (NULL reads as 0).
NumberRow ReadNumbers(SQLite::Statement& st, int firstColumn);
