/*
 * Runs whole simulations against a temporary database and reads back what they stored: per-draw
 * Saldo and Wygrana in WynPorT, listed hits in WynTrafT and hit totals in TrafT. The fixture
 * writes bets into the Liczba table and appends draws, and RunSimulation reads both from the
 * database. Reads go through the test seam in rid order, so rows come out in the order they were
 * stored. Further tests cover aborts, failed writes that must leave earlier results in place,
 * refused sets, generated draws, draws taken from the history, and the draw length read from a
 * history record.
 */
#include "simulation/simulation_tables.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "simulation/simulation_run.h"
#include "support/abort_after_progress.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

// Amounts in złoty as money (ten-thousandths).
std::vector<Money> Zl(std::initializer_list<double> amounts) {
    std::vector<Money> out;
    for (double a : amounts) out.push_back(*MoneyFromDouble(a));
    return out;
}

// Numbers fill a[0] onward in the order given. A bonus of 0 leaves a[5] as NumberRow sets it.
NumberRow Row(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow row;
    size_t i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    if (bonus) row.a[5] = static_cast<int16_t>(bonus);
    return row;
}

// A NULL column becomes nullopt, so a run without money differs from a balance of 0.
std::optional<Money> Nullable(SQLite::Statement& st, int column) {
    if (st.getColumn(column).isNull()) return std::nullopt;
    return st.getColumn(column).getInt64();
}

struct DrawMoney {
    // saldo is the Saldo column (the balance after the draw) and wygrana is the Wygrana column
    // (that draw's result).
    std::optional<Money> saldo, wygrana;
    bool operator==(const DrawMoney&) const = default;
};

std::vector<DrawMoney> Money_(TBaza& baza) {
    SQLite::Statement st(BazaTestSeam::Db(baza), "SELECT Saldo, Wygrana FROM WynPorT ORDER BY rid");
    std::vector<DrawMoney> out;
    while (st.executeStep()) out.push_back({Nullable(st, 0), Nullable(st, 1)});
    return out;
}

// Rows of a table as text, one string per row, in the table's own order.
std::vector<std::string> Dump(TBaza& baza, const std::string& table, const std::string& columns) {
    // Columns are joined with '|' and NULL shows as '-', e.g. "1|1|1|2|3|4|-|-|-|-|3|-".
    SQLite::Statement st(BazaTestSeam::Db(baza), "SELECT " + columns + " FROM " + table + " ORDER BY rid");
    std::vector<std::string> rows;
    while (st.executeStep()) {
        std::string row;
        for (int c = 0; c < st.getColumnCount(); ++c)
            row += (c ? "|" : "") + (st.getColumn(c).isNull() ? std::string("-") : st.getColumn(c).getString());
        rows.push_back(row);
    }
    return rows;
}

const char* kHitColumns = "Kolejny, Wynik, A1, A2, A3, A4, A5, A6, A7, A8, Powtorzenie, Opis";

class SimulationTables : public ::testing::Test {
protected:
    void Bets(const std::vector<NumberRow>& rows) {
        for (const auto& r : rows) baza->InsertNumbers(TableId::Liczba, r);
    }
    void Draws(const std::vector<NumberRow>& rows) {
        for (const auto& r : rows) AppendDraw(*baza, r);
    }
    // Without a progress sink, a local NullProgress is used. It lives until RunSimulation returns.
    SimulationOutcome Run(const TEdition& e, const Prices& prices, int m, int threshold, int L,
                          ProgressSink* progress = nullptr) {
        NullProgress none;
        return RunSimulation(e, prices, {m, threshold, L}, *baza, progress ? *progress : none);
    }
    TempBaza baza;
};

}  // namespace

// Ten 6-number bets at 2 zł never hit, so each draw costs 20 zł (-200000). The balance falls to
// -20, -40 and -60 zł, and the maximum is draw 1.
TEST_F(SimulationTables, TenSingleBetsWithoutWinsLoseTheStakeEveryDraw) {
    for (int b = 0; b < 10; ++b) Bets({Row({1 + b, 12, 13, 14, 15, 16})});
    Draws({Row({40, 41, 42, 43, 44, 45}), Row({40, 41, 42, 43, 44, 46}), Row({40, 41, 42, 43, 44, 47})});
    Prices prices(kKabrimet);
    prices.BetPrices[0] = 20000;  // 2 zł
    const SimulationOutcome out = Run(kKabrimet, prices, 6, 2, 6);
    ASSERT_EQ(out.Error, SimulationError::None);
    EXPECT_TRUE(out.Ran);
    EXPECT_EQ(Money_(*baza), (std::vector<DrawMoney>{{-200000, -200000}, {-400000, -200000}, {-600000, -200000}}));
    EXPECT_EQ(BalanceLine(out), "Szacowany bilans pieniężny zakładów = -60,00 ( w ostatnim 3 kroku )");
    EXPECT_EQ(ExtremesLine(out), "Skrajne przypadki: Min= -60,00 zł w kroku 3; Max= -20,00 zł w kroku 1");
    // When no bet hits, neither TrafT nor WynTrafT gets a row.
    EXPECT_EQ(baza->RowCount(TableId::Traf), 0);
    EXPECT_EQ(baza->RowCount(TableId::WynTraf), 0);
}

TEST_F(SimulationTables, SevenNumberBetWithSixHitsEarnsDegreeOneAndSixDegreeTwo) {
    Bets({Row({1, 2, 3, 4, 5, 6, 7})});
    Draws({Row({1, 2, 3, 4, 5, 6}), Row({1, 2, 30, 40, 41, 42})});
    Prices prices(kKabrimet);
    prices.PrizeAmounts = Zl({1000000, 4000, 100, 20});
    prices.BetPrices = Zl({3, 21, 0, 0, 0, 0, 0});
    const SimulationOutcome out = Run(kKabrimet, prices, 7, 2, 6);
    ASSERT_EQ(out.Error, SimulationError::None);
    // Draw 1 pays one first prize and six second prizes against the 21 zł price. Draw 2's two hits
    // pay nothing, so its result is the price alone.
    const Money first = (1000000 + 6 * 4000 - 21) * kMoneyUnit;
    EXPECT_EQ(Money_(*baza), (std::vector<DrawMoney>{{first, first}, {first - 21 * kMoneyUnit, -21 * kMoneyUnit}}));
    // Threshold 2 lists the bet of draw 1 (6 hits) but not of draw 2 (2 hits); both counted.
    EXPECT_EQ(Dump(*baza, "WynTrafT", kHitColumns), std::vector<std::string>{"1|1|1|2|3|4|5|6|7|-|6|-"});
    EXPECT_EQ(Dump(*baza, "TrafT", "Id_traf, Ile, Opis"), (std::vector<std::string>{"6|1|-", "2|1|-"}));
}

// The hit list is stored by the bets' numbers (the bet table holds each bet once); "Kolejny" counts
// in the order found.
TEST_F(SimulationTables, HitListIsStoredInTheOrderOfTheNumbers) {
    // Threshold 0 lists all six bet/draw pairs. Kolejny 1..3 are draw 1's bets in input order and
    // 4..6 are draw 2's. Rows come grouped by bet: {1..6} first, then {5..10}, then {5..9, 11},
    // each in draw order.
    Bets({Row({5, 6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 5, 6}), Row({5, 6, 7, 8, 9, 11})});
    Draws({Row({1, 5, 6, 20, 21, 22}), Row({2, 6, 7, 8, 30, 31})});
    const SimulationOutcome out = Run(kKabrimet, Prices(kKabrimet), 6, 0, 6);
    ASSERT_EQ(out.Error, SimulationError::None);
    EXPECT_EQ(Dump(*baza, "WynTrafT", "Kolejny, Wynik, A1, Powtorzenie"),
              (std::vector<std::string>{"2|1|1|3", "5|2|1|2", "1|1|5|2", "4|2|5|3", "3|1|5|2", "6|2|5|3"}));
}

TEST_F(SimulationTables, BetsOfFourNumbersCountHitsWithoutMoney) {
    // Threshold 1 lists more than one hit. Bet {1,2,3,4} hits 3 and bet {5,6,7,8} hits 2, so both
    // are listed.
    Bets({Row({1, 2, 3, 4}), Row({5, 6, 7, 8})});
    Draws({Row({1, 2, 3, 5, 6, 9})});
    Prices prices(kKabrimet);
    prices.BetPrices[0] = 20000;  // 2 zł
    const SimulationOutcome out = Run(kKabrimet, prices, 4, 1, 6);
    ASSERT_EQ(out.Error, SimulationError::None);
    EXPECT_FALSE(out.HasMoney);
    EXPECT_EQ(Money_(*baza), (std::vector<DrawMoney>{{std::nullopt, std::nullopt}}));
    EXPECT_EQ(Dump(*baza, "TrafT", "Id_traf, Ile"), (std::vector<std::string>{"3|1", "2|1"}));
    EXPECT_EQ(Dump(*baza, "WynTrafT", kHitColumns),
              (std::vector<std::string>{"1|1|1|2|3|4|-|-|-|-|3|-", "2|1|5|6|7|8|-|-|-|-|2|-"}));
}

// An abort keeps the finished draws, clears the money an earlier run left on the others and
// leaves the hit totals empty.
TEST_F(SimulationTables, AbortKeepsFinishedDrawsOnly) {
    // Threshold 2 lists at least three hits: draws 1 to 3 (3, 4 and 5 hits) qualify but draw 4 (1
    // hit) does not, hence the three rows of the first run.
    Bets({Row({1, 2, 3, 4, 5, 6})});
    Draws({Row({1, 2, 3, 10, 11, 12}), Row({1, 2, 3, 4, 11, 12}), Row({1, 2, 3, 4, 5, 12}),
           Row({1, 20, 21, 22, 23, 24})});
    Prices prices(kKabrimet);
    prices.BetPrices[0] = 20000;  // 2 zł
    ASSERT_EQ(Run(kKabrimet, prices, 6, 2, 6).Error, SimulationError::None);
    ASSERT_EQ(baza->RowCount(TableId::WynTraf), 3);
    // The second run stops with two draws done. Its hit rows for draws 1 and 2 remain, while TrafT
    // stays empty.
    AbortAfterProgress abort(2);
    const SimulationOutcome out = Run(kKabrimet, prices, 6, 2, 6, &abort);
    EXPECT_TRUE(out.Aborted);
    EXPECT_EQ(out.DrawsDone, 2);
    const auto money = Money_(*baza);
    EXPECT_TRUE(money[0].saldo && money[1].saldo);
    EXPECT_EQ(money[2], (DrawMoney{}));
    EXPECT_EQ(money[3], (DrawMoney{}));
    EXPECT_EQ(baza->RowCount(TableId::Traf), 0);
    EXPECT_EQ(Dump(*baza, "WynTrafT", "Wynik"), (std::vector<std::string>{"1", "2"}));
}

// Minimum and maximum start from the balance after draw 1, so a set that never rises above
// -9 000 000,01 still reports a real step.
TEST_F(SimulationTables, ExtremesStartFromTheFirstDraw) {
    Bets({Row({1, 2, 3, 4, 5, 6})});
    Draws({Row({40, 41, 42, 43, 44, 45}), Row({40, 41, 42, 43, 44, 46})});
    Prices prices(kKabrimet);
    // At 10 000 000 zł per bet, the balances are -10 000 000 and -20 000 000 zł.
    prices.BetPrices[0] = 100000000000;  // 10000000 zł
    const SimulationOutcome out = Run(kKabrimet, prices, 6, 2, 6);
    EXPECT_EQ(ExtremesLine(out), "Skrajne przypadki: Min= -20000000,00 zł w kroku 2; Max= -10000000,00 zł w kroku 1");
}

// A row that cannot be written stops the run and leaves the tables as the last run left them.
TEST_F(SimulationTables, WriteFailureUndoesTheRun) {
    Bets({Row({1, 2, 3, 4, 5, 6}), Row({1, 2, 3, 7, 8, 9})});
    Draws({Row({1, 2, 3, 10, 11, 12}), Row({1, 2, 3, 4, 11, 12})});
    Prices prices(kKabrimet);
    prices.BetPrices[0] = 20000;  // 2 zł
    // This first run lists only draw 2's bet with four hits. Its tables are the state that must
    // survive both failing runs.
    ASSERT_EQ(Run(kKabrimet, prices, 6, 3, 6).Error, SimulationError::None);
    const auto hitsBefore = Dump(*baza, "WynTrafT", kHitColumns);
    const auto totalsBefore = Dump(*baza, "TrafT", "Id_traf, Ile");
    const auto moneyBefore = Money_(*baza);
    // The temporary trigger refuses the third WynTrafT row. Threshold 1 lists four rows (draw 1:
    // both bets with 3 hits; draw 2: 4 and 3), so the run reaches it.
    BazaTestSeam::Db(*baza).exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON WynTrafT WHEN NEW.Kolejny = 3 BEGIN SELECT RAISE(ABORT, 'full'); "
        "END");
    const SimulationOutcome out = Run(kKabrimet, prices, 6, 1, 6);
    ASSERT_TRUE(out.Failure);
    EXPECT_EQ(out.Failure->task, ErrorTask::WriteSimulation);
    EXPECT_EQ(out.Failure->path, baza->Path());
    BazaTestSeam::Db(*baza).exec("DROP TRIGGER refuse");
    // More listed bets than a run keeps: undone as well, with its own reason.
    NullProgress none;
    // Threshold 0 lists the same four rows, above the limit of 3.
    SimulationParams few{6, 0, 6};
    few.MaxListedBets = 3;
    EXPECT_EQ(RunSimulation(kKabrimet, prices, few, *baza, none).Error, SimulationError::TooManyListedBets);
    EXPECT_EQ(Dump(*baza, "WynTrafT", kHitColumns), hitsBefore);
    EXPECT_EQ(Dump(*baza, "TrafT", "Id_traf, Ile"), totalsBefore);
    EXPECT_EQ(Money_(*baza), moneyBefore);
    // The order by hits is there again.
    EXPECT_EQ(BazaTestSeam::Db(*baza)
                  .execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE name = 'WynTrafT_idx_powtorzenie'")
                  .getInt(),
              1);
}

TEST_F(SimulationTables, RefusedSetsChangeNothing) {
    Bets({Row({1, 2, 3, 4, 5, 6})});
    // A five-number draw against 6 marks is refused before anything is written, so the TrafT row
    // inserted by hand stays.
    Draws({Row({1, 2, 3, 4, 5})});
    BazaTestSeam::Db(*baza).exec("INSERT INTO TrafT (Id_traf, Ile) VALUES (3, 1)");
    Prices prices(kKabrimet);
    EXPECT_EQ(Run(kKabrimet, prices, 6, 2, 5).Error, SimulationError::FiveNumberDraws);
    EXPECT_EQ(baza->RowCount(TableId::Traf), 1);
    // Empty tables: nothing at all.
    ClearSimulation(*baza);
    EXPECT_FALSE(Run(kKabrimet, prices, 6, 2, 6).Ran);
}

TEST_F(SimulationTables, BonusEditionRecordsHitClasses) {
    // Against draw {1,2,3,4} with bonus 7, bet 1 has 4 hits and the bonus (class 10), bet 2 has 2
    // hits without it (class 5), and bet 3 has no hits but the bonus (class 2).
    Bets({Row({1, 2, 3, 4}, 7), Row({1, 2, 10, 11}, 8), Row({20, 21, 22, 23}, 7)});
    Draws({Row({1, 2, 3, 4}, 7)});
    Prices prices(kPelisort);
    prices.PrizeAmounts = Zl({100000, 5000, 300, 50, 4});
    prices.BetPrices = Zl({2.5});
    const SimulationOutcome out = Run(kPelisort, prices, 4, 4, 6);
    ASSERT_EQ(out.Error, SimulationError::None);
    // Classes 10 ("4 + Numerek"), 5 ("2") and 2 ("0 + Numerek"); threshold index 4 lists c >= 5.
    EXPECT_EQ(Dump(*baza, "WynTrafT", kHitColumns),
              (std::vector<std::string>{"1|1|1|2|3|4|-|7|-|-|0|4 + Numerek", "2|1|1|2|10|11|-|8|-|-|5|2"}));
    // TrafT holds all ten classes, Id_traf 11 - class, keeping zero counts.
    EXPECT_EQ(Dump(*baza, "TrafT", "Id_traf, Ile, Opis"),
              (std::vector<std::string>{"1|1|4 + Numerek", "2|0|4", "3|0|3 + Numerek", "4|0|3", "5|0|2 + Numerek",
                                        "6|1|2", "7|0|1 + Numerek", "8|0|1", "9|1|0 + Numerek", "10|0|0"}));
    // Class 10 pays degree I (100000 zł), class 2 pays degree V (4 zł) and class 5 pays nothing.
    // The three bets at 2,50 zł cost 25000 each.
    const Money result = (100000 + 4) * kMoneyUnit - 3 * 25000;
    EXPECT_EQ(Money_(*baza), (std::vector<DrawMoney>{{result, result}}));
    baza->Empty(TableId::Liczba);
    Bets({Row({1, 2, 3, 4})});
    // The same edition refuses bets without a bonus number.
    EXPECT_EQ(Run(kPelisort, prices, 4, 4, 6).Error, SimulationError::NeedBonusBets);
}

TEST_F(SimulationTables, GeneratedDrawsAreDistinctNumbersOfThePool) {
    struct Case {
        const TEdition* edition;
        int length;
    };
    // Pelisort asks for length 6 but gets four main numbers plus the bonus field.
    for (const Case c : {Case{&kKabrimet, 6}, Case{&kKabrimet, 5}, Case{&kQuendrafel, 5}, Case{&kPelisort, 6}}) {
        ClearSimulation(*baza);
        // The draw written first keeps Kolejny 1 and is skipped. The 300 generated draws must
        // follow as 2..301.
        AppendDraw(*baza, Row({1, 2, 3, 4, 5, 6}));
        BazaTestSeam::Db(*baza).exec("INSERT INTO TrafT (Id_traf, Ile) VALUES (3, 1)");
        RandomSource random(5);
        EXPECT_EQ(GenerateDraws(*c.edition, 300, c.length, *baza, random), 300);
        // Generating draws empties TrafT.
        EXPECT_EQ(baza->RowCount(TableId::Traf), 0);
        SQLite::Statement st(BazaTestSeam::Db(*baza),
                             "SELECT Kolejny, " + NumberFieldList() + " FROM WynPorT ORDER BY rid");
        int64_t expected = 0;
        while (st.executeStep()) {
            EXPECT_EQ(st.getColumn(0).getInt64(), ++expected);
            if (expected == 1) continue;
            const int mainCount = c.edition->HasBonus() ? 4 : c.length;
            std::set<int> seen;
            int last = 0;
            for (int i = 0; i < kNumberFieldCount; ++i) {
                const auto col = st.getColumn(i + 1);
                if (c.edition->HasBonus() && i == 5) {
                    ASSERT_FALSE(col.isNull());
                    EXPECT_TRUE(col.getInt() >= 1 && col.getInt() <= c.edition->BonusPoolSize);
                    continue;
                }
                if (i >= mainCount) {
                    EXPECT_TRUE(col.isNull());
                    continue;
                }
                const int n = col.getInt();
                // Strictly rising numbers within the pool are already distinct; seen confirms the
                // count.
                EXPECT_TRUE(n > last && n <= c.edition->PoolSize) << n;
                last = n;
                seen.insert(n);
            }
            EXPECT_EQ(static_cast<int>(seen.size()), mainCount);
        }
        EXPECT_EQ(expected, 301);
    }
}

TEST_F(SimulationTables, MarkedHistoryDrawsComeInTheHistoryOrderAndRange) {
    // Zaz marks a record. 2001-05-03 is unmarked and 2002-01-01 lies past the range, which leaves
    // two records.
    BazaTestSeam::Db(*baza).exec(
        "INSERT INTO HistoriaT (Data, A1, A2, A3, A4, A5, A6, A7, Zaz) VALUES "
        "('2001-05-02', 1, 2, 3, 4, 5, 6, 7, 1), ('2001-05-01', 8, 9, 10, 11, 12, 13, NULL, 1), "
        "('2001-05-03', 14, 15, 16, 17, 18, 19, NULL, 0), ('2002-01-01', 20, 21, 22, 23, 24, 25, NULL, 1)");
    AppendDraw(*baza, Row({40, 41, 42, 43, 44, 45}));
    const TableView view{TableId::Historia, "idx_data",
                         DateRange{*FromIsoDate("1900-01-01"), *FromIsoDate("2001-12-31")}};
    EXPECT_EQ(AppendMarkedHistoryDraws(*baza, view), 2);
    // They follow the draw already present, in idx_data order, so 2001-05-01 comes before
    // 2001-05-02; A7 is copied too.
    EXPECT_EQ(Dump(*baza, "WynPorT", "Kolejny, A1, A7"), (std::vector<std::string>{"1|40|-", "2|8|-", "3|1|7"}));
}

TEST(SimulationDrawLength, LastFilledFieldOfTheCurrentHistoryRecord) {
    // Without a record, the edition's draw length is used. With one, the last filled field
    // decides, and for Pelisort the bonus field a[5] gives 6.
    EXPECT_EQ(SimulationDrawLength(kKabrimet, std::nullopt), 6);
    EXPECT_EQ(SimulationDrawLength(kQuendrafel, std::nullopt), 5);
    EXPECT_EQ(SimulationDrawLength(kKabrimet, Row({1, 2, 3, 4, 5})), 5);
    EXPECT_EQ(SimulationDrawLength(kKabrimet, Row({1, 2, 3, 4, 5, 6, 7})), 7);
    EXPECT_EQ(SimulationDrawLength(kPelisort, Row({1, 2, 3, 4}, 9)), 6);
}
