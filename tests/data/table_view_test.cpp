#include "data/table_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/baza.h"
#include "data/history_table.h"
#include "support/temp_baza.h"

namespace {

DrawDate Day(int year, unsigned month, unsigned day) {
    return DrawDate{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// A draw whose first number is its key, so that a row read tells which row it is.
NumberRow Numbers(int key) {
    NumberRow row;
    row.a[0] = static_cast<int16_t>(key);
    return row;
}

// Five draws stored in this order (keys 1..5), two of them on one day; draws 3 and 4 marked.
class HistoryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        HistoryTable::Replace(*baza, {{Day(2005, 3, 12), Numbers(1)},
                                      {Day(2005, 1, 1), Numbers(2)},
                                      {Day(2005, 3, 31), Numbers(3)},
                                      {Day(2005, 4, 1), Numbers(4)},
                                      {Day(2005, 3, 31), Numbers(5)}});
        ASSERT_TRUE(HistoryTable::SetMark(*baza, 3, true));
        ASSERT_TRUE(HistoryTable::SetMark(*baza, 4, true));
    }
    TempBaza baza;
};

struct ViewCase {
    const char* name;
    std::optional<DateRange> dates;
    bool markedOnly;
    std::vector<int64_t> ascending;  // keys in date order; the descending order is the reverse
};

// Every reader of a view (keys, count, the first keys, the edge rows, the history rows) sees
// the same rows: both days of a range belong to it, and a range without draws holds no row.
TEST_F(HistoryViewTest, FilterKeepsTheSameRowsForEveryReader) {
    const std::vector<ViewCase> cases = {
        {"whole history", std::nullopt, false, {2, 1, 3, 5, 4}},
        {"March, both ends included", DateRange{Day(2005, 3, 12), Day(2005, 3, 31)}, false, {1, 3, 5}},
        {"one day holding two draws", DateRange{Day(2005, 3, 31), Day(2005, 3, 31)}, false, {3, 5}},
        {"a range without draws", DateRange{Day(2005, 2, 1), Day(2005, 2, 28)}, false, {}},
        {"a range ending before it starts", DateRange{Day(2005, 4, 1), Day(2005, 1, 1)}, false, {}},
        {"marked draws", std::nullopt, true, {3, 4}},
        {"marked draws in a range", DateRange{Day(2005, 1, 1), Day(2005, 3, 31)}, true, {3}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool descending : {false, true}) {
            const TableView view{TableId::Historia, descending ? "idx_dataDes" : "idx_data", c.dates, c.markedOnly};
            std::vector<int64_t> expected = c.ascending;
            if (descending) std::reverse(expected.begin(), expected.end());

            EXPECT_EQ(baza->RowKeys(view), expected);
            EXPECT_EQ(baza->RowCount(view), static_cast<int64_t>(expected.size()));
            const std::vector<int64_t> firstTwo(expected.begin(),
                                                expected.begin() + std::min<size_t>(2, expected.size()));
            EXPECT_EQ(baza->FirstRowKeys(view, 2), firstTwo);
            std::vector<int64_t> read;
            for (const HistoryRecord& record : HistoryTable::Read(*baza, view)) read.push_back(record.key);
            EXPECT_EQ(read, expected);

            const HistorySpan span = HistoryTable::Span(*baza, view);
            EXPECT_EQ(span.count, static_cast<int64_t>(expected.size()));
            if (expected.empty()) {
                EXPECT_FALSE(baza->FirstNumbers(view));
                EXPECT_FALSE(baza->LastNumbers(view));
                EXPECT_EQ(span.firstDate, "");
            } else {
                EXPECT_EQ(span.firstDate, HistoryTable::Read(*baza, expected.front())->date);
                EXPECT_EQ(span.lastDate, HistoryTable::Read(*baza, expected.back())->date);
                EXPECT_EQ(baza->FirstNumbers(view), Numbers(static_cast<int>(expected.front())));
                EXPECT_EQ(baza->LastNumbers(view), Numbers(static_cast<int>(expected.back())));
            }
        }
    }
}

}  // namespace
