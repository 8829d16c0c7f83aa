#pragma once

#include <cstdint>

#include "data/baza.h"
#include "data/results_table.h"

// The rows of a statistic go into WynikT through ResultsTable::Replace (data/results_table.h):
// one transaction; a row that cannot be written leaves WynikT empty.

// How a statistic ended.
enum class StatisticsError {
    None,
    NoHistory,      // "Brak wyników historycznych."
    TooFewNumbers,  // "Za mało liczb w wynikach historycznych."
    Unavailable,    // "Dla wybranych składowych statystyki ta funkcja jest niedostępna."
    NotComputed,    // the chosen components compute nothing for this statistic; no message
    WriteFailed,    // a row of WynikT could not be written: WynikT is left empty
};

struct StatisticsResult {
    StatisticsError error = StatisticsError::None;
    int64_t failedDraw = -1;  // WriteFailed: 0-based position of the draw being processed
    bool aborted = false;     // stopped by the user; the rows found so far are kept
    int64_t draws = 0;        // draws the statistic walked over (progress total)
    int64_t rows = 0;         // rows written to WynikT
};
