/*
 * Checks the fixed-point money type, counted in ten-thousandths of a złoty. Covered are conversion
 * from double, parsing text, formatting in plain, grouped and general forms with a decimal comma,
 * overflow-checked multiplication, and loading prices from settings. Conversion yields an empty
 * optional for NaN, infinity and magnitudes at or beyond the limit, while formatting handles the
 * full 64-bit range.
 */
#include "simulation/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "app/settings_store.h"
#include "simulation/prices.h"

namespace {

TEST(Money, ConvertsOnceRoundingHalfToEven) {
    struct Case {
        double amount;
        Money expected;
    };
    const Case cases[] = {
        // Ties (the scaled double is exactly n + 0.5) go to the even neighbour.
        {0.00005, 0},
        {0.00025, 2},
        {0.00035, 4},
        {-0.00035, -4},
        {2.00015, 20002},
        {0.12345, 1234},
        {0.12355, 1236},
        // Everything else to the nearest.
        {0.0, 0},
        {2.0, 20000},
        {-20.0, -200000},
        {2.5, 25000},
        {0.1, 1000},
        {24.3, 243000},
        {1.23456789, 12346},
        {12.34565, 123456},
        {9000000.01, 90000000100},
        {-9000000.01, -90000000100},
    };
    // Each amount is scaled by 10000 and rounded once. For example, 0.00035 scales to 3.5 and goes
    // to the even 4, 0.00025 scales to 2.5 and goes to 2, and 1.23456789 scales to 12345.6789 and
    // rounds to 12346.
    for (const Case& c : cases) EXPECT_EQ(MoneyFromDouble(c.amount), c.expected) << c.amount;
    EXPECT_FALSE(MoneyFromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(MoneyFromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(MoneyFromDouble(1e15));
    // Amounts stop short of 100 000 000 000 000 zł.
    EXPECT_FALSE(MoneyFromDouble(9e14));
    EXPECT_TRUE(MoneyFromDouble(9e13));
}

TEST(Money, FormatsWithThePolishCommaAndNoLocale) {
    struct Case {
        Money amount;
        bool currency;
        const char* text;
    };
    const Case cases[] = {
        {-200000, true, "-20,00 zł"},
        {-600000, false, "-60,00"},
        {0, true, "0,00 zł"},
        {12345678, false, "1234,57"},
        {50, false, "0,01"},
        {49, false, "0,00"},
        {-49, false, "0,00"},
        {-50, false, "-0,01"},
        {-90000000100, true, "-9000000,01 zł"},
        {std::numeric_limits<Money>::min(), false, "-922337203685477,58"},
        {std::numeric_limits<Money>::max(), false, "922337203685477,58"},
    };
    // Two decimals round half away from zero: 50 gives 0,01 and -50 gives -0,01, while -49 rounds
    // to zero and loses its sign.
    for (const Case& c : cases) EXPECT_EQ(FormatMoney(c.amount, c.currency), c.text) << c.amount;
}

constexpr Money kMax = std::numeric_limits<Money>::max();
constexpr Money kMin = std::numeric_limits<Money>::min();

TEST(MoneyTest, FormatsEveryValueExactly) {
    struct Case {
        Money amount;
        const char* plain;
        const char* grouped;
        const char* general;
    };
    const Case cases[] = {
        {0, "0,00", "0,00", "0"},
        {-200000, "-20,00", "-20,00", "-20"},
        {175000, "17,50", "17,50", "17,5"},
        {1, "0,00", "0,00", "0,0001"},
        {-49, "0,00", "0,00", "-0,0049"},
        {50, "0,01", "0,01", "0,005"},
        {-50, "-0,01", "-0,01", "-0,005"},
        {12345675000, "1234567,50", "1 234 567,50", "1234567,5"},
        {kMax, "922337203685477,58", "922 337 203 685 477,58", "922337203685477,5807"},
        {kMin, "-922337203685477,58", "-922 337 203 685 477,58", "-922337203685477,5808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.amount), c.plain) << c.amount;
        EXPECT_EQ(FormatMoneyGrouped(c.amount), c.grouped) << c.amount;
        // The general form keeps up to four decimals and drops trailing zeros, so 175000 is "17,5"
        // and 1 is "0,0001".
        EXPECT_EQ(FormatMoneyGeneral(c.amount), c.general) << c.amount;
    }
    EXPECT_EQ(FormatMoney(-200000, true), "-20,00 zł");
    // The argument replaces the decimal comma.
    EXPECT_EQ(FormatMoneyGrouped(175000, "."), "17.50");
}

TEST(MoneyTest, ConversionNeverOverflows) {
    EXPECT_EQ(MoneyFromDouble(2.5), 25000);
    // After scaling this is -175000.4, which rounds to the nearest value, -175000.
    EXPECT_EQ(MoneyFromDouble(-17.50004), -175000);
    EXPECT_EQ(MoneyFromDouble(1e300), std::nullopt);
    EXPECT_EQ(MoneyFromDouble(-1e300), std::nullopt);
    EXPECT_EQ(MoneyFromDouble(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(MoneyFromDouble(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(MoneyFromDouble(1e14), std::nullopt);  // exactly the limit
    EXPECT_EQ(ParseMoney("1e300"), std::nullopt);
    // Text may carry surrounding spaces, a decimal comma or an exponent, so "1E+3" is 1000 zł, or
    // 10000000.
    EXPECT_EQ(ParseMoney(" 2,5 "), 25000);
    EXPECT_EQ(ParseMoney("1E+3"), 10000000);
    EXPECT_EQ(ParseMoney("abc"), std::nullopt);
    // kMax / 2 times 3 exceeds the 64-bit range, so the product is refused instead of wrapping.
    EXPECT_EQ(MultiplyMoney(kMax / 2, 3), std::nullopt);
    // The largest single-bet price times 924 must land exactly on MaxBetPrice at index 6.
    EXPECT_EQ(MultiplyMoney(kMaxSingleBetPrice, 924), MaxBetPrice(kKabrimet, 6));
    EXPECT_FALSE(MoneyInRange(kMax));
    EXPECT_FALSE(MoneyInRange(kMin));
}

// Amounts in the settings: out-of-range or unreadable texts load as 0, the rest exactly, and they
// are written back in the general form.
TEST(PricesTest, SettingsOutOfRangeLoadAsZero) {
    SetEdition(kKabrimet);
    auto memory = std::make_shared<MemorySettingsBackend>();
    auto previous = SetSettingsBackend(memory);
    // W1 to W4 fill PrizeAmounts in order and Z1 to Z7 fill BetPrices, and keys never written load
    // as 0.
    WriteSetting("W1", "1e300");
    // 1 000 000 000 zł is accepted as kMaxPrize while one ten-thousandth more loads as 0; for bet
    // prices, 1000,0001 zł is already too much.
    WriteSetting("W2", "1000000000");
    WriteSetting("W3", "1000000000,0001");
    WriteSetting("W4", "12,3456");
    WriteSetting("Z1", "1000,0001");
    WriteSetting("Z2", "7000");
    WriteSetting("Z7", "nan");
    const Prices prices = LoadPrices(kKabrimet);
    EXPECT_EQ(prices.PrizeAmounts, (std::vector<Money>{0, kMaxPrize, 0, 123456}));
    EXPECT_EQ(prices.BetPrices, (std::vector<Money>{0, 70000000, 0, 0, 0, 0, 0}));
    SavePrices(prices);
    EXPECT_EQ(ReadSetting("W2"), "1000000000");
    EXPECT_EQ(ReadSetting("W4"), "12,3456");
    // The backend is put back by hand, as this test has no fixture.
    SetSettingsBackend(previous);
}

}  // namespace
