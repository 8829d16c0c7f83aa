#pragma once

#include <cstdint>
#include <string>

#include "data/number_row.h"

// The key that keeps the bets of LiczbaT unique. SQLite's UNIQUE over the
// nullable fields A1..A12 would let two equal bets in (NULLs are distinct to
// it), so the table carries a computed column with no NULLs under a unique
// index. The key is one 64-bit word: bit n for every number n in the fields
// other than "A6", and the value of "A6" in the bits from 57 up. That is the
// mask of the bet's numbers with the bonus number of the bonus edition kept
// apart; in the other editions "A6" is the sixth number and the key still tells
// every ascending row from every other (numbers stay below 57, "A6" below 128).
// The same expression serves every edition, so every writer of the table gets
// the key without computing it.
inline constexpr int kBetKeyHighField = 6;  // "A6"
inline constexpr int kBetKeyHighShift = 57;

// The key of a row, as the database computes it.
constexpr uint64_t BetKey(const NumberRow& row) {
    uint64_t key = 0;
    for (int i = 0; i < kNumberFieldCount; ++i) {
        const int v = row.a[i];
        if (v == 0) continue;
        if (i + 1 == kBetKeyHighField)
            key |= static_cast<uint64_t>(v) << kBetKeyHighShift;
        else if (v > 0 && v < 64)
            key |= uint64_t{1} << v;
    }
    return key;
}

// The SQL expression of the key over the fields "A1".."A12".
std::string BetKeySqlExpression();
