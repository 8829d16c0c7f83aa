#pragma once

#include <optional>
#include <string>

#include "data/draw_date.h"
#include "data/table_defs.h"

// An inclusive range of draw dates: both days belong to it.
struct DateRange {
    DrawDate from;
    DrawDate to;
    bool operator==(const DateRange&) const = default;
};

// A view of a table as a grid, a listing or a command reads it: the table, one of its named
// orders, and a typed filter. The data layer turns it into its query; no query text travels
// with it.
struct TableView {
    TableId table;
    std::string order{};               // a named order, "" for the table's own order
    std::optional<DateRange> dates{};  // only rows dated within the range (tables with "Data")
    bool markedOnly = false;           // only rows marked "Zaz" (the history)
    bool operator==(const TableView&) const = default;
    // True when the view holds every row of its table.
    bool Unfiltered() const { return !dates && !markedOnly; }
};
