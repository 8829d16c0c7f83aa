#include "generator/bet_generation.h"

#include <algorithm>
#include <vector>

#include "data/baza.h"
#include "data/bet_table.h"
#include "data/db_error.h"
#include "generator/bet_store.h"
#include "generator/pool_summary.h"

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

    try {
        baza.RunInTransaction([&] {
            // The bets drawn are distinct already: the unique bet key is built once at the end.
            TBaza::UniqueKeysSuspended keys(baza, TableId::Liczba);
            baza.Empty(TableId::Liczba);
            // The bets fill the first `marks` fields, and "A6" with a bonus number.
            BetRowWriter writer(baza, withBonus ? std::max(marks, kBonusFieldIndex + 1) : marks);
            // A bet counts once drawn, also when the table refused its row.
            result.Counted = DrawDistinctBets(state, marks, withBonus, count, random, progress,
                                              [&](const NumberRow& row) { writer.Insert(row); });
            writer.Flush();
            keys.Rebuild();
        });
    } catch (const DbFailure& failure) {
        result.Error = failure.Error();
    }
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
    const std::vector<int64_t> keys = baza.RowKeys(TableView{TableId::Liczba});
    result.Rows = static_cast<int64_t>(keys.size());
    if (keys.empty() || bonus.PoolCount == 0) return result;

    progress.Start(result.Rows);
    try {
        baza.RunInTransaction([&] {
            BetTable::FieldSetter update(baza, kBonusField);
            for (const int64_t key : keys) {
                if (progress.AbortRequested()) {
                    result.Aborted = true;
                    break;
                }
                // A row the table refuses keeps its old number; any other failure stops the run.
                update.Set(key, DrawBonusNumber(bonus, random));
                progress.StepDone(++result.Done);
            }
        });
    } catch (const DbFailure& failure) {
        result.Error = failure.Error();
    }
    if (result.Error) result.Done = 0;
    return result;
}
