/*
 * Exercises the per-draw statistics (parity, last digits, last occurrences, ranges and repeats) on
 * small histories in a temporary database. ReadWynik turns the rows each statistic writes to
 * WynikT into text for comparison. Requests give the numbers per draw and, for four-number draws
 * with a bonus, how the bonus takes part: left out, alone, as one more number, or one bonus value
 * at a time. Each accepted call replaces the table's rows, so cases either empty it first or read
 * it right after. The last test covers an empty history, an abort through the progress sink and an
 * insert that a trigger refuses.
 */
#include "stats/draw_statistics.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "support/abort_after_progress.h"
#include "support/baza_test_seam.h"
#include "support/history_rows.h"
#include "support/temp_baza.h"

namespace {

// A row of WynikT as text: "Kolejny|numbers|Powtorzenie|DataStr|Opis", empty fields left out of
// the numbers and a bonus ("A6" after an empty "A5") marked N ("3|1 2 3 4 N7|10|01.01.2005| [ P 2, N 2 ]").
std::vector<std::string> ReadWynik(TBaza& baza) {
    // Columns come back as Kolejny, then the twelve number fields at 1 to 12, then Powtorzenie,
    // DataStr and Opis at 13 to 15; rows follow insertion order.
    SQLite::Statement st(BazaTestSeam::Db(baza), "SELECT Kolejny, " + NumberFieldList() +
                                                     ", Powtorzenie, DataStr, Opis, Data FROM WynikT ORDER BY rid");
    std::vector<std::string> rows;
    while (st.executeStep()) {
        std::string row = st.getColumn(0).getString() + "|";
        std::string numbers;
        for (int i = 0; i < 12; ++i) {
            // Empty fields are skipped, so a four-number draw prints four numbers before any
            // bonus.
            if (st.getColumn(1 + i).isNull()) continue;
            // Column 5 is the fifth number field because column 0 is Kolejny, so a value in the
            // sixth field with the fifth empty is printed as a bonus.
            const bool bonus = i == 5 && st.getColumn(5).isNull();
            if (!numbers.empty()) numbers += ' ';
            if (bonus) numbers += 'N';
            numbers += st.getColumn(1 + i).getString();
        }
        row += numbers + "|" + st.getColumn(13).getString() + "|" + st.getColumn(14).getString() + "|" +
               st.getColumn(15).getString();
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

// One date-ordered view of the history, shared by every test here.
const TableView kHistory = HistoryByDate();

}  // namespace

TEST(Parity, RowsAndTotals) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {2, 4, 6, 8, 10, 12}}, {"08.01.2005", {1, 3, 5, 7, 9, 11}}});
    ParityTotals totals;
    NullProgress progress;
    // The request {6} gives six numbers per draw; Opis lists the even count after P and the odd
    // count after N.
    const StatisticsResult result = CountParity(*baza, kHistory, {6}, totals, progress);
    EXPECT_EQ(result.error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*baza),
              (Rows{"1|2 4 6 8 10 12|16|01.01.2005| [ P 6, N 0 ]", "2|1 3 5 7 9 11|4|08.01.2005| [ P 0, N 6 ]"}));
    // Totals add up over both draws (6 + 0 evens, 0 + 6 odds) and keep the smallest and largest
    // per-draw count.
    EXPECT_EQ(totals.even, 6);
    EXPECT_EQ(totals.odd, 6);
    EXPECT_EQ(totals.maxEven, 6);
    EXPECT_EQ(totals.minEven, 0);
    EXPECT_EQ(totals.maxOdd, 6);
    EXPECT_EQ(totals.minOdd, 0);

    // A single draw: minimum and maximum are its own counts.
    TempBaza one;
    InsertDraws(*one, {{"01.01.2005", {1, 2, 3, 4, 5, 7}}});
    // The totals object is reused here. Expecting 2 and 2 for a draw with two even and four odd
    // numbers shows the call does not keep the minimum of 0 from the earlier run.
    CountParity(*one, kHistory, {6}, totals, progress);
    EXPECT_EQ(std::make_pair(totals.minEven, totals.maxEven), std::make_pair(2, 2));
    EXPECT_EQ(std::make_pair(totals.minOdd, totals.maxOdd), std::make_pair(4, 4));
}

TEST(Parity, BonusComponents) {
    TempBaza baza;
    // The draws have four main numbers with bonuses 6 and 7. The request {4, component, value, 36}
    // adds how the bonus takes part, the bonus value for PerBonus and 36 as the top bonus value.
    InsertDraws(*baza, {{"01.01.2005", {1, 2, 3, 4}, 6}, {"02.01.2005", {5, 7, 9, 11}, 7}});
    ParityTotals totals;
    NullProgress progress;
    struct Case {
        BonusComponent component;
        int value;
        StatisticsError error;
        Rows rows;
    };
    const Case cases[] = {
        {BonusComponent::MainOnly,
         0,
         StatisticsError::None,
         {"1|1 2 3 4|10|01.01.2005| [ P 2, N 2 ]", "2|5 7 9 11|6|02.01.2005| [ P 0, N 4 ]"}},
        {BonusComponent::BonusAsNumber,
         0,
         StatisticsError::None,
         {"1|1 2 3 4 N6|11|01.01.2005| [ P 3, N 2 ]", "2|5 7 9 11 N7|5|02.01.2005| [ P 0, N 5 ]"}},
        {BonusComponent::PerBonus, 7, StatisticsError::None, {"1|5 7 9 11 N7|6|02.01.2005| [ P 0, N 4 ]"}},
        // "1-36": every draw, as without the bonus.
        {BonusComponent::PerBonus,
         0,
         StatisticsError::None,
         {"1|1 2 3 4|10|01.01.2005| [ P 2, N 2 ]", "2|5 7 9 11|6|02.01.2005| [ P 0, N 4 ]"}},
        {BonusComponent::PerBonus, 8, StatisticsError::NoHistory, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.component));
        // The table is emptied before each case, so a refused case can be checked for writing
        // nothing.
        baza->Empty(TableId::Wynik);
        // With BonusAsNumber the bonus counts toward parity (P 3 for 1 2 3 4 N6). With PerBonus
        // only draws of that bonus value are listed and the bonus stays out of the counts. No draw
        // has bonus 8, hence NoHistory.
        EXPECT_EQ(CountParity(*baza, kHistory, {4, c.component, c.value, 36}, totals, progress).error, c.error);
        EXPECT_EQ(ReadWynik(*baza), c.rows);
    }
    // Parity of the bonus alone is refused with Unavailable.
    EXPECT_EQ(CountParity(*baza, kHistory, {4, BonusComponent::BonusOnly, 0, 36}, totals, progress).error,
              StatisticsError::Unavailable);
}

TEST(LastDigits, MatchesAndTotals) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {10, 20, 30, 40, 41, 49}}, {"08.01.2005", {1, 2, 3, 4, 5, 6}}});
    DigitTotals totals;
    NullProgress progress;
    // For digit 0 the first draw holds 10, 20, 30 and 40 and the second draw none, giving
    // Powtorzenie 4 and 0.
    ASSERT_EQ(CountLastDigits(*baza, kHistory, {6}, 0, totals, progress).error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*baza), (Rows{"1|10 20 30 40 41 49|4|01.01.2005|", "2|1 2 3 4 5 6|0|08.01.2005|"}));
    // Totals count every drawn number by its last digit: digit 1 gets 41 and 1, digit 9 gets 49,
    // and digits 7 and 8 get none. Together they cover all 12 numbers.
    EXPECT_EQ(totals, (DigitTotals{4, 2, 1, 1, 1, 1, 1, 0, 0, 1}));
    int64_t sum = 0;
    for (int64_t t : totals) sum += t;
    EXPECT_EQ(sum, 2 * 6);
    // No number ends in 8: every draw listed with 0.
    ASSERT_EQ(CountLastDigits(*baza, kHistory, {6}, 8, totals, progress).error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*baza), (Rows{"1|10 20 30 40 41 49|0|01.01.2005|", "2|1 2 3 4 5 6|0|08.01.2005|"}));
}

TEST(LastDigits, BonusComponents) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {1, 11, 21, 22}, 31}, {"02.01.2005", {5, 7, 9, 10}, 6}});
    DigitTotals totals;
    NullProgress progress;
    struct Case {
        BonusComponent component;
        int value;
        StatisticsError error;
        Rows rows;
        DigitTotals totals;
    };
    const Case cases[] = {
        {BonusComponent::MainOnly,
         0,
         StatisticsError::None,
         {"1|1 11 21 22 N31|3|01.01.2005|", "2|5 7 9 10 N6|0|02.01.2005|"},
         {1, 3, 1, 0, 0, 1, 0, 1, 0, 1}},
        {BonusComponent::BonusOnly,
         0,
         StatisticsError::None,
         {"1|1 11 21 22 N31|1|01.01.2005|", "2|5 7 9 10 N6|0|02.01.2005|"},
         {0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
        {BonusComponent::BonusAsNumber,
         0,
         StatisticsError::None,
         {"1|1 11 21 22 N31|4|01.01.2005|", "2|5 7 9 10 N6|0|02.01.2005|"},
         {1, 4, 1, 0, 0, 1, 1, 1, 0, 1}},
        {BonusComponent::PerBonus,
         6,
         StatisticsError::None,
         {"1|5 7 9 10 N6|0|02.01.2005|"},
         {1, 0, 0, 0, 0, 1, 0, 1, 0, 1}},
        {BonusComponent::PerBonus, 0, StatisticsError::Unavailable, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.component));
        baza->Empty(TableId::Wynik);
        // Every row shows the bonus from the sixth field whatever the component; only the count
        // and the totals change. BonusOnly counts just the bonus (31 gives 1, with totals on
        // digits 1 and 6). BonusAsNumber adds the bonus to the main count (3 + 1). PerBonus 6
        // keeps only the second draw and counts its main numbers. PerBonus with value 0 is refused
        // here.
        EXPECT_EQ(CountLastDigits(*baza, kHistory, {4, c.component, c.value, 36}, 1, totals, progress).error, c.error);
        EXPECT_EQ(ReadWynik(*baza), c.rows);
        // Totals are compared only for accepted requests.
        if (c.error == StatisticsError::None) {
            EXPECT_EQ(totals, c.totals);
        }
    }
}

TEST(LastOccurrences, NewestFirstWithEarlyStop) {
    TempBaza baza;
    InsertDraws(*baza, {{"03.01.2005", {1, 7, 8, 9, 10, 11}}, {"10.01.2005", {1, 2, 3, 4, 5, 6}}});
    NullProgress progress;
    // The request adds 49 numbers and the early stop. Draws are walked newest first and each
    // number gets one row dated at its newest draw, so 1 is dated 10.01 although the older draw
    // holds it too. Numbers never drawn get no row.
    ASSERT_EQ(FindLastOccurrences(*baza, kHistory, {{6}, 49, true}, progress).error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*baza), (Rows{"1|1||10.01.2005|", "2|2||10.01.2005|", "3|3||10.01.2005|", "4|4||10.01.2005|",
                                      "5|5||10.01.2005|", "6|6||10.01.2005|", "7|7||03.01.2005|", "8|8||03.01.2005|",
                                      "9|9||03.01.2005|", "10|10||03.01.2005|", "11|11||03.01.2005|"}));

    // Once every number has its row the walk stops; without the early stop it walks every draw.
    TempBaza full;
    std::vector<TestDraw> draws = RandomDraws(300, 49, 6, 0, 3);
    InsertDraws(*full, draws);
    // The limit is one no run reaches, so the sink only counts the draws walked.
    AbortAfterProgress counting(1000000);
    ASSERT_EQ(FindLastOccurrences(*full, kHistory, {{6}, 49, true}, counting).error, StatisticsError::None);
    // Both runs list all 49 numbers; they differ only in how many draws were walked.
    EXPECT_EQ(full->RowCount(TableId::Wynik), 49);
    EXPECT_LT(counting.Done(), 300);
    AbortAfterProgress walking(1000000);
    ASSERT_EQ(FindLastOccurrences(*full, kHistory, {{6}, 49, false}, walking).error, StatisticsError::None);
    EXPECT_EQ(full->RowCount(TableId::Wynik), 49);
    EXPECT_EQ(walking.Done(), 300);
}

TEST(LastOccurrences, TiesOfOneDateFollowLoadOrderReversed) {
    TempBaza baza;
    // Two draws of one date: the one loaded later counts as the newer.
    InsertDraws(*baza, {{"03.01.2005", {1, 2, 3, 4, 5, 6}}, {"03.01.2005", {6, 7, 8, 9, 10, 11}}});
    NullProgress progress;
    FindLastOccurrences(*baza, kHistory, {{6}, 49, true}, progress);
    const Rows rows = ReadWynik(*baza);
    ASSERT_EQ(rows.size(), 11u);
    // The later-loaded draw, 6 to 11, is walked first and fills rows 1 to 6, so 1 from the earlier
    // draw takes row 7.
    EXPECT_EQ(rows[0], "1|6||03.01.2005|");
    EXPECT_EQ(rows[6], "7|1||03.01.2005|");
}

TEST(LastOccurrences, BonusComponents) {
    TempBaza baza;
    InsertDraws(*baza,
                {{"01.01.2005", {1, 2, 3, 4}, 5}, {"02.01.2005", {2, 6, 7, 8}, 9}, {"03.01.2005", {1, 6, 10, 11}, 5}});
    NullProgress progress;
    struct Case {
        BonusComponent component;
        int value;
        Rows rows;
    };
    // BonusOnly lists each bonus value once, at its newest draw (5 on 03.01, not 01.01).
    // BonusAsNumber merges the bonus into the numbers and marks it N. PerBonus 5 walks only draws
    // with bonus 5, and each row carries that bonus. PerBonus 0 repeats the walk per bonus value,
    // 5 before 9, so 2 and 6 appear under each.
    const Case cases[] = {
        {BonusComponent::BonusOnly, 0, {"1|N5||03.01.2005|", "2|N9||02.01.2005|"}},
        {BonusComponent::BonusAsNumber,
         0,
         {"1|1||03.01.2005|", "2|6||03.01.2005|", "3|10||03.01.2005|", "4|11||03.01.2005|", "5|N5||03.01.2005|",
          "6|2||02.01.2005|", "7|7||02.01.2005|", "8|8||02.01.2005|", "9|N9||02.01.2005|", "10|3||01.01.2005|",
          "11|4||01.01.2005|"}},
        {BonusComponent::PerBonus,
         5,
         {"1|1 N5||03.01.2005|", "2|6 N5||03.01.2005|", "3|10 N5||03.01.2005|", "4|11 N5||03.01.2005|",
          "5|2 N5||01.01.2005|", "6|3 N5||01.01.2005|", "7|4 N5||01.01.2005|"}},
        {BonusComponent::PerBonus,
         0,
         {"1|1 N5||03.01.2005|", "2|6 N5||03.01.2005|", "3|10 N5||03.01.2005|", "4|11 N5||03.01.2005|",
          "5|2 N5||01.01.2005|", "6|3 N5||01.01.2005|", "7|4 N5||01.01.2005|", "8|2 N9||02.01.2005|",
          "9|6 N9||02.01.2005|", "10|7 N9||02.01.2005|", "11|8 N9||02.01.2005|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.component));
        // The table is not emptied between cases; each run's rows replace the previous ones.
        ASSERT_EQ(FindLastOccurrences(*baza, kHistory, {{4, c.component, c.value, 36}, 45, false}, progress).error,
                  StatisticsError::None);
        EXPECT_EQ(ReadWynik(*baza), c.rows);
    }
}

TEST(Ranges, LargestMinusSmallest) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {3, 11, 17, 25, 40, 48}}});
    NullProgress progress;
    ASSERT_EQ(CountRanges(*baza, kHistory, {6}, progress).error, StatisticsError::None);
    // The range is 48 − 3 = 45.
    EXPECT_EQ(ReadWynik(*baza), (Rows{"1|3 11 17 25 40 48|45|01.01.2005|"}));

    TempBaza bonus;
    InsertDraws(*bonus, {{"01.01.2005", {10, 11, 12, 13}, 2}, {"02.01.2005", {10, 11, 12, 13}, 30}});
    ASSERT_EQ(CountRanges(*bonus, kHistory, {4, BonusComponent::BonusAsNumber, 0, 36}, progress).error,
              StatisticsError::None);
    // Counting the bonus as a number widens the range: 13 − 2 = 11 and 30 − 10 = 20.
    EXPECT_EQ(ReadWynik(*bonus), (Rows{"1|10 11 12 13 N2|11|01.01.2005|", "2|10 11 12 13 N30|20|02.01.2005|"}));
    // Ranges of the bonus alone or per bonus value are refused.
    for (BonusComponent refused : {BonusComponent::BonusOnly, BonusComponent::PerBonus}) {
        EXPECT_EQ(CountRanges(*bonus, kHistory, {4, refused, 5, 36}, progress).error, StatisticsError::Unavailable);
    }
}

TEST(Repeats, AgainstThePreviousDrawAndAgainstOne) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {1, 2, 3, 4, 5, 6}},
                        {"08.01.2005", {4, 5, 6, 7, 8, 9}},
                        {"15.01.2005", {20, 21, 22, 23, 24, 25}},
                        {"22.01.2005", {4, 5, 6, 7, 8, 9}}});
    NullProgress progress;
    // Reference 0 compares each draw with the one before it: 4, 5 and 6 repeat in the second draw,
    // and nothing repeats in the third or fourth. The first draw has no predecessor and so no row,
    // and Kolejny keeps each draw's position.
    ASSERT_EQ(CountRepeats(*baza, kHistory, {{6}, 0}, progress).error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*baza), (Rows{"2|4 5 6 7 8 9|3|08.01.2005|", "3|20 21 22 23 24 25|0|15.01.2005|",
                                      "4|4 5 6 7 8 9|0|22.01.2005|"}));
    // Against the second draw: its twin counts 6, only the chosen row itself is left out.
    const int64_t second = baza->RowKeys(kHistory)[1];
    ASSERT_EQ(CountRepeats(*baza, kHistory, {{6}, second}, progress).error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*baza), (Rows{"1|1 2 3 4 5 6|3|01.01.2005|", "3|20 21 22 23 24 25|0|15.01.2005|",
                                      "4|4 5 6 7 8 9|6|22.01.2005|"}));

    TempBaza one;
    InsertDraws(*one, {{"01.01.2005", {1, 2, 3, 4, 5, 6}}});
    // A single draw gives no repeat rows but still one range row.
    ASSERT_EQ(CountRepeats(*one, kHistory, {{6}, 0}, progress).error, StatisticsError::None);
    EXPECT_TRUE(ReadWynik(*one).empty());
    ASSERT_EQ(CountRanges(*one, kHistory, {6}, progress).error, StatisticsError::None);
    EXPECT_EQ(ReadWynik(*one).size(), 1u);
}

TEST(Repeats, BonusComponents) {
    TempBaza baza;
    // All three draws have bonus 5.
    InsertDraws(*baza,
                {{"01.01.2005", {1, 2, 3, 4}, 5}, {"02.01.2005", {1, 2, 6, 7}, 5}, {"03.01.2005", {5, 8, 9, 10}, 5}});
    NullProgress progress;
    struct Case {
        BonusComponent component;
        int value;
        StatisticsError error;
        Rows rows;
    };
    // MainOnly finds 1 and 2 repeated in the second draw. BonusOnly counts 1 whenever the bonus
    // equals the previous draw's. BonusAsNumber gives 3 for the second draw (1, 2 and 5) and 1 for
    // the third, whose main 5 matches the second draw's bonus. PerBonus 5 equals MainOnly since
    // every draw has that bonus; PerBonus 0 is refused.
    const Case cases[] = {
        // A main number equal to the other draw's bonus is no repeat.
        {BonusComponent::MainOnly,
         0,
         StatisticsError::None,
         {"2|1 2 6 7 N5|2|02.01.2005|", "3|5 8 9 10 N5|0|03.01.2005|"}},
        {BonusComponent::BonusOnly,
         0,
         StatisticsError::None,
         {"2|1 2 6 7 N5|1|02.01.2005|", "3|5 8 9 10 N5|1|03.01.2005|"}},
        {BonusComponent::BonusAsNumber,
         0,
         StatisticsError::None,
         {"2|1 2 6 7 N5|3|02.01.2005|", "3|5 8 9 10 N5|1|03.01.2005|"}},
        {BonusComponent::PerBonus,
         5,
         StatisticsError::None,
         {"2|1 2 6 7 N5|2|02.01.2005|", "3|5 8 9 10 N5|0|03.01.2005|"}},
        {BonusComponent::PerBonus, 0, StatisticsError::Unavailable, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.component));
        baza->Empty(TableId::Wynik);
        EXPECT_EQ(CountRepeats(*baza, kHistory, {{4, c.component, c.value, 36}, 0}, progress).error, c.error);
        EXPECT_EQ(ReadWynik(*baza), c.rows);
    }
}

TEST(DrawStatistics, EmptyHistoryAbortAndFailedRow) {
    TempBaza empty;
    NullProgress progress;
    ParityTotals parity;
    DigitTotals digits;
    // Every statistic refuses an empty history with NoHistory.
    EXPECT_EQ(CountParity(*empty, kHistory, {6}, parity, progress).error, StatisticsError::NoHistory);
    EXPECT_EQ(CountLastDigits(*empty, kHistory, {6}, 3, digits, progress).error, StatisticsError::NoHistory);
    EXPECT_EQ(FindLastOccurrences(*empty, kHistory, {{6}, 49, true}, progress).error, StatisticsError::NoHistory);
    EXPECT_EQ(CountRanges(*empty, kHistory, {6}, progress).error, StatisticsError::NoHistory);
    EXPECT_EQ(CountRepeats(*empty, kHistory, {{6}, 0}, progress).error, StatisticsError::NoHistory);

    TempBaza baza;
    InsertDraws(*baza, RandomDraws(50, 49, 6, 0, 5));
    // Abort after 20 draws keeps their rows and totals.
    AbortAfterProgress abort(20);
    // The sink asks to stop after 20 completed draws; the 20 rows and their 120 counted numbers
    // stay.
    const StatisticsResult aborted = CountParity(*baza, kHistory, {6}, parity, abort);
    EXPECT_TRUE(aborted.aborted);
    EXPECT_EQ(baza->RowCount(TableId::Wynik), 20);
    EXPECT_EQ(parity.even + parity.odd, 20 * 6);

    // A row that cannot be written stops every statistic with its draw and an empty table.
    BazaTestSeam::Db(*baza).exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON WynikT WHEN NEW.Kolejny = 7 BEGIN SELECT RAISE(ABORT, 'full'); "
        "END");
    const std::vector<StatisticsResult> failed = {
        CountParity(*baza, kHistory, {6}, parity, progress),
        CountLastDigits(*baza, kHistory, {6}, 1, digits, progress),
        CountRanges(*baza, kHistory, {6}, progress),
        CountRepeats(*baza, kHistory, {{6}, 0}, progress),
    };
    // Row 7 is the seventh draw's: repeats number their rows by the draw's position too.
    const int64_t expectedDraw[] = {6, 6, 6, 6};
    for (size_t i = 0; i < failed.size(); ++i) {
        // Each statistic reports the writing task and the 1-based draw whose row failed. It leaves
        // WynikT empty, dropping the rows written before the failure.
        ASSERT_TRUE(failed[i].failure) << i;
        EXPECT_EQ(failed[i].failure->task, ErrorTask::WriteStatistics) << i;
        EXPECT_EQ(failed[i].failure->line, expectedDraw[i] + 1) << i;
        EXPECT_EQ(baza->RowCount(TableId::Wynik), 0);
    }
    // Last occurrences number their rows in the order numbers are met, so the failing draw is
    // counted in the newest-first walk.
    const StatisticsResult last = FindLastOccurrences(*baza, kHistory, {{6}, 49, true}, progress);
    ASSERT_TRUE(last.failure);
    EXPECT_EQ(last.failure->line, 2);  // the 7th number met is in the second newest draw
    EXPECT_EQ(baza->RowCount(TableId::Wynik), 0);
}
