#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/baza.h"
#include "history/history_file.h"

class ProgressSink;
struct TEdition;

// The draw history in HistoriaT: one row per draw with its date ("Data" as ISO text for the
// order, "DataStr" as "dd.mm.yyyy"), its numbers in "A1".."A12" (the bonus number in "A6") and
// the mark "Zaz" of the history list. "Id_Historia" equals the row key. The history is shown in
// date order ("idx_data"); draws of one date keep the order they were added in, and the
// descending order ("idx_dataDes") is its exact reverse.

struct HistoryRow {
    int64_t key = 0;  // row key and "Id_Historia"
    DrawDate date;
    NumberRow numbers;
    bool marked = false;  // "Zaz"
};

// An inclusive date range of the history view.
using HistoryDateRange = DateRange;

// The history in date order, limited to `range` when given (both days included).
TableView HistoryView(const std::optional<HistoryDateRange>& range = std::nullopt,
                      const std::string& order = "idx_data");

// Width of a draw: the edition's one count of main numbers, or (when it allows several) the
// highest filled number field of `currentDraw`; DrawSize when there is no current draw or it is
// empty.
int HistoryDrawSize(const TEdition& edition, const std::optional<NumberRow>& currentDraw);

// "Historia od 27.01.1957 do 06.01.2026, 7297 ciągów ( ciąg 6 liczbowy ) " for the rows of
// `view` (first and last date in its order), or "Brak zbioru historycznego " when it has none.
std::string HistoryStatusText(TBaza& baza, const TableView& view, int drawSize);

std::optional<HistoryRow> ReadHistoryRow(TBaza& baza, int64_t key);
// The rows of a view in its order.
std::vector<HistoryRow> ReadHistoryRows(TBaza& baza, const TableView& view);

// Replaces the whole history with `draws` in one transaction: on any failure the previous
// history stays as it was. Returns the database's failure (naming its file), nothing when stored.
[[nodiscard]] std::optional<LottoError> ReplaceHistory(TBaza& baza, const std::vector<HistoryEntry>& draws);

// Single edits, each committed at once. A failure of the database changes nothing and is thrown
// as DbFailure (data/db_error.h), for the command's guarded handler to show.
// AddDraw returns the new row's key.
int64_t AddDraw(TBaza& baza, const HistoryEntry& draw);
// False when there is no row `key`.
bool EditDraw(TBaza& baza, int64_t key, const HistoryEntry& draw);

// DeleteDraw and ClearHistory return false (and change nothing) on a database error.
bool DeleteDraw(TBaza& baza, int64_t key);
bool ClearHistory(TBaza& baza);

// A search pattern: main numbers (ascending) and, in the bonus edition, a bonus number (0: none).
struct DrawPattern {
    std::vector<int> numbers;
    int bonus = 0;
    bool Empty() const { return numbers.empty() && bonus == 0; }
};

// True when every pattern number is among "A1".."A<drawSize>" of the draw and, in the bonus
// edition, the draw's bonus number equals the pattern's (when it has one).
bool DrawMatches(const NumberRow& draw, const DrawPattern& pattern, int drawSize, const TEdition& edition);
// Position (0-based, in the view's order) of the first row at or after `fromRow` that matches;
// nullopt when none does.
std::optional<int> FindDraw(TBaza& baza, const TableView& view, const DrawPattern& pattern, int fromRow, int drawSize,
                            const TEdition& edition);

// Marks of the history list.
bool SetDrawMark(TBaza& baza, int64_t key, bool marked);
bool ToggleDrawMark(TBaza& baza, int64_t key);
// Marks (or unmarks) every row of `view`, one step per row, in one transaction committed at the
// end and also when the progress asks to stop (the rows done so far keep their change). Returns
// the number of rows changed.
int64_t SetAllDrawMarks(TBaza& baza, const TableView& view, bool marked, ProgressSink& progress);

// The marked draws of the whole history, in date order: what the commands that take "the marked
// draws" read after PickMarkedDraws returned true.
std::vector<HistoryRow> MarkedDraws(TBaza& baza);
