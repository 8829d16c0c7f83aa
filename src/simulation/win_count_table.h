#pragma once

#include "app/edition.h"

// How many wins of each degree a bet of `marks` numbers collects when `hits`
// of its numbers are drawn. The bet stands for all its combinations of
// DrawSize numbers; degree d (1 = I) pays for combinations with exactly
// DrawSize - d + 1 hits, down to 3 hits. Editions with a bonus number have
// single bets only and no such table (WinCountDegrees is 0).
int WinCountDegrees(const TEdition& edition);
int WinCount(const TEdition& edition, int marks, int hits, int degree);
