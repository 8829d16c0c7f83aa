/*
 * Tests TBaza itself: creating every table and keeping rows across a reopen, holding a file
 * against a second open, named orders and date-filtered views, the lotto_row() SQL function,
 * RunInTransaction, and two helpers for folder paths and draw dates. Rows go in through
 * InsertNumbers or through raw SQL on the connection BazaTestSeam::Db exposes; TempDir and
 * TempBaza give each test its own throwaway file.
 */
#include "data/baza.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "data/db_error.h"
#include "data/draw_date.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        m_path = fs::temp_directory_path() / ("lotto_baza_" + std::to_string(std::random_device{}()));
        fs::create_directories(m_path);
    }
    ~TempDir() { fs::remove_all(m_path); }
    std::string Path() const { return m_path.string(); }

private:
    fs::path m_path;
};

// An empty order name means table order, that is ascending rid, as the unordered history view
// shows.
TableView View(TableId table, const std::string& order = "") { return TableView{table, order}; }

// Fills a from index 0 in the order given; later positions keep NumberRow's defaults.
NumberRow Row(std::initializer_list<int> numbers) {
    NumberRow row;
    int i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    return row;
}

TEST(TBaza, CreatesAllTablesAndKeepsRowsAcrossReopen) {
    TempDir dir;
    BazaError error;
    {
        // The folder is given with a trailing separator; Directory() hands it back without one.
        auto baza = TBaza::Open(dir.Path() + "/", "t.sqlite", error);
        ASSERT_TRUE(baza) << static_cast<int>(error);
        EXPECT_EQ(baza->Directory(), dir.Path());
        for (const auto& def : AllTableDefinitions()) EXPECT_EQ(baza->RowCount(def.id), 0) << def.name;
        baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4, 5, 6}));
        baza->InsertNumbers(TableId::Liczba, Row({3, 9, 14, 20, 33, 41, 42, 49}));
    }
    auto baza = TBaza::Open(dir.Path(), "t.sqlite", error);
    ASSERT_TRUE(baza);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 2);
    const auto first = baza->FirstNumbers(View(TableId::Liczba));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->FilledCount(), 6);
    // In table order the first bet is the six-number one and the last the eight-number one;
    // FilledCount counts the numbers set.
    EXPECT_EQ(baza->LastNumbers(View(TableId::Liczba))->FilledCount(), 8);
    // A six-number bet leaves A7..A12 null, not zero.
    SQLite::Statement st(BazaTestSeam::Db(*baza),
                         "SELECT COUNT(*) FROM LiczbaT WHERE A6 IS NOT NULL AND A7 IS NULL AND A12 IS NULL");
    ASSERT_TRUE(st.executeStep());
    EXPECT_EQ(st.getColumn(0).getInt(), 1);
}

TEST(TBaza, SecondCopyIsRefusedWhileTheFirstHoldsTheTables) {
    TempDir dir;
    BazaError error;
    auto first = TBaza::Open(dir.Path(), "t.sqlite", error);
    ASSERT_TRUE(first);
    auto second = TBaza::Open(dir.Path(), "t.sqlite", error);
    EXPECT_FALSE(second);
    EXPECT_EQ(error, BazaError::InUse);
    first.reset();
    // Once the first copy is released, the file can be opened again.
    auto third = TBaza::Open(dir.Path(), "t.sqlite", error);
    EXPECT_TRUE(third);
}

TEST(TBaza, MissingFolderCannotBeOpened) {
    BazaError error;
    EXPECT_FALSE(TBaza::Open("/nonexistent/folder/for/tables", "t.sqlite", error));
    // A folder that does not exist is not created, so the open fails as CannotOpen.
    EXPECT_EQ(error, BazaError::CannotOpen);
}

TEST(TBaza, NamedOrdersAndFilteredViews) {
    TempDir dir;
    BazaError error;
    auto baza = TBaza::Open(dir.Path(), "t.sqlite", error);
    ASSERT_TRUE(baza);
    // Two draws on one date keep their insertion order under the date order.
    const char* dates[] = {"2005-01-08", "2004-12-31", "2005-01-08", "2005-01-01"};
    SQLite::Statement ins(BazaTestSeam::Db(*baza), "INSERT INTO HistoriaT (Data, A1) VALUES (?, ?)");
    for (int i = 0; i < 4; ++i) {
        ins.bind(1, dates[i]);
        // rids are 1 to 4 in insertion order and A1 equals the rid, so each order can be read off
        // A1. Under idx_data: 2004-12-31 (2), 2005-01-01 (4), then rids 1 and 3 on 2005-01-08.
        ins.bind(2, i + 1);
        ins.exec();
        ins.reset();
    }
    EXPECT_EQ(baza->RowKeys(View(TableId::Historia, "idx_data")), (std::vector<int64_t>{2, 4, 1, 3}));
    // The descending order also reverses the two rows sharing a date: 3 before 1.
    EXPECT_EQ(baza->RowKeys(View(TableId::Historia, "idx_dataDes")), (std::vector<int64_t>{3, 1, 4, 2}));
    EXPECT_EQ(baza->RowKeys(View(TableId::Historia)), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(baza->LastNumbers(View(TableId::Historia, "idx_data"))->a[0], 3);
    const TableView january{TableId::Historia, "idx_data",
                            DateRange{*FromIsoDate("2005-01-01"), *FromIsoDate("2005-01-31")}};
    // January drops rid 2 of 2004-12-31 and keeps rid 4, dated on the range's first day.
    EXPECT_EQ(baza->RowKeys(january), (std::vector<int64_t>{4, 1, 3}));
    EXPECT_EQ(baza->FirstNumbers(january)->a[0], 4);
}

// lotto_row() hands each row to the program's function; what that function throws stops the
// statement, comes back unchanged, and leaves the table as it was.
TEST(TBaza, RowFunctionHandsOverRowsAndItsExceptionsStopTheStatement) {
    TempBaza baza;
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3}));
    baza->InsertNumbers(TableId::Liczba, Row({4, 5}));
    std::vector<std::vector<int64_t>> seen;
    // The function gets rid, A1 and A3 of each row; returning false makes the WHERE false, so
    // every row is seen and none counted.
    BazaTestSeam::RunWithRowFunction(*baza, "SELECT count(*) FROM LiczbaT WHERE lotto_row(rid, A1, A3)",
                                     [&](const int64_t* values, int count) {
                                         seen.emplace_back(values, values + count);
                                         return false;
                                     });
    // {2, 4, 0}: the second bet has no A3, and that null reaches the function as 0.
    EXPECT_EQ(seen, (std::vector<std::vector<int64_t>>{{1, 1, 3}, {2, 4, 0}}));
    int calls = 0;
    EXPECT_THROW(BazaTestSeam::RunWithRowFunction(*baza, "DELETE FROM LiczbaT WHERE lotto_row(rid)",
                                                  [&](const int64_t*, int) -> bool {
                                                      // The first row passes and the second throws; the
                                                      // table still holding both rows shows that the whole
                                                      // DELETE was undone.
                                                      if (++calls == 2) throw std::runtime_error("stop");
                                                      return true;
                                                  }),
                 std::runtime_error);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 2);
}

// A file's own triggers and views cannot call lotto_row(): only the program's statements do.
TEST(TBaza, RowFunctionIsNotCalledFromTheFile) {
    TempBaza baza;
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3}));
    // The trigger comes from the file's own SQL, so its call to lotto_row() must fail.
    BazaTestSeam::Db(*baza).exec("CREATE TRIGGER Obcy AFTER DELETE ON LiczbaT BEGIN SELECT lotto_row(OLD.rid); END");
    int calls = 0;
    EXPECT_THROW(BazaTestSeam::RunWithRowFunction(*baza, "DELETE FROM LiczbaT WHERE lotto_row(rid)",
                                                  [&](const int64_t*, int) {
                                                      ++calls;
                                                      return true;
                                                  }),
                 SQLite::Exception);
    // At most the program's WHERE call runs before the trigger's call fails the statement, and the
    // delete is undone.
    EXPECT_LE(calls, 1);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 1);
}

TEST(ProgramFolder, TrailingSeparatorIsRemoved) {
    EXPECT_EQ(StripTrailingSeparator("C:\\"), "C:");
    EXPECT_EQ(StripTrailingSeparator("/opt/kabrimet/"), "/opt/kabrimet");
    EXPECT_EQ(StripTrailingSeparator("/opt/kabrimet"), "/opt/kabrimet");
    EXPECT_EQ(StripTrailingSeparator("/"), "/");
}

TEST(DrawDates, FormatAndParse) {
    using namespace std::chrono;
    EXPECT_EQ(FormatDrawDate(2005y / January / 1d), "01.01.2005");
    EXPECT_EQ(FormatDrawDate(2004y / March / 5d), "05.03.2004");
    EXPECT_EQ(ParseDrawDate("06.01.2026"), 2026y / January / 6d);
    // Single-digit day and month are accepted.
    EXPECT_EQ(ParseDrawDate("6.1.2026"), 2026y / January / 6d);
    // Refused: a day the month lacks, month 13, trailing text, letters, and empty text.
    for (const char* bad : {"31.02.2005", "", "01.13.2005", "1.1.2005x", "aa.bb.cccc"})
        EXPECT_FALSE(ParseDrawDate(bad)) << bad;
    EXPECT_EQ(ToIsoDate(2005y / January / 1d), "2005-01-01");
    EXPECT_EQ(FromIsoDate("2005-01-01"), 2005y / January / 1d);
}

}  // namespace

// A command's transaction: committed when the body returns; otherwise rolled back, with the
// body's own exception going on unchanged and an engine failure as DbFailure for this file.
// Either way no transaction stays open, so the next command can begin its own.
TEST(TBaza, RunInTransactionCommitsOrRollsBackAndRethrows) {
    TempBaza baza;
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3}));
    struct Stop {};
    // Each body first inserts {4, 5, 6}, so every failing case has a row that must be rolled back.
    const auto addThen = [&](const std::function<void()>& after) {
        return [&baza, after] {
            baza->InsertNumbers(TableId::Liczba, Row({4, 5, 6}));
            after();
        };
    };

    // Stop is no std::exception, yet comes back unchanged, and the inserted row is gone.
    EXPECT_THROW(baza->RunInTransaction(addThen([] { throw Stop{}; })), Stop);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 1);

    try {
        // The table refuses a bet it holds: the engine's failure, reported for this file.
        baza->RunInTransaction(addThen([&baza] { baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3})); }));
        ADD_FAILURE() << "a repeated bet was stored";
    } catch (const DbFailure& failure) {
        // The engine failure arrives as DbFailure carrying this file's path and kind Other.
        EXPECT_EQ(failure.Error().path, baza->Path());
        EXPECT_EQ(failure.Error().kind, DbErrorKind::Other);
    }
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 1);

    baza->RunInTransaction(addThen([] {}), true);
    // The body returned normally, so {4, 5, 6} is committed: two rows.
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 2);
}
