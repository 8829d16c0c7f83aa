#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/edition.h"
#include "base/lotto_error.h"
#include "data/number_row.h"

class TBaza;

// Bets from a text file of one bet per line, the numbers separated by one
// chosen character. A checking pass refuses the whole file before anything
// changes; the import pass then replaces the bets of LiczbaT.
//
// Editions without a bonus number: a line's tokens are the texts between
// separators (the text after the last separator only when not empty; a line
// without a separator is one token, an empty line too), a text repeated in a
// line counting once. Every line must hold as many tokens as the first, and
// that count S must lie in 1..MaxMarks. A line becomes a bet when exactly S
// different numbers 1..PoolSize, written plainly, stand in it.
//
// The bonus edition skips blank lines and reads the tokens as integers: while
// fewer than four counted, a token counts when it lies in 1..PoolSize, after
// that when it lies in 1..BonusPoolSize. Every line must count as many as the
// first, at least one and at most MaxMarks + 1, and no main number may repeat.
// The first four numbers are the bet's main numbers, a fifth its bonus number.

inline constexpr uint64_t kMaxImportFileBytes = uint64_t{256} << 20;

// A refused import fails with ErrorTask::ImportBets and:
// - IoError: the file cannot be opened or read, or is too large;
// - Damaged, with the fault: DifferentCounts (a line holds another count of numbers than the first,
//   or repeats one; with the line), WrongCount (the first line holds fewer than 1 or more than
//   MaxMarks numbers), BadData (bonus edition: a line without the first line's count of valid
//   numbers; with the line), NoBets (no line gives a bet: a wrong separator, numbers out of range);
// - a database kind: the bets could not be stored in LiczbaT.
// Lines count every line from 1.
struct ImportResult {
    std::optional<LottoError> Error;
    int MarksPerBet = 0;     // numbers per bet (the bonus edition: main numbers)
    bool WithBonus = false;  // the bets carry a bonus number
    int64_t StoredBets = 0;  // bets in LiczbaT after the import (repeats dropped)
};

// Both passes over a file's bytes (Windows-1250 or UTF-8, CR LF or LF); `bets` receives the
// bets in file order, repeats dropped. `separator` is one character in UTF-8.
ImportResult ParseImportFile(const TEdition& edition, std::string_view bytes, std::string_view separator,
                             std::vector<NumberRow>& bets);

// Reads and checks the file, then replaces the bets of LiczbaT in one transaction. On any error
// the bets are unchanged.
ImportResult ImportBets(const TEdition& edition, const std::string& path, std::string_view separator, TBaza& baza);
