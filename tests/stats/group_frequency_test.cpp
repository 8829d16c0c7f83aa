/*
 * Tests CountCombinations, which lists groups of numbers drawn together in two or more draws, with
 * how many draws hold them; the bonus-only mode also lists values drawn once. Results are checked
 * against hand-made cases and against Literal, a slow step-by-step version run over the same
 * draws. Rows are read back from WynikT with empty number fields as 0 and compared in order, so
 * numbering and row order must match exactly. Further cases cover bonus modes, refusals that leave
 * the table untouched, an abort that keeps the groups of finished draws with full counts, a date
 * range and a refused insert.
 */
#include "stats/group_frequency.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/abort_after_progress.h"
#include "support/baza_test_seam.h"
#include "support/history_rows.h"
#include "support/temp_baza.h"

namespace {

// One WynikT row: Kolejny, the twelve number fields and Powtorzenie. The defaulted equality and
// the printer below let ASSERT_EQ compare rows and show them.
struct WynikRow {
    int64_t kolejny = 0;
    std::array<int, 12> a{};
    int64_t count = 0;
    bool operator==(const WynikRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const WynikRow& r) {
    os << r.kolejny << ":";
    for (int n : r.a) os << " " << n;
    return os << " x" << r.count;
}

std::vector<WynikRow> ReadWynik(TBaza& baza) {
    SQLite::Statement st(BazaTestSeam::Db(baza),
                         "SELECT Kolejny, " + NumberFieldList() + ", Powtorzenie FROM WynikT ORDER BY rid");
    std::vector<WynikRow> rows;
    while (st.executeStep()) {
        WynikRow r;
        r.kolejny = st.getColumn(0).getInt64();
        // Null fields read as 0, so expected rows give only the group's numbers, plus the bonus
        // value at index 5.
        for (int i = 0; i < 12; ++i) r.a[static_cast<size_t>(i)] = st.getColumn(1 + i).getInt();
        r.count = st.getColumn(13).getInt64();
        rows.push_back(r);
    }
    return rows;
}

// The statistic as its description reads, step by step: for every draw and every group of its
// numbers not listed yet, count the later draws that hold it; list it when the count reaches 2.
// "Listed yet" is a look-up among the rows written, as the keyed look-up in the table is.
struct LiteralRequest {
    int level = 1;
    std::vector<int> fixed;
    BonusComponent component = BonusComponent::MainOnly;
    int bonusValue = 0;  // PerBonus
};

std::vector<WynikRow> Literal(const std::vector<TestDraw>& history, const LiteralRequest& request) {
    // The single value 0 means one pass over all draws with no bonus filter. PerBonus makes one
    // pass per bonus value from 1 to 36, or only the chosen one.
    std::vector<int> values{0};
    if (request.component == BonusComponent::PerBonus) {
        values.clear();
        for (int v = 1; v <= 36; ++v) {
            if (request.bonusValue == 0 || v == request.bonusValue) values.push_back(v);
        }
    }
    std::vector<WynikRow> table;
    // The key is the group plus the pass's bonus value, so one group can be listed once per bonus
    // value.
    std::set<std::vector<int>> listed;
    // Row numbers run on across passes.
    int64_t running = 0;
    for (int v : values) {
        std::vector<std::vector<int>> copy;  // the working copy: numbers of each draw taken
        for (const TestDraw& d : history) {
            if (v != 0 && d.bonus != v) continue;
            std::vector<int> numbers = d.numbers;
            // The bonus joins the numbers unless it already is one of them; re-sorting keeps
            // groups in number order.
            if (request.component == BonusComponent::BonusAsNumber &&
                std::find(numbers.begin(), numbers.end(), d.bonus) == numbers.end()) {
                numbers.push_back(d.bonus);
                std::sort(numbers.begin(), numbers.end());
            }
            copy.push_back(numbers);
        }
        auto holds = [](const std::vector<int>& draw, const std::vector<int>& group) {
            for (int n : group) {
                if (std::find(draw.begin(), draw.end(), n) == draw.end()) return false;
            }
            return true;
        };
        const int level = request.level;
        for (size_t d = 0; d < copy.size(); ++d) {
            // Only draws holding every fixed number start a group, and only such later draws are
            // counted.
            if (!holds(copy[d], request.fixed)) continue;
            const int len = static_cast<int>(copy[d].size());
            // All groups of positions, in increasing position order, as nested loops would give.
            std::vector<int> pos(static_cast<size_t>(level));
            for (int i = 0; i < level; ++i) pos[static_cast<size_t>(i)] = i;
            // A draw with fewer numbers than the level yields no group.
            while (level <= len) {
                std::vector<int> group;
                for (int p : pos) group.push_back(copy[d][static_cast<size_t>(p)]);
                bool usesFixed = false;
                // Groups containing a fixed number are skipped, which keeps the fixed numbers out
                // of the rows.
                for (int n : group)
                    usesFixed |= std::find(request.fixed.begin(), request.fixed.end(), n) != request.fixed.end();
                std::vector<int> key = group;
                key.push_back(v);
                if (!usesFixed && !listed.count(key)) {
                    // The count starts at 1 for this draw and only looks forward, so the first
                    // draw holding a group gets the full count, and later draws find it listed. In
                    // the three-draw history, 1 counts 3 and 2 counts 2, while numbers drawn once
                    // stop at 1 and get no row.
                    int64_t count = 1;
                    for (size_t e = d + 1; e < copy.size(); ++e) {
                        if (holds(copy[e], request.fixed) && holds(copy[e], group)) ++count;
                    }
                    if (count >= 2) {
                        WynikRow row;
                        row.kolejny = ++running;
                        for (int i = 0; i < level; ++i) row.a[static_cast<size_t>(i)] = group[static_cast<size_t>(i)];
                        // The pass's bonus value goes to the sixth field.
                        if (v != 0) row.a[5] = v;
                        row.count = count;
                        table.push_back(row);
                        listed.insert(key);
                    }
                }
                // To step to the next position set, move back from the last position to one still
                // below its highest place (len − level + i), advance it and pack the rest right
                // after it. For len 4 and level 2 this gives 01, 02, 03, 12, 13, 23 and then
                // stops.
                int i = level - 1;
                while (i >= 0 && pos[static_cast<size_t>(i)] == len - level + i) --i;
                if (i < 0) break;
                ++pos[static_cast<size_t>(i)];
                for (int j = i + 1; j < level; ++j) pos[static_cast<size_t>(j)] = pos[static_cast<size_t>(j - 1)] + 1;
            }
        }
    }
    return table;
}

StatisticsResult Count(TBaza& baza, const FrequencyRequest& request) {
    NullProgress progress;
    return CountCombinations(baza, HistoryByDate(), request, progress);
}

// Sizes are compared first, then each row, with its index in the failure message.
void ExpectSameRows(const std::vector<WynikRow>& expected, const std::vector<WynikRow>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(expected[i], actual[i]) << "row " << i;
}

const std::vector<TestDraw> kThreeDraws = {
    {"01.01.2005", {1, 2, 3, 4, 5, 6}},
    {"08.01.2005", {1, 2, 7, 8, 9, 10}},
    {"15.01.2005", {1, 11, 12, 13, 14, 15}},
};

}  // namespace

TEST(CountCombinations, SmallHistoryExamples) {
    struct Case {
        int level;
        std::vector<int> fixed;
        std::vector<WynikRow> rows;
    };
    const Case cases[] = {
        {1, {}, {{1, {1}, 3}, {2, {2}, 2}}},
        {2, {}, {{1, {1, 2}, 2}}},
        {1, {1}, {{1, {2}, 2}}},  // 1 itself is left out
        {1, {7}, {}},             // only the second draw holds 7
    };
    for (const Case& c : cases) {
        TempBaza baza;
        InsertDraws(*baza, kThreeDraws);
        // The request is {level, 6, fixed}: group size, six numbers per draw and the fixed
        // numbers. At level 2 only 1 and 2 share two draws; with 1 fixed, 2 is the only other
        // number met twice.
        const StatisticsResult result = Count(*baza, {c.level, 6, c.fixed});
        EXPECT_EQ(result.error, StatisticsError::None);
        EXPECT_EQ(result.draws, 3);
        ExpectSameRows(c.rows, ReadWynik(*baza));
    }
}

TEST(CountCombinations, SameRowsAsTheLiteralMethodOnTheRealHistory) {
    const std::vector<TestDraw> history = ReadHistoryFixture(LOTTO_FIXTURES "/histories/dl.txt", 1000);
    TempBaza baza;
    InsertDraws(*baza, history);
    for (int level = 1; level <= 6; ++level) {
        for (const std::vector<int>& fixed : {std::vector<int>{}, std::vector<int>{7}, std::vector<int>{12, 33}}) {
            SCOPED_TRACE("level " + std::to_string(level) + " fixed " + std::to_string(fixed.size()));
            // Each run replaces the rows of the one before, so the table is compared without
            // emptying it.
            ASSERT_EQ(Count(*baza, {level, 6, fixed}).error, StatisticsError::None);
            ExpectSameRows(Literal(history, {level, fixed}), ReadWynik(*baza));
        }
    }
}

TEST(CountCombinations, BonusComponentsMatchTheLiteralMethod) {
    // Two draws a day for a while, so the load order inside a date matters too.
    std::vector<TestDraw> history = RandomDraws(400, 45, 4, 36, 11);
    // Draws 1, 4, 7 and so on take the previous draw's date, making same-date pairs whose order
    // comes only from load order.
    for (size_t i = 1; i < history.size(); i += 3) history[i].date = history[i - 1].date;
    TempBaza baza;
    InsertDraws(*baza, history);
    struct Case {
        int level;
        BonusComponent component;
        int bonusValue;
        std::vector<int> fixed;
    };
    const Case cases[] = {
        {2, BonusComponent::MainOnly, 0, {}},       {1, BonusComponent::BonusAsNumber, 0, {}},
        {2, BonusComponent::BonusAsNumber, 0, {}},  {5, BonusComponent::BonusAsNumber, 0, {}},
        {3, BonusComponent::BonusAsNumber, 0, {9}}, {1, BonusComponent::PerBonus, 0, {}},
        {2, BonusComponent::PerBonus, 0, {}},       {1, BonusComponent::PerBonus, 17, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " component " +
                     std::to_string(static_cast<int>(c.component)));
        // Four main numbers per draw and bonus values up to 36.
        FrequencyRequest request{c.level, 4, c.fixed, c.component, c.bonusValue, 36};
        ASSERT_EQ(Count(*baza, request).error, StatisticsError::None);
        ExpectSameRows(Literal(history, {c.level, c.fixed, c.component, c.bonusValue}), ReadWynik(*baza));
    }
}

TEST(CountCombinations, BonusOnlyCountsDrawsPerBonusValue) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {1, 2, 3, 4}, 5},
                        {"02.01.2005", {1, 6, 7, 8}, 5},
                        {"03.01.2005", {2, 6, 7, 8}, 30},
                        {"04.01.2005", {9, 10, 11, 12}, 5}});
    // Level 1 counts draws per bonus value and lists values drawn once too: 5 in three draws, 30
    // in one.
    ASSERT_EQ(Count(*baza, {1, 4, {}, BonusComponent::BonusOnly, 0, 36}).error, StatisticsError::None);
    // Values never drawn have no row.
    std::vector<WynikRow> expected{{1, {0, 0, 0, 0, 0, 5}, 3}, {2, {0, 0, 0, 0, 0, 30}, 1}};
    ExpectSameRows(expected, ReadWynik(*baza));
    // With a fixed group only the draws holding it count.
    ASSERT_EQ(Count(*baza, {1, 4, {6, 7}, BonusComponent::BonusOnly, 0, 36}).error, StatisticsError::None);
    expected = {{1, {0, 0, 0, 0, 0, 5}, 1}, {2, {0, 0, 0, 0, 0, 30}, 1}};
    ExpectSameRows(expected, ReadWynik(*baza));
    // Groups larger than one are not computed in this mode, and the table is left alone.
    EXPECT_EQ(Count(*baza, {2, 4, {}, BonusComponent::BonusOnly, 0, 36}).error, StatisticsError::NotComputed);
    EXPECT_EQ(ReadWynik(*baza).size(), 2u);
}

TEST(CountCombinations, RefusalsLeaveTheTableAlone) {
    TempBaza baza;
    InsertDraws(*baza, kThreeDraws);
    ASSERT_EQ(Count(*baza, {1, 6, {}}).error, StatisticsError::None);
    // Groups of five from four main numbers; the bonus counted as a number makes five.
    EXPECT_EQ(Count(*baza, {5, 4, {}, BonusComponent::MainOnly, 0, 36}).error, StatisticsError::TooFewNumbers);
    EXPECT_EQ(Count(*baza, {6, 5, {}}).error, StatisticsError::TooFewNumbers);
    // The two rows of the first count survive both refusals.
    EXPECT_EQ(ReadWynik(*baza).size(), 2u);

    TempBaza empty;
    EXPECT_EQ(Count(*empty, {1, 6, {}}).error, StatisticsError::NoHistory);
    // The size check comes first, as the command shows its message first.
    EXPECT_EQ(Count(*empty, {6, 5, {}}).error, StatisticsError::TooFewNumbers);
}

TEST(CountCombinations, AbortKeepsTheGroupsOfTheDrawsDoneWithTheirFullCounts) {
    const std::vector<TestDraw> history = ReadHistoryFixture(LOTTO_FIXTURES "/histories/dl.txt", 300);
    TempBaza baza;
    InsertDraws(*baza, history);
    // The sink stops after 40 of the 300 draws.
    AbortAfterProgress progress(40);
    const StatisticsResult result = CountCombinations(*baza, HistoryByDate(), {2, 6, {}}, progress);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(progress.Done(), 40);
    EXPECT_EQ(progress.Total(), 300);
    std::vector<WynikRow> literal = Literal(history, {2, {}});
    // The pairs first met in the first 40 draws come first in the full result.
    const std::vector<TestDraw> first40(history.begin(), history.begin() + 40);
    size_t kept = 0;
    for (const WynikRow& row : literal) {
        bool inFirst = false;
        for (const TestDraw& d : first40) {
            inFirst |= std::find(d.numbers.begin(), d.numbers.end(), row.a[0]) != d.numbers.end() &&
                       std::find(d.numbers.begin(), d.numbers.end(), row.a[1]) != d.numbers.end();
        }
        if (inFirst) ++kept;
    }
    ASSERT_GT(kept, 0u);
    // Rows kept after the abort carry counts over all 300 draws, so that prefix of Literal's full
    // rows must match them as they are.
    literal.resize(kept);
    ExpectSameRows(literal, ReadWynik(*baza));
    EXPECT_EQ(result.rows, static_cast<int64_t>(kept));
}

TEST(CountCombinations, DateRangeLimitsTheDrawsCounted) {
    TempBaza baza;
    InsertDraws(*baza, {{"01.01.2005", {1, 2, 3, 4, 5, 6}},
                        {"01.02.2005", {1, 2, 3, 7, 8, 9}},
                        {"01.03.2005", {1, 2, 10, 11, 12, 13}}});
    // The range covers only February and March. 1 and 2 appear in both months and are listed,
    // while 3, which also appears in January, is met once in range and gets no row.
    const TableView march{TableId::Historia, "idx_data",
                          DateRange{*FromIsoDate("2005-02-01"), *FromIsoDate("2005-03-31")}};
    NullProgress progress;
    ASSERT_EQ(CountCombinations(*baza, march, {1, 6, {}}, progress).error, StatisticsError::None);
    ExpectSameRows({{1, {1}, 2}, {2, {2}, 2}}, ReadWynik(*baza));
}

TEST(CountCombinations, FailedRowStopsWithTheDrawAndAnEmptyTable) {
    TempBaza baza;
    InsertDraws(*baza, ReadHistoryFixture(LOTTO_FIXTURES "/histories/dl.txt", 200));
    // A first, accepted run fills the table, which the failing run must leave empty.
    ASSERT_EQ(Count(*baza, {1, 6, {}}).error, StatisticsError::None);
    // The fifth row of the next run cannot be written.
    BazaTestSeam::Db(*baza).exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON WynikT WHEN NEW.Kolejny = 5 BEGIN SELECT RAISE(ABORT, 'full'); "
        "END");
    // The trigger refuses the row numbered 5, somewhere within the first five draws.
    const StatisticsResult result = Count(*baza, {1, 6, {}});
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->task, ErrorTask::WriteStatistics);
    // Singles are listed at the first draw holding a second number: rows 1..4 come from the
    // first draws; the failing row's draw (1-based) is reported.
    EXPECT_GE(result.failure->line, 1);
    EXPECT_LE(result.failure->line, 5);
    EXPECT_EQ(baza->RowCount(TableId::Wynik), 0);
}
