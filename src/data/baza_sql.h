#pragma once

// The data layer's own helpers for building and running its statements. Included only by the
// units of src/data; everything above them reaches the tables through named operations.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <string>
#include <utility>
#include <vector>

#include "data/baza.h"
#include "data/db_error.h"

// Runs `work`; a failure of the engine leaves it as DbFailure for the file of `baza`.
template <typename Work>
decltype(auto) ReportingFailure(const TBaza& baza, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const SQLite::Exception& e) {
        throw DbFailure(DbErrorFrom(e, baza.Path()));
    }
}

// The WHERE condition of a view's filter (empty for none) and the texts bound to its '?'.
struct ViewCondition {
    std::string where;
    std::vector<std::string> args;
};
ViewCondition ConditionOf(const TableView& view);

// " WHERE <condition>" for a view with a filter, "" without one.
std::string WhereClause(const ViewCondition& condition);
// Binds the condition's texts from parameter 1 on.
void BindCondition(SQLite::Statement& st, const ViewCondition& condition);
// "SELECT <columns> FROM <table> [WHERE ...] ORDER BY <the view's order>".
std::string SelectInOrder(const TableView& view, const ViewCondition& condition, const std::string& columns);

// The twelve number fields of the current row from column `firstColumn` on (NULL reads as 0).
NumberRow ReadNumbers(SQLite::Statement& st, int firstColumn);
// Binds A1..A12 of `row` from parameter `first` on; a zero entry is bound as NULL.
void BindNumbers(SQLite::Statement& st, int first, const NumberRow& row);
