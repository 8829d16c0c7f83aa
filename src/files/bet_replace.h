#pragma once

#include <cstdint>
#include <vector>

#include "data/number_row.h"

class ProgressSink;
class TBaza;

// Replaces every bet of LiczbaT by `bets`, in their order, in one transaction:
// either all of them are stored or, when the database fails (an exception),
// the previous bets stay. The bets must be distinct (DropRepeatedBets); the
// table's unique bet key refuses the whole set otherwise.
// Reports a step per bet to `progress` (never asks for an abort) when given.
// Returns the number of bets stored.
int64_t ReplaceBets(TBaza& baza, const std::vector<NumberRow>& bets, ProgressSink* progress = nullptr);

// Keeps the first of every group of equal bets (by their key), in order.
void DropRepeatedBets(std::vector<NumberRow>& bets);
