#include "data/baza_schema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "data/table_defs.h"

namespace {

struct Column {
    std::string name;
    std::string type;
    bool key = false;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Same(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// A name read from the file, quoted for SQL (a quote inside is doubled).
std::string QuotedName(const std::string& name) {
    std::string quoted(1, '"');
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The columns a table must have: the row key, then every stored field in table order.
std::vector<Column> ExpectedColumns(const TableDef& table) {
    std::vector<Column> columns{{RowKeyName(), "INTEGER", true}};
    for (const auto& f : table.fields) {
        if (f.type == FieldType::Calculated) continue;
        columns.push_back({f.name, SqlTypeOf(f.type), false});
    }
    return columns;
}

std::vector<Column> ActualColumns(SQLite::Database& db, const std::string& table) {
    std::vector<Column> columns;
    SQLite::Statement st(db, "SELECT name, type, pk FROM pragma_table_info(?)");
    st.bind(1, table);
    while (st.executeStep())
        columns.push_back({st.getColumn(0).getString(), st.getColumn(1).getString(), st.getColumn(2).getInt() != 0});
    return columns;
}

bool Contains(const std::vector<Column>& columns, const std::string& name) {
    return std::any_of(columns.begin(), columns.end(), [&](const Column& c) { return Same(c.name, name); });
}

std::optional<LayoutDifference> CompareColumns(const std::string& table, const std::vector<Column>& expected,
                                               const std::vector<Column>& actual) {
    const auto difference = [&](LayoutFault fault, const std::string& field, std::string found = {},
                                std::string wanted = {}) {
        return LayoutDifference{fault, table, field, std::move(found), std::move(wanted)};
    };
    for (const auto& e : expected) {
        if (!Contains(actual, e.name)) return difference(LayoutFault::MissingField, e.name);
    }
    for (const auto& a : actual) {
        if (!Contains(expected, a.name)) return difference(LayoutFault::UnknownField, a.name);
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        const Column& e = expected[i];
        const Column& a = actual[i];
        if (!Same(e.name, a.name)) return difference(LayoutFault::FieldOrder, {});
        if (!Same(e.type, a.type)) return difference(LayoutFault::FieldType, e.name, a.type, e.type);
        if (e.key != a.key) return difference(LayoutFault::NotRowKey, e.name);
    }
    return std::nullopt;
}

std::vector<std::string> TableNames(SQLite::Database& db) {
    std::vector<std::string> names;
    SQLite::Statement st(db,
                         "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                         "ESCAPE '\\' ORDER BY name");
    while (st.executeStep()) names.push_back(st.getColumn(0).getString());
    return names;
}

bool IsOwnTable(const std::string& name) {
    const auto& defs = AllTableDefinitions();
    return std::any_of(defs.begin(), defs.end(), [&](const TableDef& d) { return Same(d.name, name); });
}

}  // namespace

std::optional<LayoutDifference> CompareTables(SQLite::Database& db, bool allowMissingTables) {
    const std::vector<std::string> names = TableNames(db);
    for (const auto& name : names) {
        if (!IsOwnTable(name)) return LayoutDifference{LayoutFault::UnknownTable, name, {}, {}, {}};
    }
    for (const auto& def : AllTableDefinitions()) {
        const bool present =
            std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Same(n, def.name); });
        if (!present) {
            if (allowMissingTables) continue;
            return LayoutDifference{LayoutFault::MissingTable, def.name, {}, {}, {}};
        }
        if (auto difference = CompareColumns(def.name, ExpectedColumns(def), ActualColumns(db, def.name)))
            return difference;
    }
    return std::nullopt;
}

int CountTables(SQLite::Database& db) { return static_cast<int>(TableNames(db).size()); }

bool HasAnyOwnTable(SQLite::Database& db) {
    const auto names = TableNames(db);
    return std::any_of(names.begin(), names.end(), IsOwnTable);
}

void CreateMissingTables(SQLite::Database& db) {
    for (const auto& def : AllTableDefinitions()) {
        for (const auto& sql : CreateStatements(def)) db.exec(sql);
    }
}

void UpgradeLayout(SQLite::Database& db, int version) {
    // One step per version; the last one reaches kBazaSchemaVersion. Version 0 -> 1: the layout is
    // unchanged, the file only gets its mark and version (set by the caller). 1 -> 2: LiczbaT gains
    // its bet key column. 2 -> 3: the key is stored in each row instead of computed on each read,
    // and indexes the layout no longer has go (the simulation's hit bets, stored in the order of
    // their numbers, once had an index by numbers that slowed every write of them). The opening
    // brings the key column of every file that lacks it, or computes it, to the stored form.
    if (version < 3) {
        for (const auto& def : AllTableDefinitions()) {
            const std::vector<std::string> wanted = IndexNames(def);
            std::vector<std::string> stale;
            SQLite::Statement st(db,
                                 "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql "
                                 "IS NOT NULL");
            st.bind(1, def.name);
            while (st.executeStep()) {
                const std::string name = st.getColumn(0).getString();
                if (std::none_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return Same(w, name); }))
                    stale.push_back(name);
            }
            for (const auto& name : stale) db.exec("DROP INDEX " + QuotedName(name));
        }
    }
}
