#include "generator/bet_generation.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "data/baza.h"
#include "data/db_error.h"
#include "generator/pool_summary.h"

namespace {

// Rows per INSERT statement: one statement for many rows halves the work of the database engine.
constexpr int kRowsPerInsert = 50;

// INSERT of `rows` rows of the first `marks` number fields, plus "A6" for a bonus number.
std::string InsertBetsSql(int marks, bool withBonus, int rows) {
    std::string fields;
    std::string tuple = "(";
    for (int i = 1; i <= marks; ++i) {
        fields += (i > 1 ? ", " : "") + NumberFieldName(i);
        tuple += i > 1 ? ", ?" : "?";
    }
    if (withBonus) {
        fields += ", " + NumberFieldName(kBonusFieldIndex + 1);
        tuple += ", ?";
    }
    tuple += ")";
    std::string sql = "INSERT INTO " + TableDefinition(TableId::Liczba).name + " (" + fields + ") VALUES ";
    for (int r = 0; r < rows; ++r) sql += (r > 0 ? ", " : "") + tuple;
    return sql;
}

// Appends bets to LiczbaT in batches. A batch that the table refuses (a row that
// breaks one of its constraints) is retried row by row, so that only the refused
// rows are dropped, without a message, as a failed insert of a single bet is.
// Any other failure (a full disk, a read-only file) stops the run by throwing:
// the caller rolls the whole set back.
class BetInserter {
public:
    BetInserter(SQLite::Database& db, int marks, bool withBonus)
        : m_db(db),
          m_marks(marks),
          m_withBonus(withBonus),
          m_valuesPerRow(marks + (withBonus ? 1 : 0)),
          m_batch(db, InsertBetsSql(marks, withBonus, kRowsPerInsert)),
          m_single(db, InsertBetsSql(marks, withBonus, 1)) {
        m_pending.reserve(static_cast<size_t>(kRowsPerInsert * m_valuesPerRow));
    }

    void Add(const NumberRow& row) {
        for (int i = 0; i < m_marks; ++i) m_pending.push_back(row.a[i]);
        if (m_withBonus) m_pending.push_back(row.a[kBonusFieldIndex]);
        if (m_pending.size() == static_cast<size_t>(kRowsPerInsert * m_valuesPerRow)) Flush();
    }

    void Flush() {
        const size_t rows = m_pending.size() / static_cast<size_t>(m_valuesPerRow);
        if (rows == static_cast<size_t>(kRowsPerInsert) && Execute(m_batch, 0, rows)) {
            m_pending.clear();
            return;
        }
        for (size_t r = 0; r < rows; ++r) Execute(m_single, r, 1);
        m_pending.clear();
    }

private:
    // True when the rows were stored, false when the table refused them; throws on any other failure.
    bool Execute(SQLite::Statement& statement, size_t firstRow, size_t rows) {
        const size_t first = firstRow * static_cast<size_t>(m_valuesPerRow);
        const size_t count = rows * static_cast<size_t>(m_valuesPerRow);
        for (size_t i = 0; i < count; ++i) statement.bind(static_cast<int>(i + 1), m_pending[first + i]);
        const int code = statement.tryExecuteStep();
        statement.tryReset();
        if (code == SQLITE_DONE) return true;
        if ((code & 0xff) == SQLITE_CONSTRAINT) return false;
        throw SQLite::Exception(m_db.getHandle(), code);
    }

    SQLite::Database& m_db;
    int m_marks;
    bool m_withBonus;
    int m_valuesPerRow;
    std::vector<int> m_pending;
    SQLite::Statement m_batch;
    SQLite::Statement m_single;
};

}  // namespace

int ClampMarks(const TEdition& edition, int marks) { return std::clamp(marks, 1, edition.MaxMarks); }

GenerationResult GenerateBets(const TEdition& edition, GeneratorState& state, const GenerationRequest& request,
                              TBaza& baza, RandomSource& random, ProgressSink& progress) {
    GenerationResult result;
    const int marks = ClampMarks(edition, request.Marks);
    const bool withBonus = request.WithBonus && edition.HasBonus();
    result.Marks = marks;
    result.MarksCorrected = marks != request.Marks;

    // The derived state must match the marks used, also when the spin edit was corrected.
    RebuildPoolDerivedState(state.Main);
    if (edition.HasBonus()) RebuildPoolDerivedState(state.Bonus);
    state.PossibleBets = CountPossibleBets(state, marks, withBonus);

    // A corrected spin edit refreshes the pool summary, which also resets the count asked for.
    int64_t count = result.MarksCorrected ? BetsToGenerateLimit(state.PossibleBets) : request.Count;
    count = std::max<int64_t>(count, 0);
    if (static_cast<uint64_t>(count) > state.PossibleBets) count = static_cast<int64_t>(state.PossibleBets);
    result.Requested = count;

    result.Error = TryInTransaction(baza.Db(), baza.Path(), [&] {
        // The bets drawn are distinct already: the unique bet key is built once at the end.
        TBaza::UniqueKeysSuspended keys(baza, TableId::Liczba);
        baza.Empty(TableId::Liczba);
        BetInserter inserter(baza.Db(), marks, withBonus);
        // A bet counts once drawn, also when the table refused its row.
        result.Counted = DrawDistinctBets(state, marks, withBonus, count, random, progress,
                                          [&](const NumberRow& row) { inserter.Add(row); });
        inserter.Flush();
        keys.Rebuild();
    });
    if (result.Error) {
        result.Counted = 0;
        return result;
    }
    // Set only now: after a rollback the previous bets, and their size, stay.
    state.MarksPerBet = marks;
    result.Aborted = result.Counted < count;
    return result;
}

BonusRenumberResult GenerateBonusNumbers(const GeneratorState& state, TBaza& baza, RandomSource& random,
                                         ProgressSink& progress) {
    BonusRenumberResult result;
    NumberPool bonus = state.Bonus;
    RebuildPoolDerivedState(bonus);
    const std::vector<int64_t> keys = baza.RowKeys(TableView{TableId::Liczba, "", "", {}});
    result.Rows = static_cast<int64_t>(keys.size());
    if (keys.empty() || bonus.PoolCount == 0) return result;

    progress.Start(result.Rows);
    result.Error = TryInTransaction(baza.Db(), baza.Path(), [&] {
        SQLite::Statement update(baza.Db(), "UPDATE " + TableDefinition(TableId::Liczba).name + " SET " +
                                                NumberFieldName(kBonusFieldIndex + 1) + " = ? WHERE rid = ?");
        for (const int64_t key : keys) {
            if (progress.AbortRequested()) {
                result.Aborted = true;
                break;
            }
            update.bind(1, DrawBonusNumber(bonus, random));
            update.bind(2, key);
            // A row the table refuses keeps its old number; any other failure stops the run.
            const int code = update.tryExecuteStep();
            update.tryReset();
            if (code != SQLITE_DONE && (code & 0xff) != SQLITE_CONSTRAINT)
                throw SQLite::Exception(baza.Db().getHandle(), code);
            progress.StepDone(++result.Done);
        }
    });
    if (result.Error) result.Done = 0;
    return result;
}
