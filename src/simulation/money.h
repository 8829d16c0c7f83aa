#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Money of the simulation: a signed 64-bit count of ten-thousandths of the
// currency unit (fixed-point with four decimals). Amounts enter once through
// MoneyFromAmount; after that every sum and product is integer arithmetic.
using Money = int64_t;

inline constexpr Money kMoneyUnit = 10000;  // ten-thousandths in one currency unit

// amount * 10000 rounded to the nearest integer, ties to even (0.00025 -> 2,
// 0.00035 -> 4, as the scaled double holds them). Nullopt for a value that is
// not finite or does not fit in 64 bits.
std::optional<Money> MoneyFromAmount(double amount);

// The amount with two decimals and the Polish decimal comma, no digit groups:
// -200000 -> "-20,00"; with `currency` the suffix " zł" follows ("-20,00 zł").
// Hundredths are rounded half away from zero (0,005 -> 0,01), as the grids show them;
// an amount that rounds to zero is written without a sign.
std::string FormatMoney(Money amount, bool currency = false);
