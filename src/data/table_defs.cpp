/*
 * Describes the eight working tables as field lists, named orders and unique key columns, and
 * turns each description into SQL. The list is built once on first use and kept for the program's
 * life. AllTableDefinitions and TableDefinition hand out that shared list, and OrderClause maps an
 * order name to its ORDER BY text. CreateStatements emits CREATE TABLE, then one unique index per
 * key column, then one index per named order that sorts by more than the row key. IndexNames lists
 * those same indexes in the same order, so callers can match the two.
 */
#include "data/table_defs.h"

#include <stdexcept>

#include "data/bet_key.h"
#include "data/number_row.h"

namespace {

// Every table has a hidden integer key "rid" that fixes the table's own order.
constexpr const char* kRowKey = "rid";

// Each entry of order adds one small-integer field of width 3, centred, and visible only for
// numbers 1 to 6; for example {1..6, 8, 7, ...} gives A1 to A6 shown, then A8 before A7, both
// hidden.
void AddNumberFields(std::vector<FieldDef>& fields, const std::vector<int>& order) {
    for (int i : order) fields.push_back({NumberFieldName(i), FieldType::SmallInt, "", 3, true, i <= 6});
}

std::vector<int> Ascending() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }

// Calculated, so CreateStatements gives it no SQL column.
const FieldDef kLp{"Lp", FieldType::Calculated, "Lp", 6, true, true};

// Yields "A1, A2, ..., rid"; the row key last breaks ties between rows with equal numbers.
std::string ByNumbers() {
    std::string s;
    for (int i = 1; i <= kNumberFieldCount; ++i) s += NumberFieldName(i) + ", ";
    return s + kRowKey;
}

// Each block fills a TableDef in member order (id, name, fileName, fields, orders, defaultOrder,
// uniqueKeys) and then appends fields in table order; push order fixes the order of
// AllTableDefinitions.
std::vector<TableDef> Build() {
    std::vector<TableDef> t;
    {
        TableDef d{TableId::Liczba, "LiczbaT", "a_Liczba.db", {kLp}, {{"", kRowKey}}, "", {}};
        AddNumberFields(d.fields, Ascending());
        d.fields.push_back({"Kolejna", FieldType::Integer, "Kolejna", 6, false, false});
        d.fields.push_back({"Rodzaj", FieldType::SmallInt, "Rodzaj", 6, false, false});
        d.fields.push_back({"Powtorzenie", FieldType::Integer, "Powtorzenie", 6, false, false});
        // Gives LiczbaT a generated Klucz column and the unique index LiczbaT_Klucz, so two rows
        // with the same bet key cannot both be stored.
        d.uniqueKeys.push_back({kBetKeyColumn, BetKeySqlExpression()});
        t.push_back(d);
    }
    {
        TableDef d{TableId::Historia, "HistoriaT", "a_historia.DB", {}, {}, "idx_data", {}};
        d.fields.push_back({"Id_Historia", FieldType::Integer, "Id_Historia", 6, false, false});
        d.fields.push_back(kLp);
        d.fields.push_back({"Data", FieldType::Date, "Data", 10, false, false});
        AddNumberFields(d.fields, Ascending());
        d.fields.push_back({"Zaz", FieldType::Boolean, "Zaz", 3, false, false});
        d.fields.push_back({"DataStr", FieldType::Text, "Data", 10, false, false});
        d.orders = {{"", kRowKey},
                    {"idx_data", std::string("Data, ") + kRowKey},
                    {"idx_dataDes", std::string("Data DESC, ") + kRowKey + " DESC"}};
        t.push_back(d);
    }
    {
        TableDef d{TableId::Wynik, "WynikT", "a_wynik.db", {}, {}, "", {}};
        d.fields.push_back({"Kolejny", FieldType::Integer, "Lp", 6, true, false});
        AddNumberFields(d.fields, Ascending());
        d.fields.push_back({"Powtorzenie", FieldType::Integer, "Ilość", 5, false, true});
        d.fields.push_back({"Data", FieldType::Date, "Data", 10, false, false});
        d.fields.push_back({"Opis", FieldType::Text, "Opis", 16, false, false});
        d.fields.push_back({"DataStr", FieldType::Text, "Data", 10, false, false});
        d.orders = {{"", kRowKey},
                    {"idx_liczby", ByNumbers()},
                    {"idx_powtorzenie", std::string("Powtorzenie DESC, ") + kRowKey}};
        t.push_back(d);
    }
    {
        TableDef d{TableId::WynPor, "WynPorT", "a_wynpor.DB", {}, {{"", kRowKey}}, "", {}};
        d.fields.push_back({"Kolejny", FieldType::Integer, "Nr", 6, true, true});
        // A8 precedes A7 in this table's field order; both are hidden, being above 6.
        AddNumberFields(d.fields, {1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12});
        d.fields.push_back({"Opis", FieldType::Text, "Opis", 16, false, false});
        d.fields.push_back({"Saldo", FieldType::Currency, "Saldo", 16, false, true});
        d.fields.push_back({"Wygrana", FieldType::Currency, "Wygrana", 16, false, true});
        t.push_back(d);
    }
    {
        TableDef d{TableId::Traf, "TrafT", "a_traf.DB", {}, {{"", kRowKey}}, "", {}};
        d.fields.push_back({"Id_traf", FieldType::Integer, "Tranienia", 6, true, true});
        d.fields.push_back({"Ile", FieldType::Integer, "Ilość", 3, true, true});
        d.fields.push_back({"Opis", FieldType::Text, "Trafienie", 50, false, false});
        t.push_back(d);
    }
    {
        // Its default idx_liczby orders by the row key alone, so NeedsIndex is false and no index
        // is created for it.
        TableDef d{TableId::WynTraf, "WynTrafT", "a_wyntraf.DB", {}, {}, "idx_liczby", {}};
        d.fields.push_back({"Kolejny", FieldType::Integer, "Kolejny", 6, true, false});
        d.fields.push_back({"Wynik", FieldType::Integer, "Nr Wyniku", 6, true, true});
        AddNumberFields(d.fields, Ascending());
        d.fields.push_back({"Powtorzenie", FieldType::Integer, "Trafiono", 5, false, true});
        d.fields.push_back({"Opis", FieldType::Text, "Trafienie", 16, false, false});
        // The simulation stores its hit bets in the order of their numbers (and of the draws among
        // equal bets), so that order is the table's own and a million rows need no index built by numbers.
        d.orders = {
            {"", kRowKey}, {"idx_liczby", kRowKey}, {"idx_powtorzenie", std::string("Powtorzenie DESC, ") + kRowKey}};
        t.push_back(d);
    }
    {
        TableDef d{TableId::Temp2, "Temp2T", "a_temp.DB", {}, {{"", kRowKey}}, "", {}};
        d.fields.push_back({"Id_temp", FieldType::Integer, "Id_temp", 6, false, true});
        d.fields.push_back({"Napis", FieldType::Text, "Napis", 100, false, true});
        t.push_back(d);
    }
    {
        TableDef d{TableId::Tempor, "TemporT", "a_tempor.db", {}, {{"", kRowKey}}, "", {}};
        d.fields.push_back({"Id_Liczba", FieldType::Integer, "Id_Liczba", 6, false, true});
        AddNumberFields(d.fields, Ascending());
        t.push_back(d);
    }
    return t;
}

// Only Text and Date map to TEXT; SmallInt, Boolean, Currency and the rest become INTEGER.
std::string SqlType(FieldType type) {
    switch (type) {
        case FieldType::Text:
        case FieldType::Date:
            return "TEXT";
        default:
            return "INTEGER";
    }
}

}  // namespace

const char* RowKeyName() { return kRowKey; }

std::string SqlTypeOf(FieldType type) { return SqlType(type); }

std::string NumberFieldName(int i) { return "A" + std::to_string(i); }

const std::vector<TableDef>& AllTableDefinitions() {
    // A function-local static: built on the first call, with initialisation safe across threads,
    // and the returned reference stays valid until exit.
    static const std::vector<TableDef> tables = Build();
    return tables;
}

const TableDef& TableDefinition(TableId id) {
    for (const auto& t : AllTableDefinitions()) {
        if (t.id == id) return t;
    }
    // Every enumerator has a block in Build, so only an id cast from an out-of-range integer
    // reaches this.
    throw std::logic_error("unknown table");
}

std::string OrderClause(const TableDef& table, const std::string& orderName) {
    for (const auto& o : table.orders) {
        if (o.name == orderName) return o.orderBy;
    }
    // An unknown name falls back to the row key, so a stale order name still yields a valid ORDER
    // BY.
    return kRowKey;
}

namespace {

// The table prefix keeps order names used by several tables apart, e.g. WynikT_idx_powtorzenie and
// WynTrafT_idx_powtorzenie.
std::string IndexName(const TableDef& table, const std::string& name) { return table.name + "_" + name; }

// An order by the row key alone is the table's own and needs no index.
bool NeedsIndex(const NamedOrder& order) { return !order.name.empty() && order.orderBy != kRowKey; }

}  // namespace

std::string KeyIndexName(const TableDef& table, const KeyColumn& key) { return IndexName(table, key.name); }

// Same filter and order as CreateStatements: key indexes first, then order indexes.
std::vector<std::string> IndexNames(const TableDef& table) {
    std::vector<std::string> names;
    for (const auto& key : table.uniqueKeys) names.push_back(KeyIndexName(table, key));
    for (const auto& o : table.orders) {
        if (NeedsIndex(o)) names.push_back(IndexName(table, o.name));
    }
    return names;
}

std::vector<std::string> CreateStatements(const TableDef& table) {
    // The row key is always the first column; the fields follow in table order.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table.name + " (" + kRowKey + " INTEGER PRIMARY KEY";
    for (const auto& f : table.fields) {
        if (f.type == FieldType::Calculated) continue;
        sql += ", " + f.name + " " + SqlType(f.type);
    }
    // Key columns come after every field.
    for (const auto& key : table.uniqueKeys) sql += ", " + KeyColumnDefinition(key);
    sql += ")";
    std::vector<std::string> out{sql};
    // The table statement comes first because the indexes that follow need the table to exist.
    for (const auto& key : table.uniqueKeys) out.push_back(KeyIndexStatement(table, key));
    for (const auto& o : table.orders) {
        if (!NeedsIndex(o)) continue;
        out.push_back("CREATE INDEX IF NOT EXISTS " + IndexName(table, o.name) + " ON " + table.name + " (" +
                      o.orderBy + ")");
    }
    return out;
}

std::string KeyColumnDefinition(const KeyColumn& key) {
    // STORED: computed once when a row is written; deleting the row and rebuilding the index read it.
    return key.name + " INTEGER NOT NULL GENERATED ALWAYS AS (" + key.expression + ") STORED";
}

std::string KeyIndexStatement(const TableDef& table, const KeyColumn& key) {
    // For LiczbaT this gives "CREATE UNIQUE INDEX IF NOT EXISTS LiczbaT_Klucz ON LiczbaT (Klucz)";
    // an insert with an existing key value is rejected.
    return "CREATE UNIQUE INDEX IF NOT EXISTS " + KeyIndexName(table, key) + " ON " + table.name + " (" + key.name +
           ")";
}
