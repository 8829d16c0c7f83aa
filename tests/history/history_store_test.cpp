/*
 * Exercises the history table in a temporary database. ReplaceHistory loads a parsed history, and
 * ReadHistoryRows and HistoryStatusText read it through a TableView of date range and index.
 * AddDraw, EditDraw, DeleteDraw, FindDraw and the mark calls then work on single rows, by key or
 * by view position. Rows are ordered by date and, within a date, by key, so the file order of
 * draws on one date survives both index directions. BazaTestSeam reaches the raw SQLite handle to
 * inspect columns, add a refusing trigger or make the connection read-only.
 */
#include "history/history_store.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/edition.h"
#include "data/db_error.h"
#include "support/abort_after_progress.h"
#include "support/baza_test_seam.h"
#include "support/history_entries.h"
#include "support/temp_baza.h"

namespace {

// The full dl.txt history parsed for Kabrimet. A parse error gives an empty list here, which the
// row counts below would catch.
std::vector<HistoryEntry> RealHistory() { return ReadHistoryFile(LOTTO_FIXTURES "/histories/dl.txt", kKabrimet).draws; }

// Keys in view order, used to compare orders across views and after edits.
std::vector<int64_t> Keys(const std::vector<HistoryRow>& rows) {
    std::vector<int64_t> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

TEST(HistoryStore, ReplaceKeepsTheFileOrderOnEveryDateOrder) {
    TempBaza baza;
    const auto draws = RealHistory();
    ASSERT_TRUE(Stored(ReplaceHistory(*baza, draws)));
    ASSERT_EQ(baza->RowCount(TableId::Historia), 7297);

    // HistoryView() with no arguments covers all dates in ascending order and must give the draws
    // exactly as the file held them.
    const auto ascending = ReadHistoryRows(*baza, HistoryView());
    ASSERT_EQ(ascending.size(), draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        ASSERT_EQ(ascending[i].date, draws[i].date);
        ASSERT_EQ(ascending[i].numbers, draws[i].numbers);
    }
    // 956 dates carry two draws; the descending order is the exact reverse.
    auto reversed = Keys(ReadHistoryRows(*baza, HistoryView(std::nullopt, "idx_dataDes")));
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, Keys(ascending));

    // Reads the first stored row directly: its key is 1, its date is also kept as text in
    // day.month.year form, and Zaz starts at 0.
    SQLite::Statement st(BazaTestSeam::Db(*baza), "SELECT Id_Historia, DataStr, Zaz FROM HistoriaT WHERE rid = 1");
    ASSERT_TRUE(st.executeStep());
    EXPECT_EQ(st.getColumn(0).getInt64(), 1);
    EXPECT_EQ(st.getColumn(1).getString(), "27.01.1957");
    EXPECT_EQ(st.getColumn(2).getInt(), 0);
}

TEST(HistoryStore, AFailedReplaceLeavesThePreviousHistory) {
    TempBaza baza;
    const std::vector<HistoryEntry> before = {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6})};
    ASSERT_TRUE(Stored(ReplaceHistory(*baza, before)));
    // The table refuses the last row of the new history.
    BazaTestSeam::Db(*baza).exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON HistoriaT WHEN NEW.Data = '2020-01-01' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto draws = RealHistory();
    // The refused draw comes last, so every earlier insert has run when the trigger fires. Finding
    // the single previous row afterwards shows that the whole replace was undone, not only the
    // last insert.
    draws.push_back(Draw(Date(2020, 1, 1), {1, 2, 3, 4, 5, 6}));
    const std::optional<LottoError> failure = ReplaceHistory(*baza, draws);
    ASSERT_TRUE(failure);
    // The error is tagged as a database task and names the database file, not the history file.
    EXPECT_EQ(failure->task, ErrorTask::Database);
    EXPECT_EQ(failure->path, baza->Path());
    const auto rows = ReadHistoryRows(*baza, HistoryView());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].numbers, before[0].numbers);
}

// A range includes both its first and its last day: 1 and 31 March are in, 28 February and 1 April
// are out. The status text follows the view's order, so the descending index names the newest date
// first.
TEST(HistoryStore, DateRangeIncludesBothDays) {
    TempBaza baza;
    ASSERT_TRUE(Stored(ReplaceHistory(
        *baza, {Draw(Date(2005, 2, 28), {1, 2, 3, 4, 5, 6}), Draw(Date(2005, 3, 1), {1, 2, 3, 4, 5, 7}),
                Draw(Date(2005, 3, 31), {1, 2, 3, 4, 5, 8}), Draw(Date(2005, 4, 1), {1, 2, 3, 4, 5, 9})})));
    const auto march = ReadHistoryRows(*baza, HistoryView(HistoryDateRange{Date(2005, 3, 1), Date(2005, 3, 31)}));
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0].date, Date(2005, 3, 1));
    EXPECT_EQ(march[1].date, Date(2005, 3, 31));
    EXPECT_EQ(HistoryStatusText(*baza, HistoryView(HistoryDateRange{Date(2005, 3, 1), Date(2005, 3, 31)}), 6),
              "Historia od 01.03.2005 do 31.03.2005, 2 ciągów ( ciąg 6 liczbowy ) ");
    EXPECT_EQ(HistoryStatusText(*baza, HistoryView(std::nullopt, "idx_dataDes"), 6),
              "Historia od 01.04.2005 do 28.02.2005, 4 ciągów ( ciąg 6 liczbowy ) ");
    // A range that holds no draws gives an empty list, not an error.
    EXPECT_TRUE(ReadHistoryRows(*baza, HistoryView(HistoryDateRange{Date(2006, 1, 1), Date(2006, 12, 31)})).empty());
    ASSERT_TRUE(ClearHistory(*baza));
    // After ClearHistory the status text switches to its no-history wording.
    EXPECT_EQ(HistoryStatusText(*baza, HistoryView(), 6), "Brak zbioru historycznego ");
}

// HistoryDrawSize uses the edition's count unless the given row has numbers. A row of five gives
// 5, an empty row falls back to 6, and the Pelisort bonus is not counted, so its row gives 4.
TEST(HistoryStore, DrawSizeByEdition) {
    NumberRow five{};
    // Fills A1..A5 with 1 to 5 and leaves A6 at zero.
    for (int i = 0; i < 5; ++i) five.a[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
    EXPECT_EQ(HistoryDrawSize(kKabrimet, std::nullopt), 6);
    EXPECT_EQ(HistoryDrawSize(kKabrimet, five), 5);
    EXPECT_EQ(HistoryDrawSize(kKabrimet, NumberRow{}), 6);
    EXPECT_EQ(HistoryDrawSize(kQuendrafel, std::nullopt), 5);
    EXPECT_EQ(HistoryDrawSize(kPelisort, Draw(Date(2005, 3, 5), {1, 2, 3, 4}, 9).numbers), 4);
}

// Keys follow insertion order and are not reused, while views sort by date first and then by key.
TEST(HistoryStore, AddEditDeleteKeepKeysAndDateOrder) {
    TempBaza baza;
    ASSERT_TRUE(Stored(ReplaceHistory(
        *baza, {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6}), Draw(Date(2005, 3, 12), {7, 8, 9, 10, 11, 12})})));
    const auto added = AddDraw(*baza, Draw(Date(2005, 3, 5), {13, 14, 15, 16, 17, 18}));
    // AddDraw returns the new key, one past the highest so far.
    ASSERT_EQ(added, 3);
    // Added on a date already held: after the draws of that date, before later ones.
    auto rows = ReadHistoryRows(*baza, HistoryView());
    ASSERT_EQ(Keys(rows), (std::vector<int64_t>{1, 3, 2}));

    // Moving key 3 to 19 March puts it after key 2 in date order; its key stays 3.
    ASSERT_TRUE(EditDraw(*baza, 3, Draw(Date(2005, 3, 19), {20, 21, 22, 23, 24, 25})));
    const auto edited = ReadHistoryRow(*baza, 3);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->date, Date(2005, 3, 19));
    EXPECT_EQ(edited->numbers, Draw(Date(2005, 3, 19), {20, 21, 22, 23, 24, 25}).numbers);
    EXPECT_EQ(Keys(ReadHistoryRows(*baza, HistoryView())), (std::vector<int64_t>{1, 2, 3}));

    EXPECT_TRUE(DeleteDraw(*baza, 1));
    // A second delete, and an edit of the deleted key, report false instead of throwing.
    EXPECT_FALSE(DeleteDraw(*baza, 1));
    EXPECT_FALSE(EditDraw(*baza, 1, Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6})));
    // Key 4 is issued although key 1 is free again, and the 2004 draw becomes first in date order.
    EXPECT_EQ(AddDraw(*baza, Draw(Date(2004, 1, 1), {1, 2, 3, 4, 5, 6})), 4);
    EXPECT_EQ(HistoryStatusText(*baza, HistoryView(), 6),
              "Historia od 01.01.2004 do 19.03.2005, 3 ciągów ( ciąg 6 liczbowy ) ");
}

// A single edit the database cannot write is thrown, naming the file, and changes nothing; an edit
// of a row that is gone is only an outcome.
TEST(HistoryStore, FailedSingleEditsAreThrown) {
    TempBaza baza;
    ASSERT_TRUE(Stored(ReplaceHistory(*baza, {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6})})));
    // Runs before the connection turns read-only, so a key that is not stored is answered by
    // false, not by an exception.
    EXPECT_FALSE(EditDraw(*baza, 7, Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 7})));
    // From here on, every write fails inside SQLite, and the code reports that as
    // ErrorKind::ReadOnly.
    BazaTestSeam::Db(*baza).exec("PRAGMA query_only=ON");
    // Runs one edit and expects a DbFailure; returning normally counts as a test failure.
    const auto expectFailure = [&](const std::function<void()>& edit) {
        try {
            edit();
            ADD_FAILURE() << "no failure";
        } catch (const DbFailure& e) {
            EXPECT_EQ(e.Error().kind, ErrorKind::ReadOnly);
            EXPECT_EQ(e.Error().path, baza->Path());
        }
    };
    expectFailure([&] { AddDraw(*baza, Draw(Date(2005, 3, 8), {7, 8, 9, 10, 11, 12})); });
    expectFailure([&] { EditDraw(*baza, 1, Draw(Date(2005, 3, 8), {7, 8, 9, 10, 11, 12})); });
    // The refused add and edit left the one stored row unchanged.
    const auto rows = ReadHistoryRows(*baza, HistoryView());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].numbers, Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6}).numbers);
}

TEST(HistoryStore, SearchFromARow) {
    TempBaza baza;
    ASSERT_TRUE(Stored(ReplaceHistory(
        *baza, {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6}), Draw(Date(2005, 3, 8), {3, 11, 17, 25, 40, 48}),
                Draw(Date(2005, 3, 12), {3, 4, 17, 30, 41, 49})})));
    const TableView view = HistoryView();
    // FindDraw returns the view position of the first row, at or after the start position, that
    // holds every wanted number, or nullopt. Here {3,17} from 0 finds row 1 and from 2 finds row
    // 2; from 3 it finds nothing, and {3,4,5} from 1 finds nothing because only row 0, before the
    // start, holds all three.
    EXPECT_EQ(FindDraw(*baza, view, {{3, 17}}, 0, 6, kKabrimet), 1);
    EXPECT_EQ(FindDraw(*baza, view, {{3, 17}}, 2, 6, kKabrimet), 2);
    EXPECT_EQ(FindDraw(*baza, view, {{3, 17}}, 3, 6, kKabrimet), std::nullopt);
    EXPECT_EQ(FindDraw(*baza, view, {{3, 4, 5}}, 1, 6, kKabrimet), std::nullopt);
    // Only the fields A1..A<draw size> count: 6 stands in A6.
    EXPECT_EQ(FindDraw(*baza, view, {{6}}, 0, 6, kKabrimet), 0);
    EXPECT_EQ(FindDraw(*baza, view, {{6}}, 0, 5, kKabrimet), std::nullopt);

    // Pelisort: main numbers among A1..A4, the bonus number in A6.
    const NumberRow draw = Draw(Date(2005, 3, 5), {1, 12, 30, 45}, 12).numbers;
    // DrawMatches takes main numbers and a bonus. A bonus of 0 adds no bonus condition; a nonzero
    // bonus must equal A6, and every listed main number must be among A1..A4.
    EXPECT_TRUE(DrawMatches(draw, {{12, 45}, 0}, 4, kPelisort));
    EXPECT_TRUE(DrawMatches(draw, {{}, 12}, 4, kPelisort));
    EXPECT_TRUE(DrawMatches(draw, {{1}, 12}, 4, kPelisort));
    EXPECT_FALSE(DrawMatches(draw, {{1}, 13}, 4, kPelisort));
    EXPECT_FALSE(DrawMatches(draw, {{2}, 12}, 4, kPelisort));
}

// SetAllDrawMarks walks the rows of a view with progress reporting and returns how many rows it
// handled; MarkedDraws lists the marked rows in date order.
TEST(HistoryStore, MarksAndTheirAbort) {
    TempBaza baza;
    ASSERT_TRUE(Stored(ReplaceHistory(*baza, RealHistory())));
    const auto range = HistoryView(HistoryDateRange{Date(2000, 1, 1), Date(2000, 12, 31)});
    const auto yearRows = ReadHistoryRows(*baza, range);
    ASSERT_GT(yearRows.size(), 50u);

    // Stops the run after ten rows of progress, so only the first ten rows of the year are marked.
    AbortAfterProgress abort(10);
    EXPECT_EQ(SetAllDrawMarks(*baza, range, true, abort), 10);
    // The total was reported before the stop, as the size of the whole range.
    EXPECT_EQ(abort.Total(), static_cast<int64_t>(yearRows.size()));
    auto marked = MarkedDraws(*baza);
    ASSERT_EQ(marked.size(), 10u);
    EXPECT_EQ(marked.front().key, yearRows.front().key);

    NullProgress run;
    // Rows already marked count again, so the result is the full range size.
    EXPECT_EQ(SetAllDrawMarks(*baza, range, true, run), static_cast<int64_t>(yearRows.size()));
    ASSERT_TRUE(ToggleDrawMark(*baza, 1));  // a draw of 1957, outside the range
    ASSERT_TRUE(ToggleDrawMark(*baza, yearRows[5].key));
    marked = MarkedDraws(*baza);
    // One mark added outside the range and one removed inside it leave the count at the range
    // size.
    ASSERT_EQ(marked.size(), yearRows.size());
    EXPECT_EQ(marked.front().key, 1);  // date order
    EXPECT_TRUE(
        std::none_of(marked.begin(), marked.end(), [&](const HistoryRow& r) { return r.key == yearRows[5].key; }));

    // The count is every row of the view, 7297, not only the rows that had been marked.
    EXPECT_EQ(SetAllDrawMarks(*baza, HistoryView(), false, run), 7297);
    EXPECT_TRUE(MarkedDraws(*baza).empty());
}

}  // namespace
