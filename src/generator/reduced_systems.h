#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/edition.h"
#include "data/number_row.h"
#include "generator/generator_state.h"

class BetRowWriter;
class TBaza;

// Reduced systems: fixed tables that turn N chosen numbers into a list of
// bets. A row lists positions 1..N in the chosen numbers (ascending), so every
// bet it yields is ascending too.

inline constexpr int kSystemRowWidth = 6;
// Positions of one row, ascending; a row shorter than kSystemRowWidth ends with 0.
using SystemRow = std::array<uint8_t, kSystemRowWidth>;

struct SystemTable {
    std::string_view actionName;     // "Sys6_8_4"
    std::string_view caption;        // "6 8 4", the menu caption and hint
    std::string_view dialogCaption;  // "Edycja systemu 6/8/4"
    int betSize;                     // numbers per bet (S)
    int numbers;                     // numbers to choose (N)
    std::span<const SystemRow> rows;
};

// Every system of every edition.
std::span<const SystemTable> AllSystemTables();
// The table of the system run by an action ("Sys6_8_4"), or null.
const SystemTable* FindSystemTable(std::string_view actionName);

// The bet that a row yields for the chosen numbers (ascending, exactly N of them).
NumberRow SystemBet(const SystemRow& row, const std::vector<int>& chosen);
// Stores the bet of one row through `writer`; a bet the table refuses is skipped silently.
void AddSystemBet(BetRowWriter& writer, const SystemRow& row, const std::vector<int>& chosen);

struct SystemRunResult {
    bool ran = false;       // false: the count of chosen numbers was not N, nothing changed
    bool replaced = false;  // the previous bets were removed first
    int64_t added = 0;      // bets stored (a bet the table refuses is skipped)
    int64_t rowCount = 0;   // bets in LiczbaT afterwards
};

// Runs a system over the chosen numbers (ascending). The set is replaced when
// its marks per bet differ from the system's bet size or, in the bonus
// edition, when its bets carry bonus numbers; otherwise the system's bets are
// added to it. MarksPerBet becomes the bet size. One transaction.
SystemRunResult RunReducedSystem(const TEdition& edition, GeneratorState& state, const SystemTable& system,
                                 const std::vector<int>& chosen, TBaza& baza);
