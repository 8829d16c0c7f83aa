#include "simulation/money.h"

#include <cfenv>
#include <cmath>

std::optional<Money> MoneyFromAmount(double amount) {
    if (!std::isfinite(amount)) return std::nullopt;
    const double scaled = amount * static_cast<double>(kMoneyUnit);
    // 2^63 as a double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(scaled > -kLimit && scaled < kLimit)) return std::nullopt;
    // nearbyint rounds in the current mode; the program never leaves the default (to nearest, ties to even).
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    if (previous != FE_TONEAREST) std::fesetround(previous);
    if (!(rounded > -kLimit && rounded < kLimit)) return std::nullopt;
    return static_cast<Money>(rounded);
}

std::string FormatMoney(Money amount, bool currency) {
    // Work on the magnitude as unsigned so that the most negative value has one too.
    const bool negative = amount < 0;
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    const uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction.insert(0, 1, '0');
    std::string text;
    if (negative && cents != 0) text += '-';
    text += std::to_string(cents / 100);
    text += ',';
    text += fraction;
    if (currency) text += " zł";
    return text;
}
