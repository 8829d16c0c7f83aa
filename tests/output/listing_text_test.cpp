/*
 * Checks the text listings of bets, draw history, statistics and simulation results, both line by
 * line and as whole files compared byte for byte with stored reference listings. Tests fill a
 * temporary database, either through its own insert calls or by direct SQL through the test seam,
 * and then call a listing writer with a sink. MemoryListing collects lines and TextFileListing
 * writes a file, and each writer returns Done, Empty or OutputError. Empty tables, a failing sink
 * and an unwritable file cover the failure paths.
 */
#include "output/listing_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

// Reads in binary mode so that line endings and every other byte can be compared exactly with the
// references.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Reference(const std::string& name) { return ReadBytes(std::string(LOTTO_FIXTURES) + "/listings/" + name); }

// Numbers fill the slots from the front, and the bonus goes into slot 5 only when it is nonzero,
// so a six-number row keeps its sixth number.
NumberRow Row(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow r;
    size_t i = 0;
    for (int n : numbers) r.a[i++] = static_cast<int16_t>(n);
    if (bonus) r.a[5] = static_cast<int16_t>(bonus);
    return r;
}

void AddDraw(TBaza& baza, const std::string& iso, const std::string& text, const NumberRow& row) {
    // Both the ISO date and its display text are stored, and the placeholders must number two plus
    // the fields NumberFieldList names.
    SQLite::Statement st(BazaTestSeam::Db(baza), "INSERT INTO HistoriaT (Data, DataStr, " + NumberFieldList() +
                                                     ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, iso);
    st.bind(2, text);
    for (int i = 0; i < kNumberFieldCount; ++i) {
        // Zero fields are left unbound, so SQLite stores them as NULL, an empty field.
        if (row.a[static_cast<size_t>(i)] != 0) st.bind(3 + i, row.a[static_cast<size_t>(i)]);
    }
    st.exec();
}

std::vector<std::string> Fields(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// Writes a listing into a text file in a fresh folder and returns the file's bytes.
class ListingFileTest : public ::testing::Test {
protected:
    // Open, the write and Close must all succeed, and the file is removed once it has been read so
    // the folder holds nothing for the next write.
    template <typename Fn>
    std::string WriteToFile(Fn&& write) {
        // The tables' own fresh folder: tests run side by side must not share the file.
        const std::string path = (std::filesystem::path(baza->Directory()) / "listing.txt").string();
        TextFileListing file;
        EXPECT_TRUE(file.Open(path));
        EXPECT_EQ(write(file), ListingResult::Done);
        EXPECT_TRUE(file.Close());
        const std::string bytes = ReadBytes(path);
        std::filesystem::remove(path);
        return bytes;
    }
    TempBaza baza;
};

TEST(ListingTextTest, Money) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0,00 zł"},    {-200000, "-20,00 zł"},           {12345678, "1 234,57 zł"},
        {-49, "0,00 zł"},  // rounds to zero: no sign
        {-50, "-0,01 zł"}, {10000000000, "1 000 000,00 zł"}, {INT64_MIN, "-922 337 203 685 477,58 zł"},
    };
    // Values are ten-thousandths of a złoty, rounded to two decimals with spaces between
    // thousands: 12345678 is 1234,5678 and prints as 1 234,57 zł, and INT64_MIN still formats
    // without overflow.
    for (const auto& [value, text] : cases) EXPECT_EQ(ListingValue(value, FieldType::Currency), text) << value;
}

TEST(ListingTextTest, LineForms) {
    // A bet line is the number and a dot, then each of the first n fields followed by a space;
    // with the bonus flag, the bonus from slot 5 follows the four marks.
    EXPECT_EQ(BetListingLine(1, Row({3, 7, 12, 25, 33, 41}), 6, false), "1. 3 7 12 25 33 41 ");
    EXPECT_EQ(BetListingLine(12, Row({3, 7}), 3, false), "12. 3 7  ");  // an empty field is empty text
    EXPECT_EQ(BetListingLine(2, Row({3, 7, 12, 25}, 14), 4, true), "2. 3 7 12 25 14 ");
    // The print form puts three spaces after the date, and for a bonus row it leaves the empty
    // fifth slot as nothing between two spaces. The file form numbers the line and joins the
    // numbers with commas, with the bonus after ", ".
    EXPECT_EQ(HistoryPrintLine("12.03.2005", Row({3, 7, 12, 25, 33, 41}), false), "12.03.2005   3 7 12 25 33 41 ");
    EXPECT_EQ(HistoryPrintLine("12.03.2005", Row({3, 7, 12, 25}, 14), true), "12.03.2005   3 7 12 25  14 ");
    EXPECT_EQ(HistoryFileLine(1, "12.03.2005", Row({3, 7, 12, 25, 33, 41}), false), "1. 12.03.2005 3,7,12,25,33,41");
    EXPECT_EQ(HistoryFileLine(1, "12.03.2005", Row({3, 7, 12, 25}, 14), true), "1. 12.03.2005 3,7,12,25, 14");
}

TEST_F(ListingFileTest, BetsByteForByte) {
    baza->InsertNumbers(TableId::Liczba, Row({3, 7, 12, 25, 33, 41}));
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(WriteToFile([&](ListingSink& out) {
                  return WriteBetListing(*baza, "2 ciągów ( ciąg 6 liczbowy ) 13.12.2026 10:00:00", 6, kKabrimet, out);
              }),
              Reference("bets_6_of_49.txt"));

    // The table is emptied and refilled with four-mark rows carrying a bonus, for the bonus
    // edition.
    baza->Empty(TableId::Liczba);
    baza->InsertNumbers(TableId::Liczba, Row({3, 7, 12, 25}, 14));
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4}));
    EXPECT_EQ(WriteToFile([&](ListingSink& out) { return WriteBetListing(*baza, "Set", 4, kPelisort, out); }),
              Reference("bets_bonus.txt"));
}

TEST_F(ListingFileTest, HistoryFileAndPrintForms) {
    // The draws are inserted out of date order, so the references show the idx_data view sorting
    // them as 12, 15 and then 19 March.
    AddDraw(*baza, "2005-03-15", "15.03.2005", Row({1, 2, 3, 4, 5, 6}));
    AddDraw(*baza, "2005-03-12", "12.03.2005", Row({3, 7, 12, 25, 33, 41}));
    AddDraw(*baza, "2005-03-19", "19.03.2005", Row({40, 41, 42, 43, 44, 45, 46}));
    const TableView byDate{TableId::Historia, "idx_data"};
    EXPECT_EQ(WriteToFile(
                  [&](ListingSink& out) { return WriteHistoryListing(*baza, byDate, "status", true, kKabrimet, out); }),
              Reference("history_6_of_49.txt"));

    // The print form starts with the status text as its first line, followed by one line per draw.
    MemoryListing printed;
    EXPECT_EQ(WriteHistoryListing(*baza, byDate, "Historia od 12.03.2005", false, kKabrimet, printed),
              ListingResult::Done);
    ASSERT_EQ(printed.lines.size(), 4u);
    EXPECT_EQ(printed.lines[0], "Historia od 12.03.2005");
    EXPECT_EQ(printed.lines[3], "19.03.2005   40 41 42 43 44 45 46 ");

    // A date range is a view of its own: only the rows it holds are listed, numbered from 1.
    MemoryListing ranged;
    const TableView range{TableId::Historia, "idx_data",
                          DateRange{*FromIsoDate("2005-03-15"), *FromIsoDate("2100-12-31")}};
    EXPECT_EQ(WriteHistoryListing(*baza, range, "", true, kKabrimet, ranged), ListingResult::Done);
    EXPECT_EQ(ranged.lines,
              (std::vector<std::string>{"1. 15.03.2005 1,2,3,4,5,6", "2. 19.03.2005 40,41,42,43,44,45,46"}));

    baza->Empty(TableId::Historia);
    AddDraw(*baza, "2005-03-12", "12.03.2005", Row({3, 7, 12, 25}, 14));
    AddDraw(*baza, "2005-03-15", "15.03.2005", Row({1, 2, 3, 4}, 36));
    EXPECT_EQ(
        WriteToFile([&](ListingSink& out) { return WriteHistoryListing(*baza, byDate, "", true, kPelisort, out); }),
        Reference("history_bonus.txt"));
}

TEST_F(ListingFileTest, StatisticsPrintsTheDateField) {
    // Row 1 carries a DataStr that differs from its Data, and row 2 has no date, so the reference
    // shows which text the DataStr column prints.
    BazaTestSeam::Db(*baza).exec(
        "INSERT INTO WynikT (Kolejny, A1, Powtorzenie, Data, DataStr) VALUES (1, 7, 512, '2005-03-12', 'stale');"
        "INSERT INTO WynikT (Kolejny, A1, Powtorzenie) VALUES (2, 49, 498)");
    const ListingBlock shown{TableView{TableId::Wynik}, Fields({"Kolejny", "A1", "Powtorzenie", "DataStr"})};
    EXPECT_EQ(WriteToFile([&](ListingSink& out) {
                  return WriteStatisticsListing(*baza, "Liczebność pojedynczych", shown, out);
              }),
              Reference("statistics.txt"));
}

class SimulationListingTest : public ListingFileTest {
protected:
    void SetUp() override {
        // Every simulation test starts with one losing draw: a balance of -20,00 zł and no win.
        BazaTestSeam::Db(*baza).exec(
            "INSERT INTO WynPorT (Kolejny, A1, A2, A3, A4, A5, A6, Saldo, Wygrana) "
            "VALUES (1, 3, 7, 12, 25, 33, 41, -200000, 0)");
    }
    ListingResult Write(const std::string& status, ListingSink& out) {
        // Three blocks in order: per-draw results, hit counts, and winning rows through the
        // idx_liczby view. A7 is asked for although no row fills it.
        return WriteSimulationListing(*baza, status,
                                      {TableView{TableId::WynPor}, Fields({"Kolejny", "A1", "A2", "A3", "A4", "A5",
                                                                           "A6", "A7", "Saldo", "Wygrana"})},
                                      {TableView{TableId::Traf}, Fields({"Id_traf", "Ile"})},
                                      {TableView{TableId::WynTraf, "idx_liczby"},
                                       Fields({"Wynik", "A1", "A2", "A3", "A4", "A5", "A6", "Powtorzenie"})},
                                      out);
    }
};

TEST_F(SimulationListingTest, AllThreeBlocks) {
    // Adds a draw with amounts large enough to need thousand groups, plus one hit count and one
    // winning row.
    BazaTestSeam::Db(*baza).exec(
        "INSERT INTO WynPorT (Kolejny, A1, A2, A3, A4, A5, A6, Saldo, Wygrana) "
        "VALUES (2, 1, 2, 3, 4, 5, 6, 12345521000, 12345671000);"
        "INSERT INTO TrafT (Id_traf, Ile) VALUES (3, 1);"
        "INSERT INTO WynTrafT (Kolejny, Wynik, A1, A2, A3, A4, A5, A6, Powtorzenie) VALUES (1, 2, 1, 2, 3, 4, 5, 6, "
        "6)");
    EXPECT_EQ(WriteToFile([&](ListingSink& out) { return Write("Symulacja: 2 losowania", out); }),
              Reference("simulation.txt"));
}

TEST_F(SimulationListingTest, NoHitsKeepsTheHeadings) {
    EXPECT_EQ(WriteToFile([&](ListingSink& out) { return Write("Brak", out); }), Reference("simulation_no_hits.txt"));
}

TEST_F(ListingFileTest, EmptyTablesAndFailedOutput) {
    MemoryListing out;
    // Every writer reports Empty on an empty table and writes nothing, not even the status line.
    EXPECT_EQ(WriteBetListing(*baza, "x", 6, kKabrimet, out), ListingResult::Empty);
    EXPECT_EQ(WriteHistoryListing(*baza, {TableId::Historia, "idx_data"}, "x", false, kKabrimet, out),
              ListingResult::Empty);
    EXPECT_EQ(WriteStatisticsListing(*baza, "x", {TableView{TableId::Wynik}, Fields({"A1"})}, out),
              ListingResult::Empty);
    EXPECT_TRUE(out.lines.empty());

    // A sink that fails stops the listing at once.
    class Failing final : public ListingSink {
    public:
        // Accepts the first line and fails the second, so a count of 2 shows that no line was
        // offered after the failure.
        bool Line(const std::string&) override { return ++lines < 2; }
        int lines = 0;
    } failing;
    for (int i = 0; i < 5; ++i) baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4, 5, 6 + i}));
    EXPECT_EQ(WriteBetListing(*baza, "x", 6, kKabrimet, failing), ListingResult::OutputError);
    EXPECT_EQ(failing.lines, 2);

    TextFileListing file;
    EXPECT_FALSE(file.Open("/nonexistent-folder/x.txt"));
    // A file whose Open failed refuses lines.
    EXPECT_FALSE(file.Line("x"));
    // A full device fails on writing or at the latest on closing.
    if (std::filesystem::exists("/dev/full")) {
        ASSERT_TRUE(file.Open("/dev/full"));
        bool ok = true;
        // Writes to the full device may be buffered, so the failure may show only at Close; either
        // way, the writes and Close must not both succeed.
        for (int i = 0; i < 10000 && ok; ++i) ok = file.Line(std::string(100, 'x'));
        EXPECT_FALSE(ok && file.Close());
    }
}

}  // namespace
