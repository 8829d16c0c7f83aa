/*
 * Fixed-point money conversions and text forms. Doubles become Money once, by rounding under a
 * forced to-nearest mode and with range checks before and after. Products use checked
 * multiplication. The text forms work on the unsigned magnitude with integer arithmetic, so no
 * value is rounded through a double on the way out.
 */
#include "simulation/money.h"

#include <cfenv>
#include <cmath>

#include "app/settings_store.h"

namespace {

uint64_t Magnitude(Money amount) {
    // The unsigned subtraction also gives the magnitude of the most negative int64, where plain
    // negation would overflow.
    return amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
}

std::string Grouped(uint64_t whole, const char* separator) {
    const std::string digits = std::to_string(whole);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose distance from the end is a multiple of three:
        // "1234567" gives "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Sign, whole units (grouped or not) and two decimals, rounded half away from zero.
std::string Fixed2(Money amount, const char* groupSeparator, const std::string& decimalSeparator) {
    const uint64_t magnitude = Magnitude(amount);
    // Ten-thousandths become hundredths, rounding up on a remainder of 50 or more: 12345 gives 123
    // ("1,23"), and 12350 gives 124 ("1,24").
    const uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction.insert(0, 1, '0');
    // The sign depends on the rounded value: -49 rounds to 0 and prints "0,00".
    std::string text = amount < 0 && cents != 0 ? "-" : "";
    return text + Grouped(cents / 100, groupSeparator) + decimalSeparator + fraction;
}

}  // namespace

bool MoneyInRange(Money amount) { return amount > -kMoneyLimit && amount < kMoneyLimit; }

std::optional<Money> MoneyFromDouble(double amount) {
    if (!std::isfinite(amount)) return std::nullopt;
    const double scaled = amount * static_cast<double>(kMoneyUnit);
    constexpr double kLimit = static_cast<double>(kMoneyLimit);
    // The range test comes before the cast, so the conversion to int64 is defined.
    if (!(scaled > -kLimit && scaled < kLimit)) return std::nullopt;
    // The rounding mode is forced to nearest and then restored, so the result does not depend on
    // the caller's mode.
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    if (previous != FE_TONEAREST) std::fesetround(previous);
    const auto money = static_cast<Money>(rounded);
    // The range is checked again after rounding, since rounding a value next to the limit can
    // reach it.
    return MoneyInRange(money) ? std::optional<Money>(money) : std::nullopt;
}

std::optional<Money> ParseMoney(const std::string& text) {
    double value = 0;
    if (!ParseAmount(text, value)) return std::nullopt;
    return MoneyFromDouble(value);
}

double MoneyToDouble(Money amount) { return static_cast<double>(amount) / static_cast<double>(kMoneyUnit); }

std::optional<Money> MultiplyMoney(Money amount, int64_t factor) {
    Money product = 0;
    // The builtin catches an int64 overflow that the range check alone would miss.
    if (__builtin_mul_overflow(amount, factor, &product) || !MoneyInRange(product)) return std::nullopt;
    return product;
}

std::string FormatMoney(Money amount, bool currency) { return Fixed2(amount, "", ",") + (currency ? " zł" : ""); }

std::string FormatMoneyGrouped(Money amount, const std::string& decimalSeparator) {
    return Fixed2(amount, " ", decimalSeparator);
}

std::string FormatMoneyGeneral(Money amount) {
    const uint64_t magnitude = Magnitude(amount);
    std::string text = amount < 0 ? "-" : "";
    text += std::to_string(magnitude / kMoneyUnit);
    std::string fraction = std::to_string(magnitude % kMoneyUnit);
    // The fraction is padded to four digits and then loses its trailing zeros: 175000 gives "17"
    // and "5000", then "5", so "17,5". A value of 1 gives "0001", so "0,0001".
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "," + fraction;
    return text;
}
