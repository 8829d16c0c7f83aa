#pragma once

#include <chrono>
#include <optional>
#include <string>

// Dates of draws. Shown, printed and parsed as "dd.mm.yyyy"; stored in the
// tables as ISO "yyyy-mm-dd" so that text order is date order.
using DrawDate = std::chrono::year_month_day;

// Day, month and year joined by "." with two-digit day and month: 05.03.2004.
std::string FormatDrawDate(const DrawDate& date);
// Parses "dd.mm.yyyy" (one- or two-digit day and month accepted); nullopt when not a valid date.
std::optional<DrawDate> ParseDrawDate(const std::string& text);
std::string ToIsoDate(const DrawDate& date);
std::optional<DrawDate> FromIsoDate(const std::string& text);
DrawDate Today();
