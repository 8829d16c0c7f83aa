/*
 * Counts each degree's wins by choosing j hit numbers and DrawSize - j missed numbers from the
 * bet.
 */
#include "simulation/win_count_table.h"

#include "app/combinatorics.h"

int WinCountDegrees(const TEdition& edition) { return edition.HasBonus() ? 0 : edition.DrawSize - 2; }

int WinCount(const TEdition& edition, int marks, int hits, int degree) {
    if (degree < 1 || degree > WinCountDegrees(edition) || hits < 0 || hits > marks) return 0;
    // Degree II in a six-number draw needs j = 5, so 8 marks with 6 hits give C(6,5)·C(2,1) = 12
    // wins.
    const int j = edition.DrawSize - degree + 1;
    return static_cast<int>(Binomial(hits, j) * Binomial(marks - hits, edition.DrawSize - j));
}
