#pragma once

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
#include "data/table_view.h"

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
namespace SQLite {
class Database;
}

// The outcome of opening in short, for callers that only need to know whether it worked (test and
// benchmark fixtures); the program itself reads BazaOpenReport.
enum class BazaError { None, InUse, CannotOpen, NotOurs, Newer, WrongLayout };

// The mark of the program's files and the layout version this build writes.
inline constexpr int kBazaApplicationId = 0x4F525658;  // "ORVX"
inline constexpr int kBazaSchemaVersion = 3;

// What opening the tables found. The windows word both errors (gui/error_text.h).
struct BazaOpenReport {
    // Why the file was refused (task OpenDatabase): InUse (another copy holds it), NotOurFile,
    // InputFault::NewerLayout or WrongLayout (with the difference), or the engine's failure.
    // Nothing when the tables opened.
    std::optional<LottoError> failure;
    bool readOnly = false;     // opened, but no change can be written
    LottoError readOnlyCause;  // why, when readOnly: the file itself (InputFault::ReadOnlyFile) or
                               // the failure of the first write
    int upgradedFrom = -1;     // the version the file had when it was upgraded, -1 when not
};

// The short outcome of a report.
BazaError BazaErrorOf(const BazaOpenReport& report);

// One field value as a grid or a listing sees it; monostate is an empty field.
using FieldValue = std::variant<std::monostate, int64_t, std::string>;

class TBaza {
public:
    // Opens (creating when missing) `directory`/`fileName`. On failure returns
    // null and sets `error`; InUse means another running copy holds the file.
    // The second form reports what it found in full.
    static std::unique_ptr<TBaza> Open(const std::string& directory, const std::string& fileName, BazaError& error);
    static std::unique_ptr<TBaza> Open(const std::string& directory, const std::string& fileName,
                                       BazaOpenReport& report);
    ~TBaza();

    const std::string& Directory() const { return m_directory; }
    // The database file.
    const std::string& Path() const { return m_path; }
    // True when the file was opened for reading only (see BazaOpenReport).
    bool ReadOnly() const { return m_readOnly; }

    // Every operation below reports a failure of the engine by throwing DbFailure
    // (data/db_error.h), which carries the kind of failure, this file and the engine's words.

    // Runs `body` inside one write transaction: BEGIN, body, COMMIT. When anything fails (the
    // body throws, or COMMIT does), the transaction is rolled back here, explicitly and not by a
    // destructor, and the exception goes on to the caller (an engine failure as DbFailure). The
    // engine may already have rolled the transaction back itself (a full disk does that); the
    // rollback is then a no-op. `exclusive` takes the write lock at BEGIN.
    void RunInTransaction(const std::function<void()>& body, bool exclusive = false);

    int64_t RowCount(TableId table);
    // Rows of a view: the whole table, or the rows its filter keeps.
    int64_t RowCount(const TableView& view);
    void Empty(TableId table);

    // Row keys of a view in its order; position i is the row with "Lp" i + 1.
    std::vector<int64_t> RowKeys(const TableView& view);
    // Keys of the first `limit` rows of a view: the index of the order finds them without
    // reading the rest.
    std::vector<int64_t> FirstRowKeys(const TableView& view, int limit);
    // The largest row key of a table, nothing when it is empty.
    std::optional<int64_t> LastRowKey(TableId table);
    // Values of the named fields for the given row keys, in the keys' order.
    std::vector<std::vector<FieldValue>> FetchRows(TableId table, const std::vector<std::string>& fields,
                                                   const int64_t* keys, size_t count);

    // Number fields of the first row of a view, if any.
    std::optional<NumberRow> FirstNumbers(const TableView& view);
    std::optional<NumberRow> LastNumbers(const TableView& view);
    // All number rows of a table in its own order (heavy commands read once, compute in memory).
    std::vector<NumberRow> AllNumbers(TableId table);
    // The same with each row's key.
    std::vector<KeyedNumbers> AllKeyedNumbers(TableId table);
    // Hands the number rows of a table to `visit` in its own order (a NULL field as 0) until
    // `visit` returns false.
    void ForEachNumbers(TableId table, const std::function<bool(const NumberRow&)>& visit);
    // Hands the rows after `afterKey` to `visit` in key order until it returns false.
    void ForEachNumbersAfter(TableId table, int64_t afterKey,
                             const std::function<bool(int64_t key, const NumberRow&)>& visit);
    // Number fields of the row `key`, nothing when there is no such row.
    std::optional<NumberRow> NumbersOfRow(TableId table, int64_t key);

    // Appends a row holding the given numbers (A1..A12; zero entries stay null) and returns its
    // key. Throws DbFailure when the table refuses it, as LiczbaT refuses a bet it already holds.
    int64_t InsertNumbers(TableId table, const NumberRow& row);
    // Sets the number fields `fields` (1-based field, value; 0 writes an empty field) of the row
    // `key`. True when that row changed; false when there is no such row or the table refused it
    // (a unique key it already holds). Throws DbFailure on any other failure.
    bool UpdateNumbers(TableId table, int64_t key, const std::vector<std::pair<int, int>>& fields);
    // Deletes the row `key`; true when there was one.
    bool DeleteRow(TableId table, int64_t key);

    // Runs `sql`, which may call the SQL function lotto_row(v1, ..., vn) once per row: each call
    // hands its arguments (a NULL as 0) to `row`, whose answer is the call's value (1 or 0).
    // Walking a table inside one statement so is about twice as fast as stepping a statement
    // row by row through the C interface, whose every column call locks the connection. The
    // function exists only on this connection and answers only statements run here; no
    // statement stored in the file can call it. An exception from `row` stops the statement and
    // is thrown again. The data layer's bulk walks (data/bet_table.h) run on it.
    using RowFunction = std::function<bool(const int64_t* values, int count)>;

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
    // The data layer's own units reach the connection; nothing above them does.
    friend class BetTable;
    friend class HistoryTable;
    friend class ResultsTable;
    friend class SimulationStore;
    friend class BazaTestSeam;  // tests/support/baza_test_seam.h

    TBaza() = default;
    SQLite::Database& Db() { return *m_db; }
    // Runs `sql`, which may call lotto_row(v1, ..., vn) (see RowFunction); throws the engine's
    // exception when the statement fails.
    void RunWithRowFunction(const std::string& sql, const RowFunction& row);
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

// The number field names joined for a column list: "A1, A2, ..., A12".
std::string NumberFieldList();
