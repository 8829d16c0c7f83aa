#include "history/history_store.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>

#include "app/edition.h"
#include "app/progress.h"

namespace {

const std::string kTable = "HistoriaT";

std::string RowColumns() { return "rid, Data, " + NumberFieldList() + ", Zaz"; }

// "A1".."A12" from column `first` on.
HistoryRow ReadRow(SQLite::Statement& st) {
    HistoryRow row;
    row.key = st.getColumn(0).getInt64();
    if (auto date = FromIsoDate(st.getColumn(1).getString())) row.date = *date;
    row.numbers = ReadNumbers(st, 2);
    row.marked = st.getColumn(2 + kNumberFieldCount).getInt() != 0;
    return row;
}

std::string SelectSql(const TableView& view, const std::string& columns) {
    std::string sql = "SELECT " + columns + " FROM " + kTable;
    if (!view.where.empty()) sql += " WHERE " + view.where;
    return sql + " ORDER BY " + OrderClause(TableDefinition(TableId::Historia), view.order);
}

void Bind(SQLite::Statement& st, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) st.bind(static_cast<int>(i + 1), args[i]);
}

// A draw's date as stored: "yyyy-mm-dd" for "Data" and "dd.mm.yyyy" for "DataStr", written
// without the C library's formatter, since a load writes two of them for every draw.
struct DateTexts {
    char iso[11];
    char shown[11];

    explicit DateTexts(const DrawDate& date) {
        const auto put = [](char* out, unsigned value, int count) {
            for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
        };
        const auto year = static_cast<unsigned>(static_cast<int>(date.year()));
        const auto month = static_cast<unsigned>(date.month());
        const auto day = static_cast<unsigned>(date.day());
        put(iso, year, 4), put(iso + 5, month, 2), put(iso + 8, day, 2);
        iso[4] = iso[7] = '-';
        put(shown, day, 2), put(shown + 3, month, 2), put(shown + 6, year, 4);
        shown[2] = shown[5] = '.';
        iso[10] = shown[10] = '\0';
    }
};

// Binds Data, DataStr and A1..A12 from parameter `first` on; `dates` must outlive the statement's
// next execution.
void BindDraw(SQLite::Statement& st, int first, const HistoryEntry& draw, const DateTexts& dates) {
    st.bindNoCopy(first, dates.iso);
    st.bindNoCopy(first + 1, dates.shown);
    for (int i = 0; i < kNumberFieldCount; ++i) {
        const int16_t n = draw.numbers.a[static_cast<size_t>(i)];
        if (n != 0)
            st.bind(first + 2 + i, n);
        else
            st.bind(first + 2 + i);
    }
}

// One statement on the row `key`, whose key is the statement's last parameter; `bind` binds the
// others. True when it changed that row; false (nothing changed) on a database error.
template <typename BindOthers>
bool ChangeRow(TBaza& baza, const std::string& sql, int64_t key, BindOthers bindOthers) {
    try {
        SQLite::Statement st(baza.Db(), sql);
        bindOthers(st);
        st.bind(st.getBindParameterCount(), static_cast<int64_t>(key));
        return st.exec() == 1;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

std::string InsertSql() {
    return "INSERT INTO " + kTable + " (rid, Id_Historia, Data, DataStr, " + NumberFieldList() +
           ", Zaz) VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 0)";
}

}  // namespace

TableView HistoryView(const std::optional<HistoryDateRange>& range, const std::string& order) {
    TableView view{TableId::Historia, order, {}, {}};
    if (range) {
        view.where = "Data >= ? AND Data <= ?";
        view.whereArgs = {ToIsoDate(range->from), ToIsoDate(range->to)};
    }
    return view;
}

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

std::string HistoryStatusText(TBaza& baza, const TableView& view, int drawSize) {
    SQLite::Statement st(baza.Db(), "SELECT COUNT(*), MIN(Data), MAX(Data) FROM " + kTable +
                                        (view.where.empty() ? "" : " WHERE " + view.where));
    Bind(st, view.whereArgs);
    st.executeStep();
    const int64_t count = st.getColumn(0).getInt64();
    if (count == 0) return "Brak zbioru historycznego ";
    // The views are in date order, ascending or descending: the first and last rows carry the
    // smallest and largest dates.
    std::string first = st.getColumn(1).getString();
    std::string last = st.getColumn(2).getString();
    if (OrderClause(TableDefinition(TableId::Historia), view.order).find("DESC") != std::string::npos) {
        std::swap(first, last);
    }
    const auto shown = [](const std::string& iso) {
        const auto date = FromIsoDate(iso);
        return date ? FormatDrawDate(*date) : iso;
    };
    return "Historia od " + shown(first) + " do " + shown(last) + ", " + std::to_string(count) + " ciągów ( ciąg " +
           std::to_string(drawSize) + " liczbowy ) ";
}

std::optional<HistoryRow> ReadHistoryRow(TBaza& baza, int64_t key) {
    SQLite::Statement st(baza.Db(), "SELECT " + RowColumns() + " FROM " + kTable + " WHERE rid = ?");
    st.bind(1, static_cast<int64_t>(key));
    if (!st.executeStep()) return std::nullopt;
    return ReadRow(st);
}

std::vector<HistoryRow> ReadHistoryRows(TBaza& baza, const TableView& view) {
    SQLite::Statement st(baza.Db(), SelectSql(view, RowColumns()));
    Bind(st, view.whereArgs);
    std::vector<HistoryRow> rows;
    while (st.executeStep()) rows.push_back(ReadRow(st));
    return rows;
}

bool ReplaceHistory(TBaza& baza, const std::vector<HistoryEntry>& draws) {
    try {
        SQLite::Transaction transaction(baza.Db());
        baza.Db().exec("DELETE FROM " + kTable);
        SQLite::Statement insert(baza.Db(), InsertSql());
        int64_t key = 0;
        for (const HistoryEntry& draw : draws) {
            const DateTexts dates(draw.date);
            insert.bind(1, ++key);
            BindDraw(insert, 2, draw, dates);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

std::optional<int64_t> AddDraw(TBaza& baza, const HistoryEntry& draw) {
    try {
        SQLite::Transaction transaction(baza.Db());
        const int64_t key = baza.Db().execAndGet("SELECT IFNULL(MAX(rid), 0) + 1 FROM " + kTable).getInt64();
        SQLite::Statement insert(baza.Db(), InsertSql());
        const DateTexts dates(draw.date);
        insert.bind(1, key);
        BindDraw(insert, 2, draw, dates);
        insert.exec();
        transaction.commit();
        return key;
    } catch (const SQLite::Exception&) {
        return std::nullopt;
    }
}

bool EditDraw(TBaza& baza, int64_t key, const HistoryEntry& draw) {
    std::string sql = "UPDATE " + kTable + " SET Data = ?, DataStr = ?";
    for (int i = 1; i <= kNumberFieldCount; ++i) sql += ", " + NumberFieldName(i) + " = ?";
    const DateTexts dates(draw.date);
    return ChangeRow(baza, sql + " WHERE rid = ?", key, [&](SQLite::Statement& st) { BindDraw(st, 1, draw, dates); });
}

bool DeleteDraw(TBaza& baza, int64_t key) {
    return ChangeRow(baza, "DELETE FROM " + kTable + " WHERE rid = ?", key, [](SQLite::Statement&) {});
}

bool ClearHistory(TBaza& baza) {
    try {
        baza.Empty(TableId::Historia);
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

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

std::optional<int> FindDraw(TBaza& baza, const TableView& view, const DrawPattern& pattern, int fromRow, int drawSize,
                            const TEdition& edition) {
    SQLite::Statement st(baza.Db(), SelectSql(view, NumberFieldList()));
    Bind(st, view.whereArgs);
    int row = 0;
    for (; st.executeStep(); ++row) {
        if (row >= fromRow && DrawMatches(ReadNumbers(st, 0), pattern, drawSize, edition)) return row;
    }
    return std::nullopt;
}

bool SetDrawMark(TBaza& baza, int64_t key, bool marked) {
    return ChangeRow(baza, "UPDATE " + kTable + " SET Zaz = ? WHERE rid = ?", key,
                     [marked](SQLite::Statement& st) { st.bind(1, marked ? 1 : 0); });
}

bool ToggleDrawMark(TBaza& baza, int64_t key) {
    return ChangeRow(baza, "UPDATE " + kTable + " SET Zaz = NOT IFNULL(Zaz, 0) WHERE rid = ?", key,
                     [](SQLite::Statement&) {});
}

int64_t SetAllDrawMarks(TBaza& baza, const TableView& view, bool marked, ProgressSink& progress) {
    const std::vector<int64_t> keys = baza.RowKeys(view);
    progress.Start(static_cast<int64_t>(keys.size()));
    SQLite::Transaction transaction(baza.Db());
    SQLite::Statement st(baza.Db(), "UPDATE " + kTable + " SET Zaz = ? WHERE rid = ?");
    int64_t done = 0;
    for (int64_t key : keys) {
        if (progress.AbortRequested()) break;
        st.bind(1, marked ? 1 : 0);
        st.bind(2, static_cast<int64_t>(key));
        st.exec();
        st.reset();
        progress.StepDone(++done);
    }
    transaction.commit();
    return done;
}

std::vector<HistoryRow> MarkedDraws(TBaza& baza) {
    TableView view = HistoryView();
    view.where = "Zaz <> 0";
    return ReadHistoryRows(baza, view);
}
