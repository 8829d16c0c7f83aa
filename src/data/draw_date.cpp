/*
 * Converts draw dates between year_month_day and two text forms: "dd.mm.yyyy" for showing and ISO
 * for storage. It also reads today's local date. Both parsers reject trailing text and pass the
 * fields to Make, which answers nullopt for dates the calendar lacks.
 */
#include "data/draw_date.h"

#include <cstdio>
#include <ctime>

namespace {

std::optional<DrawDate> Make(int y, unsigned m, unsigned d) {
    const DrawDate date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // ok() rejects days past the month's end, so "31.04.2004" scans as three fields but gives
    // nullopt here.
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

std::string FormatDrawDate(const DrawDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return buffer;
}

std::optional<DrawDate> ParseDrawDate(const std::string& text) {
    int d = 0, m = 0, y = 0, used = 0;
    // %n stores how many characters the three fields took and is not counted in the return value.
    // Comparing it with the text's length rejects trailing text: for "05.03.2004x", used is 10 and
    // the size is 11.
    if (std::sscanf(text.c_str(), "%2d.%2d.%4d%n", &d, &m, &y, &used) != 3) return std::nullopt;
    if (used != static_cast<int>(text.size()) || d < 1 || m < 1 || y < 1) return std::nullopt;
    return Make(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::string ToIsoDate(const DrawDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::optional<DrawDate> FromIsoDate(const std::string& text) {
    int d = 0, m = 0, y = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3) return std::nullopt;
    if (used != static_cast<int>(text.size()) || d < 1 || m < 1) return std::nullopt;
    return Make(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

DrawDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DrawDate{std::chrono::year{local.tm_year + 1900},
                    std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}
