#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/number_row.h"

class TBaza;

// How often a group of numbers occurs in a list of rows (bets or draws) and the
// gaps between its occurrences. Shared by the bet list and the history.

struct Occurrences {
    int64_t examined = 0;  // rows examined
    int64_t hits = 0;      // rows holding the whole group
    // Rows lying strictly between two successive hits: the smallest and the largest (only
    // meaningful with two or more hits).
    int64_t minGap = 0;
    int64_t maxGap = 0;
};

// A row is a hit when every number of `group` is among its first `fields` number fields and,
// when `bonus` is not 0, its "A6" equals `bonus`.
Occurrences CountOccurrences(const std::vector<NumberRow>& rows, int fields, const std::vector<int>& group,
                             int bonus = 0);

// The same over the bets of LiczbaT in table order, their first `marks` numbers.
Occurrences CountBetOccurrences(TBaza& baza, int marks, const std::vector<int>& group, int bonus = 0);

// The group as the results window shows it: the numbers joined by "," without spaces.
std::string GroupText(const std::vector<int>& group);
