#pragma once

#include <cstdint>
#include <optional>

#include "base/lotto_error.h"
#include "data/baza.h"
#include "data/results_table.h"

// The rows of a statistic go into WynikT through ResultsTable::Replace (data/results_table.h):
// one transaction; a row that cannot be written leaves WynikT empty.

// Why a statistic was not computed: refusals of its inputs, not failures.
enum class StatisticsError {
    None,
    NoHistory,      // "Brak wyników historycznych."
    TooFewNumbers,  // "Za mało liczb w wynikach historycznych."
    Unavailable,    // "Dla wybranych składowych statystyki ta funkcja jest niedostępna."
    NotComputed,    // the chosen components compute nothing for this statistic; no message
};

struct StatisticsResult {
    StatisticsError error = StatisticsError::None;
    // A row of WynikT could not be written: WynikT is left empty. ErrorTask::WriteStatistics, the
    // line being the 1-based position of the draw being processed.
    std::optional<LottoError> failure;
    bool aborted = false;  // stopped by the user; the rows found so far are kept
    int64_t draws = 0;     // draws the statistic walked over (progress total)
    int64_t rows = 0;      // rows written to WynikT
};

// The failure of the row that `rows` could not write, met at the draw at 0-based position `draw`.
inline LottoError StatisticsWriteFailure(const ResultsTable::Inserter& rows, int64_t draw) {
    LottoError failure = rows.LastFailure().During(ErrorTask::WriteStatistics);
    failure.line = draw + 1;
    return failure;
}
