#pragma once

#include <optional>
#include <string>

#include "base/lotto_error.h"

namespace SQLite {
class Database;
}

// The layout of the working tables in a database file, compared with the table
// definitions, and the upgrades of older layouts.

// The first difference between the tables of `db` and the definitions (the
// table, the field and what differs), or nothing when every table has exactly
// the defined columns and there is no other table. `allowMissingTables` accepts a file that
// lacks some of the tables (they are created afterwards).
std::optional<LayoutDifference> CompareTables(SQLite::Database& db, bool allowMissingTables = false);

// Number of tables in the file (any name); 0 for a new, empty file.
int CountTables(SQLite::Database& db);
// True when the file holds at least one table of the definitions.
bool HasAnyOwnTable(SQLite::Database& db);

// Creates the missing tables and indexes (IF NOT EXISTS).
void CreateMissingTables(SQLite::Database& db);

// Brings a file of layout `version` to the current layout, one version at a
// time, inside the caller's transaction. Version 0 is a file written before the
// layout had a version: its tables are already those of version 1.
void UpgradeLayout(SQLite::Database& db, int version);
