#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/edition.h"
#include "app/progress.h"
#include "data/number_row.h"
#include "simulation/money.h"
#include "simulation/pay_table.h"
#include "simulation/prices.h"

// The odds of the bet set over every possible draw: C(PoolSize, DrawSize) draws, times
// BonusPoolSize in the bonus edition. Each bet is its first `marks` numbers (and its bonus
// number) and wins in a draw exactly what the simulation pays it.
struct SetOdds {
    SimulationError Error = SimulationError::None;
    bool Aborted = false;
    uint64_t Draws = 0;  // every possible draw
    int DegreeCount = 0;
    // Draws in which at least one bet wins a prize of degree d (index 0 = degree I), and in
    // which the set wins anything.
    std::array<uint64_t, 8> AtLeastOne{};
    uint64_t AnyWin = 0;
    bool HasMoney = false;
    // Expected payout per draw times Draws, in ten-thousandths: the sum over bets and hit
    // counts of the number of draws with that many hits times the bet's prize money.
    __int128 PayoutTimesDraws = 0;
    Money StakePerDraw = 0;  // bets times the price of one bet
};

// The closed-form part only (no enumeration): Draws, DegreeCount, HasMoney,
// PayoutTimesDraws and StakePerDraw, or the error of a set the simulation refuses.
SetOdds SetOddsExpectation(const TEdition& edition, const Prices& prices, int marks,
                           const std::vector<NumberRow>& bets);

// Everything: the closed form and the at-least-one counts by walking every draw, on all
// cores. Progress steps are groups of draws sharing their two lowest numbers; an abort
// leaves Aborted set and the counts incomplete.
SetOdds ComputeSetOdds(const TEdition& edition, const Prices& prices, int marks, const std::vector<NumberRow>& bets,
                       ProgressSink& progress);

// Bet-and-draw pairs the walk looks at, and a rough duration in seconds on this machine's
// kind of processor, for the question before a long walk.
uint64_t SetOddsPairs(const TEdition& edition, size_t betCount);
double SetOddsSecondsEstimate(const TEdition& edition, size_t betCount);

// Texts of the odds window.
// "1 : 53,66" (Draws / count with two decimals), "—" for a count of 0.
std::string OddsText(uint64_t draws, uint64_t count);
// The expected payout per draw: "1,23 zł".
std::string ExpectedPayoutText(const SetOdds& odds);
// The expected return, payout over stake, as a percentage: "48,73%"; "—" when the stake is 0.
std::string ExpectedReturnText(const SetOdds& odds);
