#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Money: a signed 64-bit count of ten-thousandths of the currency unit (fixed-point with four
// decimals). Amounts enter once through MoneyFromDouble or ParseMoney; after that every sum and
// product is integer arithmetic, checked for overflow.
using Money = int64_t;

inline constexpr Money kMoneyUnit = 10000;  // ten-thousandths in one currency unit
// Every amount the program stores or shows lies strictly between -kMoneyLimit and kMoneyLimit
// (100 000 000 000 000 zł); anything at or beyond it is an error, shown as kMoneyErrorMark.
inline constexpr Money kMoneyLimit = 1'000'000'000'000'000'000;
inline constexpr const char* kMoneyErrorMark = "#####";

bool MoneyInRange(Money amount);

// amount * 10000 rounded to the nearest integer (ties to even, as the scaled double holds them:
// 0.00025 -> 2, 0.00035 -> 4).
// Nullopt for a value that is not finite or lies outside the range above.
std::optional<Money> MoneyFromDouble(double amount);
// An amount typed or stored as text: decimal comma or point, optional sign and exponent ("2,5",
// "-3.25", "1E+3"); nullopt when it is not a number or lies outside the range.
std::optional<Money> ParseMoney(const std::string& text);
double MoneyToDouble(Money amount);

// amount * factor, nullopt when the product leaves the range.
std::optional<Money> MultiplyMoney(Money amount, int64_t factor);

// The amount with two decimals and the Polish decimal comma, no digit groups: -200000 ->
// "-20,00"; with `currency` the suffix " zł" follows ("-20,00 zł"). Hundredths are rounded half
// away from zero (0,005 -> 0,01); an amount that rounds to zero has no sign. Exact for every value.
std::string FormatMoney(Money amount, bool currency = false);
// Two decimals and digit groups of three separated by a space: "1 234 567,50".
std::string FormatMoneyGrouped(Money amount, const std::string& decimalSeparator = ",");
// The general form kept in the settings: no trailing zeros, no decimal part for whole amounts,
// decimal comma ("17,5", "2310", "0", "-0,0001").
std::string FormatMoneyGeneral(Money amount);
