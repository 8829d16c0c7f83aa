#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/draw_date.h"
#include "data/number_row.h"
#include "data/table_view.h"

class TBaza;

// One stored draw of HistoriaT.
struct HistoryRecord {
    int64_t key = 0;       // "rid", equal to "Id_Historia"
    std::string date;      // "Data" as stored (ISO "yyyy-mm-dd")
    std::string dateText;  // "DataStr" ("dd.mm.yyyy")
    NumberRow numbers;     // "A1".."A12"
    bool marked = false;   // "Zaz"
};

// A draw to be stored: its date and numbers.
struct DatedNumbers {
    DrawDate date;
    NumberRow numbers;
};

// How many rows a view of the history holds, and the dates of its first and last row in the
// view's order.
struct HistorySpan {
    int64_t count = 0;
    std::string firstDate;  // ISO, empty when the view is empty
    std::string lastDate;
};

// The operations on the draw history (HistoriaT). Engine failures throw DbFailure unless a
// function says otherwise.
class HistoryTable {
public:
    static HistorySpan Span(TBaza& baza, const TableView& view);
    static std::optional<HistoryRecord> Read(TBaza& baza, int64_t key);
    // The rows of a view in its order.
    static std::vector<HistoryRecord> Read(TBaza& baza, const TableView& view);
    // Hands every draw's numbers and mark to `visit` in the table's own order until it returns
    // false.
    static void ForEachDraw(TBaza& baza, const std::function<bool(const NumberRow& numbers, bool marked)>& visit);

    // Replaces every row with `draws` (keys 1..n, unmarked) in one transaction.
    static void Replace(TBaza& baza, const std::vector<DatedNumbers>& draws);
    // Appends a draw with the next key in one transaction; returns the key.
    static int64_t Append(TBaza& baza, const DatedNumbers& draw);

    // Replaces the date and numbers of the row `key`, committed at once. True when that row
    // changed, false when there is no such row; a failure of the engine is thrown as DbFailure.
    static bool Update(TBaza& baza, int64_t key, const DatedNumbers& draw);
    // Single changes of the row `key`, each committed at once. True when that row changed;
    // false when there is no such row or the engine refused the change (nothing changed).
    static bool Delete(TBaza& baza, int64_t key);
    static bool SetMark(TBaza& baza, int64_t key, bool marked);
    static bool ToggleMark(TBaza& baza, int64_t key);

    // Sets the mark of the rows `keys` in one transaction, committed at the end and also when
    // `stop` answers true before a row (the rows done so far keep their change); `done` hears
    // the count after each row. Returns the rows changed.
    static int64_t SetMarks(TBaza& baza, const std::vector<int64_t>& keys, bool marked,
                            const std::function<bool()>& stop, const std::function<void(int64_t)>& done);
};
