#pragma once

#include <string>
#include <vector>

// The eight working tables: their fields in table order, how a grid shows each
// field by default, and the named orders the commands switch between.

enum class TableId { Liczba, Historia, Wynik, WynPor, Traf, WynTraf, Temp2, Tempor };

enum class FieldType { Integer, SmallInt, Date, Text, Boolean, Currency, Calculated };

struct FieldDef {
    std::string name;  // field name as the commands use it ("A1", "Data")
    FieldType type;
    std::string title;  // default grid title
    int width;          // display width in characters
    bool centred;
    bool visible;  // shown by a grid unless its own column list says otherwise
};

struct NamedOrder {
    std::string name;     // "" is the table's own order
    std::string orderBy;  // SQL ORDER BY list
};

// A column the database computes from the fields when a row is written and never shows: a key with no NULLs
// under a unique index, so that two equal rows cannot both be stored.
struct KeyColumn {
    std::string name;        // "Klucz"
    std::string expression;  // SQL over the fields
};

struct TableDef {
    TableId id;
    std::string name;              // "LiczbaT"; also the SQL table name
    std::string fileName;          // name the table had as a file; kept for listings and messages
    std::vector<FieldDef> fields;  // table order; the calculated "Lp" has no SQL column
    std::vector<NamedOrder> orders;
    std::string defaultOrder;           // active order at start ("idx_data" for the history)
    std::vector<KeyColumn> uniqueKeys;  // LiczbaT: the bet key
};

const TableDef& TableDefinition(TableId id);
const std::vector<TableDef>& AllTableDefinitions();
// ORDER BY text of a named order; the table's own order for "" or an unknown name.
std::string OrderClause(const TableDef& table, const std::string& orderName);
// The hidden integer key of every table ("rid"), which fixes the table's own order.
const char* RowKeyName();
// The SQL column type of a field type ("INTEGER", "TEXT").
std::string SqlTypeOf(FieldType type);
// Name of the bet key column of LiczbaT. Its value for a row is BetKey(row) (data/bet_key.h).
inline constexpr const char* kBetKeyColumn = "Klucz";

// CREATE TABLE / CREATE INDEX statements for a table.
std::vector<std::string> CreateStatements(const TableDef& table);
// Column definition of a key column: "Klucz INTEGER NOT NULL GENERATED ALWAYS AS (...) STORED".
std::string KeyColumnDefinition(const KeyColumn& key);
// Names of the indexes CreateStatements makes for a table.
std::vector<std::string> IndexNames(const TableDef& table);
// Name of the unique index of a key column ("LiczbaT_Klucz").
std::string KeyIndexName(const TableDef& table, const KeyColumn& key);
// CREATE UNIQUE INDEX statement of a key column.
std::string KeyIndexStatement(const TableDef& table, const KeyColumn& key);
