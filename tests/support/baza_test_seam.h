#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

#include "data/baza.h"

// The data layer's test seam: the connection of a TBaza for tests that set up or inspect the
// tables directly (rows no command writes, a full disk, a read-only connection, a statement
// trace). Program code reaches the tables only through the data layer's named operations.
class BazaTestSeam {
public:
    static SQLite::Database& Db(TBaza& baza) { return baza.Db(); }
    // The statement walk the data layer's bulk operations run on (TBaza::RowFunction).
    static void RunWithRowFunction(TBaza& baza, const std::string& sql, const TBaza::RowFunction& row) {
        baza.RunWithRowFunction(sql, row);
    }
};
