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

const std::vector<double> kKabrimetPrices{2.5, 17.5, 70, 210, 525, 1155, 2310};
const std::vector<double> kQuendrafelPrices{1.25, 6, 21, 56, 126, 252, 462, 792};
const std::vector<double> kPelisortPrices{1.5};

struct LabelCase {
    const char* name;
    const TEdition* edition;
    const std::vector<double>* prices;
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
    EXPECT_EQ(UpdatePriceLabel(*c.edition, *c.prices, {c.marksPerBet, c.spinEdit, c.rows, c.first}), c.expected);
}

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
                    LabelCase{"PelisortEmptyTable", &kPelisort, &kPelisortPrices, 4, 4, 0, std::nullopt, ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(PriceLabelTest, ReadsTheBetTable) {
    TempBaza baza;
    for (int i = 0; i < 3; ++i) baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4 + i}, 9));
    Prices prices(kPelisort);
    prices.BetPrices = {2};
    EXPECT_EQ(UpdatePriceLabel(kPelisort, prices, 4, 4, *baza), "Cena zakładów wynosi 6,00");
}

TEST(PriceLabelTest, MoneyFormat) {
    EXPECT_EQ(FormatMoneyGrouped(0), "0,00");
    EXPECT_EQ(FormatMoneyGrouped(999.999), "1 000,00");
    EXPECT_EQ(FormatMoneyGrouped(1234567.5), "1 234 567,50");
    EXPECT_EQ(FormatMoneyGrouped(-1234.5), "-1 234,50");
    EXPECT_EQ(FormatMoneyGrouped(17.5, "."), "17.50");
}

TEST(PriceDerivationTest, SystemPricesAreTheSingleBetsTheyContain) {
    EXPECT_EQ(DeriveSystemPrices(kKabrimet, 2.5), (std::vector<double>{2.5, 17.5, 70, 210, 525, 1155, 2310}));
    EXPECT_EQ(DeriveSystemPrices(kQuendrafel, 1), (std::vector<double>{1, 6, 21, 56, 126, 252, 462, 792}));
    EXPECT_EQ(DeriveSystemPrices(kPelisort, 3.2), (std::vector<double>{3.2}));
}

}  // namespace
