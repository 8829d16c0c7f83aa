#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The numbers of one bet or draw as stored in the fields "A1".."A12". A zero
// entry is an empty (null) field; a row of k numbers fills the first k fields
// ascending. In the bonus edition field 6 ("A6") holds the bonus number.
inline constexpr int kNumberFieldCount = 12;
// The bonus number's field in editions with one: "A6", entry a[kBonusFieldIndex].
inline constexpr int kBonusField = 6;
inline constexpr int kBonusFieldIndex = kBonusField - 1;

struct NumberRow {
    std::array<int16_t, kNumberFieldCount> a{};  // a[0] is "A1"

    // Count of non-empty fields among A1..A12: the size of the row.
    int FilledCount() const {
        int n = 0;
        for (auto v : a) n += v != 0;
        return n;
    }
    bool operator==(const NumberRow&) const = default;
};

// Sorts the first `count` fields of `row` ascending (at most twelve: an insertion sort, which
// also spares GCC 12 its false array-bounds warning on std::sort over a part of the array).
inline void SortLeadingFields(NumberRow& row, size_t count) {
    if (count > row.a.size()) count = row.a.size();
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && row.a[j - 1] > row.a[j]; --j) std::swap(row.a[j - 1], row.a[j]);
    }
}

// A stored row's key ("rid") and its number fields.
struct KeyedNumbers {
    int64_t key = 0;
    NumberRow numbers;
};

// Name of number field i (1-based): "A1".."A12".
std::string NumberFieldName(int i);
