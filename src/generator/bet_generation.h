#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/edition.h"
#include "app/progress.h"
#include "app/random_source.h"
#include "data/db_error.h"
#include "data/number_row.h"
#include "generator/generator_state.h"

class TBaza;

// ---- Drawing bets (no tables) ----------------------------------------------
//
// Both functions use the derived state (PoolList, PoolCount, FavouriteCount)
// as UpdatePoolSummary / RebuildPoolDerivedState left it.

// One random bet of `marks` numbers: every favourite (ascending) gets a draw r
// from 0..99 and enters when its weight is 25, 50, 75 or 100 and r < weight;
// the remaining places are filled uniformly from PoolList, redrawing numbers
// already chosen. The numbers are in a[0..marks-1] ascending; with `withBonus`
// the bonus number (DrawBonusNumber) is in a[5] ("A6") and is drawn first.
// Returns an empty row when the pool cannot fill such a bet.
NumberRow DrawRandomBet(const GeneratorState& state, int marks, bool withBonus, RandomSource& random);

// A bonus number: each bonus favourite (ascending) gets its own weight test and
// the last one that passes wins; when none passes, a uniform pick from the
// bonus pool. 0 when the bonus pool is empty.
int DrawBonusNumber(const NumberPool& bonus, RandomSource& random);

// When a redraw-until-new loop runs into this many duplicates in a row, the
// bets not drawn yet are enumerated (when there are at most
// `MaxEnumeratedCandidates` possible bets) and the rest are picked from them.
struct DistinctDrawTuning {
    int DuplicateRunBeforeEnumeration = 32;
    uint64_t MaxEnumeratedCandidates = uint64_t{1} << 21;
};

// Draws up to `count` distinct bets as DrawRandomBet would, redrawing
// duplicates, and hands each new one to `accept` in order. Reports through
// `progress`: Start(count), AbortRequested() before every attempt and
// StepDone(k) after the k-th accepted bet. Returns the number accepted (less
// than `count` only on abort or when the pool allows fewer distinct bets).
int64_t DrawDistinctBets(const GeneratorState& state, int marks, bool withBonus, int64_t count, RandomSource& random,
                         ProgressSink& progress, const std::function<void(const NumberRow&)>& accept,
                         const DistinctDrawTuning& tuning = {});

// ---- Generation into LiczbaT ----------------------------------------------

// Marks per bet clamped to 1..MaxMarks.
int ClampMarks(const TEdition& edition, int marks);

struct GenerationRequest {
    int Marks = 0;           // SpinEdit2 as the user left it
    int64_t Count = 0;       // SpinEdit3: bets asked for
    bool WithBonus = false;  // bonus edition: "Generuj z numerkiem" selected
};

struct GenerationResult {
    int Marks = 0;                // marks used, clamped; SpinEdit2 shows it
    bool MarksCorrected = false;  // SpinEdit2 needs the corrected value and a pool summary refresh
    int64_t Requested = 0;        // bets asked for after the cap by PossibleBets
    int64_t Counted = 0;          // bets made (a row the table refused still counts)
    bool Aborted = false;
    // The write failed (full disk, read-only file ...): the whole set was rolled back, the
    // previous bets and MarksPerBet stay, Counted is 0.
    std::optional<DbError> Error;
};

// Replaces the bets of LiczbaT with distinct random bets. Refreshes the derived
// state for the clamped marks and, once the set is stored (also after an
// abort), sets MarksPerBet to them. When the marks had to be corrected, the
// count asked for becomes the spin edit's new value (BetsToGenerateLimit), as
// the pool summary sets it. Everything runs in one transaction, committed at
// the end and on abort (the bets made so far stay). The first failure that is not
// a refused row stops the run and rolls it back: the previous bets and MarksPerBet
// stay, and the failure is returned in Error.
GenerationResult GenerateBets(const TEdition& edition, GeneratorState& state, const GenerationRequest& request,
                              TBaza& baza, RandomSource& random, ProgressSink& progress);

struct BonusRenumberResult {
    int64_t Rows = 0;  // rows of LiczbaT
    int64_t Done = 0;  // rows given a new bonus number
    bool Aborted = false;
    std::optional<DbError> Error;  // the update failed and was rolled back: every bet keeps its number
};

// "Generuj numerki": gives every bet of LiczbaT, from the first, a new bonus
// number in "A6" (no duplicate check), in one transaction with progress and
// abort (the rows done so far keep their new numbers). The first failure that is
// not a refused row rolls every change back and is returned in Error. Does
// nothing when the table is empty or the bonus pool has no number.
// Asking the user first is the window's job.
BonusRenumberResult GenerateBonusNumbers(const GeneratorState& state, TBaza& baza, RandomSource& random,
                                         ProgressSink& progress);
