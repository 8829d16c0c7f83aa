/*
 * Checks the text of the price label for a set of bets in three editions, and the derivation of
 * system-bet prices from a single-bet price. Each parameterized case gives an edition, a price
 * list, marks per bet, the spin-edit value, the row count and the first row. The expected text is
 * the row count times one list price, grouped by thousands, or empty where no price applies.
 */
#include "simulation/price_label.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_baza.h"

namespace {

NumberRow Row(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow row;
    int i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    row.a[5] = static_cast<int16_t>(bonus);
    return row;
}

// Amounts in złoty as money (ten-thousandths).
std::vector<Money> Zl(std::initializer_list<double> amounts) {
    std::vector<Money> out;
    // Dereferences the optional, so only amounts inside the money range may be listed.
    for (double a : amounts) out.push_back(*MoneyFromDouble(a));
    return out;
}

// Each entry prices one system size as the single-bet price times the single bets it contains; for
// example, 17,50 is 7 × 2,50.
const std::vector<Money> kKabrimetPrices = Zl({2.5, 17.5, 70, 210, 525, 1155, 2310});
const std::vector<Money> kQuendrafelPrices = Zl({1.25, 6, 21, 56, 126, 252, 462, 792});
const std::vector<Money> kPelisortPrices = Zl({1.5});
const std::vector<Money> kHighestKabrimetPrices = Zl({1000, 7000, 28000, 84000, 210000, 462000, 924000});

struct LabelCase {
    const char* name;
    const TEdition* edition;
    const std::vector<Money>* prices;
    int marksPerBet;
    int spinEdit;
    int64_t rows;
    std::optional<NumberRow> first;
    const char* expected;
};

// Test listings name a case by its name, not by the bytes of the whole record.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class PriceLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(PriceLabelTest, Text) {
    const LabelCase& c = GetParam();
    // Passes the row count and the first row directly, without a database.
    EXPECT_EQ(UpdatePriceLabel(*c.edition, *c.prices, {c.marksPerBet, c.spinEdit, c.rows, c.first}), c.expected);
}

// Kabrimet looks its price up by marks per bet, with five marks priced like six. Quendrafel looks
// it up by the spin-edit value, so 7 gives 2 × 21,00 = 42,00. Pelisort needs a bonus in the first
// row. An empty Kabrimet set costs 0,00 while an empty Pelisort set shows nothing, and 2^40 rows
// at 924 000,00 leave the money range and print #####.
INSTANTIATE_TEST_SUITE_P(
    Editions, PriceLabelTest,
    testing::Values(LabelCase{"SingleBets", &kKabrimet, &kKabrimetPrices, 6, 6, 10, Row({1, 2, 3, 4, 5, 6}),
                              "Cena zakładów wynosi 25,00"},
                    LabelCase{"FiveMarksUseTheSixMarkPrice", &kKabrimet, &kKabrimetPrices, 5, 5, 3,
                              Row({1, 2, 3, 4, 5}), "Cena zakładów wynosi 7,50"},
                    LabelCase{"BelowFiveMarksNoPrice", &kKabrimet, &kKabrimetPrices, 4, 6, 3, Row({1, 2, 3, 4}), ""},
                    LabelCase{"KabrimetFollowsTheBetsNotTheSpinEdit", &kKabrimet, &kKabrimetPrices, 7, 12, 1000,
                              std::nullopt, "Cena zakładów wynosi 17 500,00"},
                    LabelCase{"GroupsOfThree", &kKabrimet, &kKabrimetPrices, 12, 12, 500000, std::nullopt,
                              "Cena zakładów wynosi 1 155 000 000,00"},
                    LabelCase{"EmptySetCostsNothing", &kKabrimet, &kKabrimetPrices, 6, 6, 0, std::nullopt,
                              "Cena zakładów wynosi 0,00"},
                    LabelCase{"QuendrafelSingle", &kQuendrafel, &kQuendrafelPrices, 5, 5, 2, std::nullopt,
                              "Cena zakładów wynosi 2,50"},
                    LabelCase{"QuendrafelLooksUpTheSpinEdit", &kQuendrafel, &kQuendrafelPrices, 5, 7, 2, std::nullopt,
                              "Cena zakładów wynosi 42,00"},
                    LabelCase{"QuendrafelSpinEditBelowThePriceList", &kQuendrafel, &kQuendrafelPrices, 6, 4, 2,
                              std::nullopt, ""},
                    LabelCase{"QuendrafelBelowFiveMarks", &kQuendrafel, &kQuendrafelPrices, 4, 6, 2, std::nullopt, ""},
                    LabelCase{"PelisortWithBonus", &kPelisort, &kPelisortPrices, 4, 4, 4, Row({1, 2, 3, 4}, 7),
                              "Cena zakładów wynosi 6,00"},
                    LabelCase{"PelisortWithoutBonus", &kPelisort, &kPelisortPrices, 4, 4, 4, Row({1, 2, 3, 4}), ""},
                    LabelCase{"PelisortSmallBets", &kPelisort, &kPelisortPrices, 3, 3, 4, Row({1, 2, 3}, 7), ""},
                    LabelCase{"PelisortEmptyTable", &kPelisort, &kPelisortPrices, 4, 4, 0, std::nullopt, ""},
                    // The highest prices times half a million bets still fit; a count no table reaches does not.
                    LabelCase{"HighestPriceOfTheBiggestSet", &kKabrimet, &kHighestKabrimetPrices, 12, 12, 500000,
                              std::nullopt, "Cena zakładów wynosi 462 000 000 000,00"},
                    LabelCase{"BeyondTheMoneyRange", &kKabrimet, &kHighestKabrimetPrices, 12, 12, int64_t{1} << 40,
                              std::nullopt, "Cena zakładów wynosi #####"}),
    [](const testing::TestParamInfo<LabelCase>& test) { return test.param.name; });

TEST(PriceLabelTest, ReadsTheBetTable) {
    TempBaza baza;
    // Three four-mark rows, each with bonus 9, so the label reads the bet table's count and first
    // row.
    for (int i = 0; i < 3; ++i) baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4 + i}, 9));
    Prices prices(kPelisort);
    prices.BetPrices = Zl({2});
    // 3 rows × 2,00 zł.
    EXPECT_EQ(UpdatePriceLabel(kPelisort, prices, 4, 4, *baza), "Cena zakładów wynosi 6,00");
}

TEST(PriceDerivationTest, SystemPricesAreTheSingleBetsTheyContain) {
    // 2,50 gives 17,50 = 7 × 2,50 for the next size. Pelisort has only one size, so its list holds
    // just the price itself.
    EXPECT_EQ(DeriveSystemPrices(kKabrimet, 25000), Zl({2.5, 17.5, 70, 210, 525, 1155, 2310}));
    EXPECT_EQ(DeriveSystemPrices(kQuendrafel, 10000), Zl({1, 6, 21, 56, 126, 252, 462, 792}));
    EXPECT_EQ(DeriveSystemPrices(kPelisort, 32000), Zl({3.2}));
    // The highest single-bet price gives the highest system prices, each within its own bound.
    const auto highest = DeriveSystemPrices(kKabrimet, kMaxSingleBetPrice);
    // Each price derived from the highest single-bet price lands exactly on MaxBetPrice for its
    // index.
    for (size_t k = 0; k < highest.size(); ++k) EXPECT_EQ(highest[k], MaxBetPrice(kKabrimet, k));
}

}  // namespace
