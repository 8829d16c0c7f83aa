/*
 * Wraps the HistoriaT table access of HistoryTable and TBaza for the history tab and the other
 * commands. Records read from the table become HistoryRow values with their ISO date parsed, and
 * HistoryEntry values are cut down to date and numbers before they are written. Reads, single
 * edits and marks pass straight to HistoryTable. ReplaceHistory and ClearHistory turn a DbFailure
 * into a return value, while the other functions do not catch it here. The search helpers read the
 * whole view and test each row in turn with DrawMatches.
 */
#include "history/history_store.h"

#include <algorithm>

#include "app/edition.h"
#include "app/progress.h"
#include "data/db_error.h"
#include "data/history_table.h"

namespace {

// A date that FromIsoDate rejects leaves row.date at its default value rather than failing the
// read.
HistoryRow RowOf(const HistoryRecord& record) {
    HistoryRow row;
    row.key = record.key;
    if (auto date = FromIsoDate(record.date)) row.date = *date;
    row.numbers = record.numbers;
    row.marked = record.marked;
    return row;
}

// Only the date and the numbers are passed on, so the mark of a HistoryEntry never reaches the
// table through AddDraw, EditDraw or ReplaceHistory.
DatedNumbers Stored(const HistoryEntry& draw) { return {draw.date, draw.numbers}; }

}  // namespace

TableView HistoryView(const std::optional<HistoryDateRange>& range, const std::string& order) {
    return TableView{TableId::Historia, order, range};
}

// A single configured count wins even over a current draw. Otherwise the width is the highest
// field holding a non-zero value, scanning down from kNumberFieldCount: with A1..A6 filled and A7
// onward zero, the width is 6. An all-zero draw falls through to DrawSize.
int HistoryDrawSize(const TEdition& edition, const std::optional<NumberRow>& currentDraw) {
    const auto& counts = edition.HistoryDrawCounts;
    if (counts.size() == 1) return counts.front();
    if (currentDraw) {
        for (int i = kNumberFieldCount; i >= 1; --i) {
            if (currentDraw->a[static_cast<size_t>(i - 1)] != 0) return i;
        }
    }
    return edition.DrawSize;
}

// First and last come from the span in the view's own order, so a descending view names the latest
// date first. A date FromIsoDate cannot parse is shown as its raw text.
std::string HistoryStatusText(TBaza& baza, const TableView& view, int drawSize) {
    const HistorySpan span = HistoryTable::Span(baza, view);
    const int64_t count = span.count;
    if (count == 0) return "Brak zbioru historycznego ";
    const std::string& first = span.firstDate;
    const std::string& last = span.lastDate;
    const auto shown = [](const std::string& iso) {
        const auto date = FromIsoDate(iso);
        return date ? FormatDrawDate(*date) : iso;
    };
    return "Historia od " + shown(first) + " do " + shown(last) + ", " + std::to_string(count) + " ciągów ( ciąg " +
           std::to_string(drawSize) + " liczbowy ) ";
}

std::optional<HistoryRow> ReadHistoryRow(TBaza& baza, int64_t key) {
    const auto record = HistoryTable::Read(baza, key);
    if (!record) return std::nullopt;
    return RowOf(*record);
}

std::vector<HistoryRow> ReadHistoryRows(TBaza& baza, const TableView& view) {
    std::vector<HistoryRow> rows;
    for (const HistoryRecord& record : HistoryTable::Read(baza, view)) rows.push_back(RowOf(record));
    return rows;
}

// Only a DbFailure becomes a returned error; any other exception passes through to the caller.
std::optional<LottoError> ReplaceHistory(TBaza& baza, const std::vector<HistoryEntry>& draws) {
    std::vector<DatedNumbers> stored;
    stored.reserve(draws.size());
    for (const HistoryEntry& draw : draws) stored.push_back(Stored(draw));
    try {
        HistoryTable::Replace(baza, stored);
        return std::nullopt;
    } catch (const DbFailure& e) {
        return e.Error();
    }
}

int64_t AddDraw(TBaza& baza, const HistoryEntry& draw) { return HistoryTable::Append(baza, Stored(draw)); }

bool EditDraw(TBaza& baza, int64_t key, const HistoryEntry& draw) {
    return HistoryTable::Update(baza, key, Stored(draw));
}

bool DeleteDraw(TBaza& baza, int64_t key) { return HistoryTable::Delete(baza, key); }

// Empties the table through TBaza directly, and a DbFailure becomes false.
bool ClearHistory(TBaza& baza) {
    try {
        baza.Empty(TableId::Historia);
        return true;
    } catch (const DbFailure&) {
        return false;
    }
}

// Clamping drawSize keeps the search inside the row; a size of 0 matches only patterns without
// main numbers. The bonus is compared with the field at HighestNumberField - 1, but only when the
// edition has one and the pattern sets it, so an empty pattern matches every draw. Example:
// pattern {3, 17} with size 6 matches draw 3 8 17 21 30 44.
bool DrawMatches(const NumberRow& draw, const DrawPattern& pattern, int drawSize, const TEdition& edition) {
    const int fields = std::clamp(drawSize, 0, kNumberFieldCount);
    const auto first = draw.a.begin();
    for (int n : pattern.numbers) {
        if (std::find(first, first + fields, n) == first + fields) return false;
    }
    if (edition.HasBonus() && pattern.bonus != 0) {
        return draw.a[static_cast<size_t>(edition.HighestNumberField() - 1)] == pattern.bonus;
    }
    return true;
}

// Every call reads the whole view again. A negative fromRow starts at 0, and calling again with
// the last result plus one finds the next match. The result is a position in the view, not a row
// key.
std::optional<int> FindDraw(TBaza& baza, const TableView& view, const DrawPattern& pattern, int fromRow, int drawSize,
                            const TEdition& edition) {
    const std::vector<HistoryRecord> records = HistoryTable::Read(baza, view);
    for (size_t row = static_cast<size_t>(std::max(fromRow, 0)); row < records.size(); ++row) {
        if (DrawMatches(records[row].numbers, pattern, drawSize, edition)) return static_cast<int>(row);
    }
    return std::nullopt;
}

bool SetDrawMark(TBaza& baza, int64_t key, bool marked) { return HistoryTable::SetMark(baza, key, marked); }

bool ToggleDrawMark(TBaza& baza, int64_t key) { return HistoryTable::ToggleMark(baza, key); }

// The keys are taken once, before the progress starts, so its total is the row count of the view
// at that moment. The abort and step callbacks are handed to SetMarks, which supplies the returned
// count.
int64_t SetAllDrawMarks(TBaza& baza, const TableView& view, bool marked, ProgressSink& progress) {
    const std::vector<int64_t> keys = baza.RowKeys(view);
    progress.Start(static_cast<int64_t>(keys.size()));
    return HistoryTable::SetMarks(
        baza, keys, marked, [&] { return progress.AbortRequested(); }, [&](int64_t done) { progress.StepDone(done); });
}

// The default HistoryView has no date range, so marked draws outside the range the history tab
// shows are read too.
std::vector<HistoryRow> MarkedDraws(TBaza& baza) {
    TableView view = HistoryView();
    view.markedOnly = true;
    return ReadHistoryRows(baza, view);
}
