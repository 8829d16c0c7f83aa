#pragma once

#include <cstdint>
#include <vector>

#include "data/number_row.h"

class ProgressSink;
class TBaza;

// Replaces every bet of LiczbaT by `bets`, in their order, in one transaction:
// either all of them are stored or, when the database fails (an exception),
// the previous bets stay. A bet equal to one stored before it is left out.
// Reports a step per bet to `progress` (never asks for an abort) when given.
// Returns the number of bets stored.
int64_t ReplaceBets(TBaza& baza, const std::vector<NumberRow>& bets, ProgressSink* progress = nullptr);

// Keeps the first of every group of equal bets (by their key), in order.
void DropRepeatedBets(std::vector<NumberRow>& bets);
