#pragma once

#include <vector>

#include "app/progress.h"
#include "data/baza.h"
#include "stats/history_draws.h"
#include "stats/results_writer.h"

// How often groups of `Level` numbers were drawn together.
struct FrequencyRequest {
    int Level = 1;              // 1 singles .. GroupStatMax
    int DrawSize = 6;           // HistoryDrawSize
    std::vector<int> FixedRun;  // "z ciągiem": only draws holding all of these count; empty for none
    BonusComponent Component = BonusComponent::MainOnly;
    int BonusValue = 0;  // PerBonus: the bonus value, 0 for each value 1..BonusPoolSize in turn
    int BonusPoolSize = 0;
};

// A group with the number of draws holding it, listed at the first draw that holds it.
struct GroupCount {
    NumberRow numbers;  // the group in A1.., ascending; with PerBonus the bonus value in A6
    int64_t count = 0;
    int64_t firstDraw = 0;  // position of its first draw among the draws counted
};

// The groups drawn at least twice among `draws`, in the order of their first draw (within one
// draw in the order of the draw's numbers), with their number of draws. The draws that do not
// hold the whole FixedRun are left out, and so are groups with a number of FixedRun. Counting is
// one pass over the draws with a hash of the groups met, instead of a search of every later draw
// per group; order and counts are those of that search.
std::vector<GroupCount> CountGroups(const std::vector<HistoryDraw>& draws, const FrequencyRequest& request);

// Replaces WynikT with the frequency statistic of the history rows of `history` (a view of
// HistoriaT in the order and range the history tab shows): "Kolejny" 1, 2, ... in the order of
// first occurrence, "A1".. the group, "Powtorzenie" its number of draws. One progress step per
// draw; an abort keeps the rows of the groups first met in the draws done. A row that cannot be
// written stops the run with a failure (StatisticsResult::failure) and an empty WynikT.
StatisticsResult CountCombinations(TBaza& baza, const TableView& history, const FrequencyRequest& request,
                                   ProgressSink& progress);
