#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/edition.h"
#include "base/lotto_error.h"
#include "data/number_row.h"
#include "generator/generator_state.h"
#include "simulation/prices.h"

class ProgressSink;
class TBaza;

// Generator files: the whole working state of the bet generator as text, one
// value per line (Windows-1250, CR LF), the meaning of a line given by its
// position alone:
//   the set description; MarksPerBet; [N]; [prize amounts; bet prices];
//   favourite weights; pool flags; favourite flags; [N]; N bet lines.
// N comes right after MarksPerBet or after the favourite flags
// (TEdition::GeneratorFileCountFirst); the prices are there when the edition's
// files carry them (GeneratorFileHasPrices). In the bonus edition each per-number
// block is followed by the same block of the bonus pool. Integers are decimal,
// amounts the general floating-point form with the locale's decimal separator,
// flags "1" or "0". A bet line is a space and then every number followed by a
// space (" 3 7 12 "); bets with a bonus number add "N", the number and a space.

// Files larger than this are not generator files (a full set of bets takes a few tens of MB).
inline constexpr uint64_t kMaxGeneratorFileBytes = uint64_t{256} << 20;
// No line of a generator file is longer than this.
inline constexpr size_t kMaxGeneratorFileLine = 4096;

// Failures of generator files (see base/lotto_error.h): opening fails with
// ErrorTask::OpenGeneratorFile and IoError (the file cannot be opened or read, or is too large),
// Damaged (a header line is missing or not what its position needs) or a database kind (the bets
// could not be stored in LiczbaT); saving fails with ErrorTask::SaveGeneratorFile and IoError
// (the file cannot be created or written) or Aborted (stopped by the player).

// Pool values of one pool as a file holds them (1-based vectors, index 0 unused).
struct GeneratorFilePool {
    std::vector<int> FavouriteWeights;
    std::vector<bool> PoolFlags;
    std::vector<bool> FavouriteFlags;
};

// Everything of a generator file but its bets.
struct GeneratorFileHeader {
    std::string SetDescription;  // UTF-8
    int MarksPerBet = 0;
    int64_t BetCount = 0;              // N as the file announces it
    std::vector<double> PrizeAmounts;  // empty when the edition's files carry no prices
    std::vector<double> BetPrices;
    GeneratorFilePool Main;
    GeneratorFilePool Bonus;  // empty outside the bonus edition
};

struct GeneratorFileContent {
    GeneratorFileHeader Header;
    std::vector<NumberRow> Bets;  // in file order, repeats not yet dropped
};

// Reads a whole file's bytes (Windows-1250 or UTF-8, CR LF or LF). The header must be complete
// and every value readable; MarksPerBet must lie in 1..MaxMarks and N must not be negative.
// Bet lines: every number 1..PoolSize that stands between two spaces, ascending, each once;
// other text is ignored; a line holding more numbers than a bet may have is dropped. Bet lines
// stop at N or at the end of the file, whichever comes first. Fails with Damaged.
std::optional<LottoError> ParseGeneratorFile(const TEdition& edition, std::string_view bytes,
                                             std::string_view decimalSeparator, GeneratorFileContent& content);

// The header lines of a file, each followed by CR LF, in Windows-1250.
std::string FormatGeneratorFileHeader(const TEdition& edition, const GeneratorFileHeader& header,
                                      std::string_view decimalSeparator);

// The file's line of one bet: its first `marks` number fields, then the bonus number when
// `withBonus` (no line end).
std::string FormatBetLine(const NumberRow& row, int marks, bool withBonus);

// The header a save writes for the current state (N is the bet count of LiczbaT).
GeneratorFileHeader HeaderOfState(const TEdition& edition, const std::string& setDescription,
                                  const GeneratorState& state, const Prices& prices, int64_t betCount);

// "Zapisz": writes the state and every bet of LiczbaT (table order) to `path`. The file is
// written beside the target and replaces it only when complete, so a failed or stopped save
// leaves any previous file as it was. Reports a step per bet and stops when asked (Aborted).
std::optional<LottoError> SaveGeneratorFile(const TEdition& edition, const std::string& path,
                                            const std::string& setDescription, const GeneratorState& state,
                                            const Prices& prices, TBaza& baza, std::string_view decimalSeparator,
                                            ProgressSink& progress);

struct GeneratorFileOpenResult {
    std::optional<LottoError> Error;
    GeneratorFileHeader Header;  // valid without an Error
    int64_t StoredBets = 0;      // bets now in LiczbaT (repeats dropped)
};

// "Otworz": reads and checks the whole file first; only a good file replaces the bets of
// LiczbaT (one transaction). The caller then applies Header with ApplyGeneratorFileHeader.
// Progress: 100 steps until the file is read, then one per bet; never stops early.
GeneratorFileOpenResult OpenGeneratorFile(const TEdition& edition, const std::string& path,
                                          std::string_view decimalSeparator, TBaza& baza, ProgressSink& progress);

// Puts the file's MarksPerBet, pools, favourites, weights, prizes and prices into the state.
void ApplyGeneratorFileHeader(const GeneratorFileHeader& header, GeneratorState& state, Prices& prices);
