/*
 * Tests the reduced-system tables and RunReducedSystem. RunReducedSystem turns the chosen numbers
 * into bets by reading each row's 1-based positions as indexes into the chosen list, then stores
 * them in a temporary database. The first test checks, for every edition's offered system, that
 * its table exists and that caption, dialog caption and rows agree. The fixture tests, using the
 * 6/8/4 table, check the bets produced, that a run with too few chosen numbers does nothing, and
 * when a run extends or replaces the stored set.
 */
#include "generator/reduced_systems.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "bet_rows.h"
#include "support/temp_baza.h"

namespace {

// Drops the zero padding and keeps the 1-based positions in row order.
std::vector<int> Positions(const SystemRow& row) {
    std::vector<int> out;
    for (const uint8_t p : row) {
        if (p != 0) out.push_back(p);
    }
    return out;
}

TEST(ReducedSystems, EveryEditionsSystemHasAWellFormedTable) {
    for (const TEdition* edition : {&kKabrimet, &kQuendrafel, &kPelisort}) {
        for (const ReducedSystem& offered : edition->ReducedSystems) {
            SCOPED_TRACE(offered.actionName);
            const SystemTable* system = FindSystemTable(offered.actionName);
            ASSERT_NE(system, nullptr);
            EXPECT_EQ(system->caption, offered.caption);
            // The caption names the bet size, N and the row count; the dialog caption the same.
            std::istringstream caption{std::string(system->caption)};
            int s = 0, n = 0, rows = 0;
            caption >> s >> n >> rows;
            EXPECT_EQ(s, system->betSize);
            EXPECT_EQ(n, system->numbers);
            EXPECT_EQ(rows, static_cast<int>(system->rows.size()));
            EXPECT_EQ(system->dialogCaption,
                      "Edycja systemu " + std::to_string(s) + "/" + std::to_string(n) + "/" + std::to_string(rows));
            // No bet may hold more numbers than the edition draws.
            EXPECT_LE(s, edition->DrawSize);
            std::set<std::vector<int>> distinct;
            for (const SystemRow& row : system->rows) {
                const std::vector<int> positions = Positions(row);
                // Each row has exactly s positions, in ascending order, all within 1..n. The set
                // below then shows that no two rows are alike.
                ASSERT_EQ(static_cast<int>(positions.size()), s);
                EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
                EXPECT_GE(positions.front(), 1);
                EXPECT_LE(positions.back(), n);
                distinct.insert(positions);
            }
            EXPECT_EQ(distinct.size(), system->rows.size());
        }
    }
    EXPECT_EQ(FindSystemTable("Sys5_10_19"), nullptr);  // the action keeps its own name, "Sysl5_10_19"
}

class SystemRun : public ::testing::Test {
protected:
    TempBaza baza;
    GeneratorState state{kKabrimet};
    // Four rows of 6 positions over 8 numbers, filled from the 8 chosen numbers.
    const SystemTable& sys684 = *FindSystemTable("Sys6_8_4");
    const std::vector<int> chosen{5, 11, 17, 23, 30, 41, 44, 49};
};

TEST_F(SystemRun, EightNumbersGiveTheFourBetsOfTheSystem) {
    state.MarksPerBet = 6;
    const SystemRunResult result = RunReducedSystem(kKabrimet, state, sys684, chosen, *baza);
    EXPECT_TRUE(result.ran);
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(result.rowCount, 4);
    // Row positions select from the chosen list. For example, positions 1-6 give {5, 11, 17, 23,
    // 30, 41} and positions 3-8 give {17, 23, 30, 41, 44, 49}.
    EXPECT_EQ(
        BetsIn(*baza),
        (std::vector<Numbers>{
            {5, 11, 17, 23, 30, 41}, {5, 11, 17, 23, 44, 49}, {5, 11, 30, 41, 44, 49}, {17, 23, 30, 41, 44, 49}}));
}

TEST_F(SystemRun, FewerNumbersChangeNothing) {
    StoreBets(*baza, {{1, 2, 3, 4, 5, 6, 7}});
    state.MarksPerBet = 7;
    // Seven numbers for an 8-number table: the run is refused, and both the marks per bet and the
    // single stored bet stay as they were.
    const SystemRunResult result = RunReducedSystem(kKabrimet, state, sys684, {5, 11, 17, 23, 30, 41, 44}, *baza);
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(state.MarksPerBet, 7);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 1);
}

TEST_F(SystemRun, SameBetSizeExtendsTheSetOtherSizeReplacesIt) {
    StoreBets(*baza, {{1, 2, 3, 4, 5, 6}});
    state.MarksPerBet = 6;
    // One stored bet of the same size plus 4 new ones makes 5 rows, with nothing replaced.
    SystemRunResult result = RunReducedSystem(kKabrimet, state, sys684, chosen, *baza);
    EXPECT_FALSE(result.replaced);
    EXPECT_EQ(result.rowCount, 5);

    // A stored 7-number bet differs in size from the table's 6. The run therefore replaces the set
    // with the 4 new bets and sets the marks per bet to 6.
    StoreBets(*baza, {{1, 2, 3, 4, 5, 6, 7}});
    state.MarksPerBet = 7;
    result = RunReducedSystem(kKabrimet, state, sys684, chosen, *baza);
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.rowCount, 4);
    EXPECT_EQ(state.MarksPerBet, 6);
}

TEST(ReducedSystemsBonus, BetsWithBonusNumbersAreReplacedAndRowsCarryNone) {
    TempBaza baza;
    GeneratorState state(kPelisort);
    state.MarksPerBet = 4;
    // The stored bet carries 7 as its bonus value, which is enough to force replacement even
    // though its size matches.
    StoreBets(*baza, {{1, 2, 3, 4}}, 7);
    const SystemRunResult result =
        RunReducedSystem(kPelisort, state, *FindSystemTable("Sys4_5_4"), {2, 4, 6, 8, 10}, *baza);
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.rowCount, 4);
    // Bets made from table rows carry 0 in the bonus field.
    for (const NumberRow& row : baza->AllNumbers(TableId::Liczba)) EXPECT_EQ(row.a[kBonusFieldIndex], 0);

    // Without bonus numbers the same size extends the set.
    EXPECT_FALSE(RunReducedSystem(kPelisort, state, *FindSystemTable("Sys4_5_4"), {1, 3, 5, 7, 9}, *baza).replaced);
    // The 4 rows from the first run plus 4 more.
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 8);
}

}  // namespace
