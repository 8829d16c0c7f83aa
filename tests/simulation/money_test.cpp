#include "simulation/money.h"

#include <gtest/gtest.h>

#include <limits>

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
    for (const Case& c : cases) EXPECT_EQ(MoneyFromAmount(c.amount), c.expected) << c.amount;
    EXPECT_FALSE(MoneyFromAmount(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(MoneyFromAmount(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(MoneyFromAmount(1e15));
    EXPECT_TRUE(MoneyFromAmount(9e14));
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
    for (const Case& c : cases) EXPECT_EQ(FormatMoney(c.amount, c.currency), c.text) << c.amount;
}
