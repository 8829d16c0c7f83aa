/*
 * Builds chart data from three draws stored in a temporary database and read back by date. It
 * checks the bar count and the non-zero bars of each statistic, the last-occurrence chart and the
 * expected line. Kind and Level of ChartRequest choose the statistic, and the defaults give the
 * single-number chart.
 */
#include "stats/chart_data.h"

#include <gtest/gtest.h>

#include "support/history_rows.h"
#include "support/temp_baza.h"

namespace {

// The temporary database exists only during this call.
std::vector<HistoryDraw> Draws(const std::vector<TestDraw>& draws) {
    TempBaza baza;
    InsertDraws(*baza, draws);
    return ReadHistoryDraws(*baza, HistoryByDate());
}

// "label=value" of every bar with a value other than 0.
std::string NonZeroBars(const ChartData& chart) {
    std::string out;
    for (const ChartBar& b : chart.bars) {
        if (b.value == 0) continue;
        if (!out.empty()) out += ' ';
        out += b.label + "=" + std::to_string(static_cast<int>(b.value));
    }
    return out;
}

const std::vector<TestDraw> kHistory = {
    {"01.01.2005", {1, 2, 3, 4, 5, 6}},
    {"08.01.2005", {1, 2, 7, 8, 9, 10}},
    {"15.01.2005", {1, 11, 12, 13, 14, 20}},
};

}  // namespace

TEST(ChartData, EachStatistic) {
    const std::vector<HistoryDraw> draws = Draws(kHistory);
    struct Case {
        ChartRequest request;
        size_t bars;
        std::string nonZero;
    };
    ChartRequest singles;
    ChartRequest fixed7;
    fixed7.FixedRun = {7};
    ChartRequest pairs;
    pairs.Level = 2;
    ChartRequest parity;
    parity.Kind = 2;
    ChartRequest ranges;
    ranges.Kind = 4;
    ChartRequest repeats;
    repeats.Kind = 5;
    // Digits counts the last digit over all 18 drawn numbers, repeats included. For digit 1 these
    // are 1, 1, 1 and 11, giving "1=4".
    ChartRequest digits;
    digits.Kind = 6;
    const Case cases[] = {
        // Numbers drawn once are there too.
        {singles, 49, "1=3 2=2 3=1 4=1 5=1 6=1 7=1 8=1 9=1 10=1 11=1 12=1 13=1 14=1 20=1"},
        // Only the draws holding 7, without 7 itself.
        {fixed7, 49, "1=1 2=1 8=1 9=1 10=1"},
        {pairs, 1, "1-2=2"},
        {parity, 1, "3=3"},  // every draw holds three even numbers
        {ranges, 15, "5=1 9=1 19=1"},
        {repeats, 2, "1=1 2=1"},
        {digits, 10, "0=2 1=4 2=3 3=2 4=2 5=1 6=1 7=1 8=1 9=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.Kind);
        const ChartData chart = BuildChartData(draws, c.request);
        EXPECT_EQ(chart.bars.size(), c.bars);
        EXPECT_EQ(NonZeroBars(chart), c.nonZero);
        EXPECT_FALSE(chart.axisX.empty());
        EXPECT_FALSE(chart.axisY.empty());
    }
}

TEST(ChartData, LastOccurrencesAndExpectedLines) {
    const std::vector<HistoryDraw> draws = Draws(kHistory);
    ChartRequest request;
    request.Kind = 3;
    ChartData chart = BuildChartData(draws, request);
    ASSERT_EQ(chart.bars.size(), 49u);
    // Bars count draws back from the newest, and a number never drawn gets the number of draws, 3.
    EXPECT_EQ(chart.bars[0].value, 0);   // 1 in the newest draw
    EXPECT_EQ(chart.bars[1].value, 1);   // 2 one draw back
    EXPECT_EQ(chart.bars[2].value, 2);   // 3 in the oldest draw
    EXPECT_EQ(chart.bars[48].value, 3);  // 49 never drawn
    // The last-occurrence chart has no expected line.
    EXPECT_FALSE(chart.expected);

    // Singles: 18 numbers drawn over 49 possible; pairs: 3 draws of 15 pairs over C(49, 2) pairs.
    request.Kind = 1;
    chart = BuildChartData(draws, request);
    ASSERT_TRUE(chart.expected);
    EXPECT_DOUBLE_EQ(*chart.expected, 18.0 / 49.0);
    request.Level = 2;
    chart = BuildChartData(draws, request);
    ASSERT_TRUE(chart.expected);
    EXPECT_DOUBLE_EQ(*chart.expected, 45.0 / 1176.0);
}
