#include "generator/bet_generation.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "data/baza.h"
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

// Appends bets to LiczbaT in batches. A batch the database refuses is retried
// row by row, so that only the rows that cannot be stored are dropped, without
// a message, as a failed insert of a single bet is.
class BetInserter {
public:
    BetInserter(SQLite::Database& db, int marks, bool withBonus)
        : m_marks(marks),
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
    bool Execute(SQLite::Statement& statement, size_t firstRow, size_t rows) {
        const size_t first = firstRow * static_cast<size_t>(m_valuesPerRow);
        const size_t count = rows * static_cast<size_t>(m_valuesPerRow);
        for (size_t i = 0; i < count; ++i) statement.bind(static_cast<int>(i + 1), m_pending[first + i]);
        const bool stored = statement.tryExecuteStep() == SQLITE_DONE;
        statement.tryReset();
        return stored;
    }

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

    SQLite::Transaction transaction(baza.Db());
    // The bets drawn are distinct already: the unique bet key is built once at the end.
    TBaza::UniqueKeysSuspended keys(baza, TableId::Liczba);
    baza.Empty(TableId::Liczba);
    {
        BetInserter inserter(baza.Db(), marks, withBonus);
        // A bet counts once drawn, also when its row cannot be stored.
        result.Counted = DrawDistinctBets(state, marks, withBonus, count, random, progress,
                                          [&](const NumberRow& row) { inserter.Add(row); });
        inserter.Flush();
    }
    keys.Rebuild();
    transaction.commit();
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
    SQLite::Transaction transaction(baza.Db());
    SQLite::Statement update(baza.Db(), "UPDATE " + TableDefinition(TableId::Liczba).name + " SET " +
                                            NumberFieldName(kBonusFieldIndex + 1) + " = ? WHERE rid = ?");
    for (const int64_t key : keys) {
        if (progress.AbortRequested()) {
            result.Aborted = true;
            break;
        }
        update.bind(1, DrawBonusNumber(bonus, random));
        update.bind(2, key);
        update.tryExecuteStep();  // a row that cannot be written keeps its old number
        update.tryReset();
        progress.StepDone(++result.Done);
    }
    transaction.commit();
    return result;
}
