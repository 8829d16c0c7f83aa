#include "generator/bet_generation.h"

#include "data/baza.h"
#include "generator/pool_summary.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>

namespace {

constexpr int kBonusFieldIndex = 5;  // "A6"

// INSERT of the first `marks` number fields, plus "A6" for a bonus number.
std::string InsertBetSql(int marks, bool withBonus) {
    std::string fields;
    std::string values;
    for (int i = 1; i <= marks; ++i) {
        fields += (i > 1 ? ", " : "") + NumberFieldName(i);
        values += i > 1 ? ", ?" : "?";
    }
    if (withBonus) {
        fields += ", " + NumberFieldName(kBonusFieldIndex + 1);
        values += ", ?";
    }
    return "INSERT INTO " + TableDefinition(TableId::Liczba).name + " (" + fields + ") VALUES (" + values + ")";
}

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
    state.MarksPerBet = marks;

    // A corrected spin edit refreshes the pool summary, which also resets the count asked for.
    int64_t count = result.MarksCorrected ? BetsToGenerateLimit(state.PossibleBets) : request.Count;
    count = std::max<int64_t>(count, 0);
    if (static_cast<uint64_t>(count) > state.PossibleBets) count = static_cast<int64_t>(state.PossibleBets);
    result.Requested = count;

    SQLite::Transaction transaction(baza.Db());
    baza.Empty(TableId::Liczba);
    SQLite::Statement insert(baza.Db(), InsertBetSql(marks, withBonus));
    result.Counted = DrawDistinctBets(state, marks, withBonus, count, random, progress, [&](const NumberRow& row) {
        for (int i = 0; i < marks; ++i) insert.bind(i + 1, row.a[i]);
        if (withBonus) insert.bind(marks + 1, row.a[kBonusFieldIndex]);
        // A row that cannot be stored is dropped without a message; the bet still counts.
        insert.tryExecuteStep();
        insert.tryReset();
    });
    transaction.commit();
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
