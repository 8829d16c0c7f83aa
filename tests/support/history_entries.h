#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>

#include "base/lotto_error.h"
#include "history/history_file.h"

// Short forms of dates and draws for the history tests.
inline DrawDate Date(int y, unsigned m, unsigned d) {
    return DrawDate{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// Main numbers from A1 on; a bonus number goes to A6.
inline NumberRow Row(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow row;
    size_t i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    if (bonus) row.a[5] = static_cast<int16_t>(bonus);
    return row;
}

inline HistoryEntry Draw(DrawDate date, std::initializer_list<int> numbers, int bonus = 0) {
    return {date, Row(numbers, bonus)};
}

// True when storing the history reported no failure (ReplaceHistory's answer).
inline bool Stored(const std::optional<LottoError>& failure) { return !failure.has_value(); }
