#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/edition.h"
#include "simulation/money.h"
#include "simulation/prices.h"

// How the simulation turns hits into money, and which prize degrees a bet
// wins, for one bet size. The index is the number of hits of a bet in a draw
// or, in the bonus edition, the hit class c = 2h + 1 (+ 1 with the bonus number hit).
inline constexpr int kPayIndexCount = 16;  // hits 0..12, classes 1..10
// Bets of fewer marks than this have no money in the games without a bonus number.
inline constexpr int kMinPaidMarks = 5;
// Hit classes of the bonus edition: 1 ("0") to 10 ("4 + Numerek").
inline constexpr int kHitClassCount = 10;

struct PayTable {
    bool ClassBased = false;                        // bonus edition: indexes are hit classes
    bool HasMoney = false;                          // false for bets of fewer than kMinPaidMarks marks
    int DegreeCount = 0;                            // prize degrees that can be won (I = bit 0)
    Money Price = 0;                                // price of one bet
    std::array<Money, kPayIndexCount> Value{};      // money one bet wins with that index
    std::array<uint8_t, kPayIndexCount> Degrees{};  // bit d - 1 set: that index wins a prize of degree d
};

// Why a simulation was refused or undone: what the bets, the prices or the threshold do not allow.
// A row that cannot be written is a failure (SimulationOutcome::Failure), not one of these.
enum class SimulationError {
    None,
    FiveNumberDraws,    // draws of five numbers in a game that draws more, with bets of another size
    NeedBonusBets,      // bonus edition: bets must have DrawSize numbers and the bonus number
    MoneyOutOfRange,    // an amount or a balance does not fit in 64-bit ten-thousandths
    TooManyListedBets,  // the threshold lists more bets than a run keeps; the run was undone
};

// The message box text of an error (title "BŁĄD" for the first two, "Błąd" for the others).
std::string SimulationErrorText(SimulationError error);

// Checks the bet set and the draw length before a run. `firstBetHasBonus` tells whether the
// first bet carries a bonus number (bonus edition). `drawLength` 0 skips the draw check.
SimulationError CheckBetSet(const TEdition& edition, int marks, bool firstBetHasBonus, int drawLength);

// The pay table of bets of `marks` marks:
// - m >= DrawSize: Value[h] = sum over degrees of WinCount(m, h, d) * prize d, h = 3..DrawSize;
//   price BetPrices[m - DrawSize];
// - kMinPaidMarks <= m < DrawSize: h hits of m win one prize of degree m - h + 1 (h >= 3) at the
//   single-bet price;
// - fewer marks: no money;
// - bonus edition: classes 10, 9, 8, 7 win degrees I..IV, classes 2, 4, 6 degree V, single price.
// Each amount is converted once; MoneyOutOfRange when one does not fit.
SimulationError BuildPayTable(const TEdition& edition, const Prices& prices, int marks, PayTable& table);

// The bonus edition's text of hit class c (1..10): "0", "0 + Numerek", ... "4 + Numerek".
std::string HitClassText(const TEdition& edition, int hitClass);
