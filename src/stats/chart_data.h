#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/history_draws.h"

// What the chart of a statistic shows: bars, and for frequencies the expected frequency as a
// line. Counted from the history itself (the rows the history tab shows), so the chart follows
// the date range and includes what WynikT leaves out (numbers drawn once).
struct ChartBar {
    std::string label;
    double value = 0;
};

struct ChartData {
    std::string axisX;  // Polish axis titles
    std::string axisY;
    std::vector<ChartBar> bars;
    std::optional<double> expected;  // frequencies: the mean over every number (or group) that could be drawn
};

// The statistic the chart is of, as the statistics tab last computed it.
struct ChartRequest {
    int Kind = 1;  // StatisticsKind: 1 frequencies, 2 parity, 3 last occurrences, 4 ranges, 5 repeats, 6 last digits
    int Level = 1;
    std::vector<int> FixedRun;
    int DrawSize = 6;
    int PoolSize = 49;
    int BonusPoolSize = 0;
    BonusComponent Component = BonusComponent::MainOnly;
    int BonusValue = 0;
    int64_t RepeatsAgainstKey = 0;  // repeats: 0 against the previous draw
    size_t MostGroups = 30;         // frequencies of groups: the most frequent shown
};

// `draws` in date order (oldest first).
ChartData BuildChartData(const std::vector<HistoryDraw>& draws, const ChartRequest& request);
