/*
 * Reads and writes the draw history through HistoryTable's static functions, each building its SQL
 * from the table definition and the number-field helpers. Span, both Reads, ForEachDraw and Update
 * run inside ReportingFailure. Replace, Append and SetMarks run inside one TBaza transaction.
 * Delete, SetMark and ToggleMark go through ChangeRow, which catches engine exceptions and answers
 * false. Rows inserted here get equal rid and Id_Historia, Zaz 0, and both date texts from
 * DateTexts, whose buffers the statements bind without copying.
 */
#include "data/history_table.h"

#include "baza_sql.h"  // internal to the data layer

namespace {

const std::string& HistoryTableName() { return TableDefinition(TableId::Historia).name; }

std::string RecordColumns() { return "rid, Data, DataStr, " + NumberFieldList() + ", Zaz"; }

HistoryRecord ReadRecord(SQLite::Statement& st) {
    HistoryRecord record;
    record.key = st.getColumn(0).getInt64();
    record.date = st.getColumn(1).getString();
    record.dateText = st.getColumn(2).getString();
    record.numbers = ReadNumbers(st, 3);
    // The twelve number fields occupy columns 3 to 14, so the mark is column 15.
    record.marked = st.getColumn(3 + kNumberFieldCount).getInt() != 0;
    return record;
}

// A draw's date as stored: "yyyy-mm-dd" for "Data" and "dd.mm.yyyy" for "DataStr", written
// without the C library's formatter, since a load writes two of them for every draw.
struct DateTexts {
    char iso[11];
    char shown[11];

    explicit DateTexts(const DrawDate& date) {
        const auto put = [](char* out, unsigned value, int count) {
            // Writes the low `count` decimal digits from right to left, zero-padded: put(out, 7,
            // 2) gives "07".
            for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
        };
        const auto year = static_cast<unsigned>(static_cast<int>(date.year()));
        const auto month = static_cast<unsigned>(date.month());
        const auto day = static_cast<unsigned>(date.day());
        // Fills positions 0-3, 5-6 and 8-9 of "yyyy-mm-dd", leaving 4 and 7 for the dashes set
        // next.
        put(iso, year, 4), put(iso + 5, month, 2), put(iso + 8, day, 2);
        iso[4] = iso[7] = '-';
        put(shown, day, 2), put(shown + 3, month, 2), put(shown + 6, year, 4);
        shown[2] = shown[5] = '.';
        iso[10] = shown[10] = '\0';
    }
};

// Binds Data, DataStr and A1..A12 from parameter `first` on; `dates` must outlive the statement's
// next execution.
void BindDraw(SQLite::Statement& st, int first, const DatedNumbers& draw, const DateTexts& dates) {
    // bindNoCopy keeps pointers into the DateTexts buffers, so every caller declares `dates`
    // before the exec that uses them.
    st.bindNoCopy(first, dates.iso);
    st.bindNoCopy(first + 1, dates.shown);
    BindNumbers(st, first + 2, draw.numbers);
}

std::string InsertSql() {
    // ?1 is bound once and fills both rid and Id_Historia. BindDraw starting at 2 gives the dates
    // ?2 and ?3 and the twelve numbers ?4 to ?15.
    return "INSERT INTO " + HistoryTableName() + " (rid, Id_Historia, Data, DataStr, " + NumberFieldList() +
           ", Zaz) VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, 0)";
}

}  // namespace

// One statement on the row `key`, whose key is the statement's last parameter; `bindOthers`
// binds the others. A failure of the engine changes nothing and answers false, which the
// caller reports as a change not made.
template <typename BindOthers>
static bool ChangeRow(SQLite::Database& db, const std::string& sql, int64_t key, BindOthers bindOthers) {
    try {
        SQLite::Statement st(db, sql);
        bindOthers(st);
        // The key is bound at the highest parameter number because each SQL passed in ends with
        // "WHERE rid = ?": that is parameter 2 for SetMark and 1 for Delete and ToggleMark.
        st.bind(st.getBindParameterCount(), static_cast<int64_t>(key));
        // exec answers the count of changed rows, which is 0 when no row has this key.
        return st.exec() == 1;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

HistorySpan HistoryTable::Span(TBaza& baza, const TableView& view) {
    return ReportingFailure(baza, [&] {
        const ViewCondition condition = ConditionOf(view);
        SQLite::Statement st(
            baza.Db(), "SELECT COUNT(*), MIN(Data), MAX(Data) FROM " + HistoryTableName() + WhereClause(condition));
        BindCondition(st, condition);
        HistorySpan span;
        if (!st.executeStep()) return span;
        // An aggregate query yields one row even for an empty view: the count is then 0 and MIN
        // and MAX are null.
        span.count = st.getColumn(0).getInt64();
        span.firstDate = st.getColumn(1).getString();
        span.lastDate = st.getColumn(2).getString();
        // The views are in date order, ascending or descending: the first and last rows carry
        // the smallest and largest dates.
        if (OrderClause(TableDefinition(TableId::Historia), view.order).find("DESC") != std::string::npos)
            std::swap(span.firstDate, span.lastDate);
        return span;
    });
}

std::optional<HistoryRecord> HistoryTable::Read(TBaza& baza, int64_t key) {
    return ReportingFailure(baza, [&]() -> std::optional<HistoryRecord> {
        SQLite::Statement st(baza.Db(), "SELECT " + RecordColumns() + " FROM " + HistoryTableName() + " WHERE rid = ?");
        st.bind(1, key);
        // A key with no row gives nullopt rather than a failure.
        if (!st.executeStep()) return std::nullopt;
        return ReadRecord(st);
    });
}

std::vector<HistoryRecord> HistoryTable::Read(TBaza& baza, const TableView& view) {
    return ReportingFailure(baza, [&] {
        const ViewCondition condition = ConditionOf(view);
        SQLite::Statement st(baza.Db(), SelectInOrder(view, condition, RecordColumns()));
        BindCondition(st, condition);
        std::vector<HistoryRecord> records;
        while (st.executeStep()) records.push_back(ReadRecord(st));
        return records;
    });
}

void HistoryTable::ForEachDraw(TBaza& baza, const std::function<bool(const NumberRow& numbers, bool marked)>& visit) {
    ReportingFailure(baza, [&] {
        SQLite::Statement st(baza.Db(), "SELECT " + NumberFieldList() + ", Zaz FROM " + HistoryTableName() +
                                            " ORDER BY " + OrderClause(TableDefinition(TableId::Historia), ""));
        while (st.executeStep()) {
            // ReadNumbers takes columns 0 to 11 and the mark is column 12; returning from the
            // lambda ends the scan at the first false.
            if (!visit(ReadNumbers(st, 0), st.getColumn(kNumberFieldCount).getInt() != 0)) return;
        }
    });
}

void HistoryTable::Replace(TBaza& baza, const std::vector<DatedNumbers>& draws) {
    baza.RunInTransaction([&] {
        baza.Db().exec("DELETE FROM " + HistoryTableName());
        SQLite::Statement insert(baza.Db(), InsertSql());
        // The table was just emptied, so keys restart and run 1..n in the order of `draws`.
        int64_t key = 0;
        for (const DatedNumbers& draw : draws) {
            // `dates` lives through this iteration's exec, as the no-copy binding requires.
            const DateTexts dates(draw.date);
            insert.bind(1, ++key);
            BindDraw(insert, 2, draw, dates);
            insert.exec();
            // reset lets the prepared insert run again; the next iteration rebinds every
            // parameter.
            insert.reset();
        }
    });
}

int64_t HistoryTable::Append(TBaza& baza, const DatedNumbers& draw) {
    int64_t key = 0;
    baza.RunInTransaction([&] {
        // The next key is one past the largest rid: rids 1, 2 and 5 give 6, and an empty table
        // gives 1.
        key = baza.Db().execAndGet("SELECT IFNULL(MAX(rid), 0) + 1 FROM " + HistoryTableName()).getInt64();
        SQLite::Statement insert(baza.Db(), InsertSql());
        const DateTexts dates(draw.date);
        insert.bind(1, key);
        BindDraw(insert, 2, draw, dates);
        insert.exec();
    });
    return key;
}

bool HistoryTable::Update(TBaza& baza, int64_t key, const DatedNumbers& draw) {
    std::string sql = "UPDATE " + HistoryTableName() + " SET Data = ?, DataStr = ?";
    // Builds "SET Data = ?, DataStr = ?, A1 = ?, ..., A12 = ?", so BindDraw from 1 fills
    // parameters 1 to 14 and rid takes 15.
    for (int i = 1; i <= kNumberFieldCount; ++i) sql += ", " + NumberFieldName(i) + " = ?";
    // Built outside the lambda so its buffers outlive the exec inside it.
    const DateTexts dates(draw.date);
    return ReportingFailure(baza, [&] {
        SQLite::Statement st(baza.Db(), sql + " WHERE rid = ?");
        BindDraw(st, 1, draw, dates);
        st.bind(st.getBindParameterCount(), key);
        return st.exec() == 1;
    });
}

bool HistoryTable::Delete(TBaza& baza, int64_t key) {
    return ChangeRow(baza.Db(), "DELETE FROM " + HistoryTableName() + " WHERE rid = ?", key, [](SQLite::Statement&) {});
}

bool HistoryTable::SetMark(TBaza& baza, int64_t key, bool marked) {
    return ChangeRow(baza.Db(), "UPDATE " + HistoryTableName() + " SET Zaz = ? WHERE rid = ?", key,
                     [marked](SQLite::Statement& st) { st.bind(1, marked ? 1 : 0); });
}

bool HistoryTable::ToggleMark(TBaza& baza, int64_t key) {
    // IFNULL treats an empty mark as unmarked, so a NULL mark becomes 1.
    return ChangeRow(baza.Db(), "UPDATE " + HistoryTableName() + " SET Zaz = NOT IFNULL(Zaz, 0) WHERE rid = ?", key,
                     [](SQLite::Statement&) {});
}

int64_t HistoryTable::SetMarks(TBaza& baza, const std::vector<int64_t>& keys, bool marked,
                               const std::function<bool()>& stop, const std::function<void(int64_t)>& done) {
    int64_t changed = 0;
    baza.RunInTransaction([&] {
        SQLite::Statement st(baza.Db(), "UPDATE " + HistoryTableName() + " SET Zaz = ? WHERE rid = ?");
        for (int64_t key : keys) {
            // stop is checked before each row; breaking out ends the body normally, so the rows
            // already done stay in the transaction.
            if (stop()) break;
            st.bind(1, marked ? 1 : 0);
            st.bind(2, static_cast<int64_t>(key));
            st.exec();
            st.reset();
            // Each processed key is counted whether or not a row has it, since exec's result is
            // not read.
            done(++changed);
        }
    });
    return changed;
}
