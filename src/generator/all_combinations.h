#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/progress.h"
#include "base/lotto_error.h"

// Every combination of 6 different numbers from 1 to 49, in lexicographic order, optionally
// leaving out those that hold a run of consecutive numbers; counted, and written as text lines
// to an output. The enumeration is the same in every edition.

inline constexpr int kAllCombinationsPool = 49;
inline constexpr int kAllCombinationsSize = 6;
// C(49, 6)
inline constexpr int64_t kAllCombinationsTotal = 13983816;

using SixNumbers = std::array<int, kAllCombinationsSize>;

// " 1 2 3 4 5 6 ": a space, then every number followed by a space.
std::string CombinationText(const SixNumbers& numbers);

// True when `numbers` (ascending) hold `length` or more consecutive numbers; never for a length
// below 2 (0 means "exclude nothing").
bool HasConsecutiveRun(const SixNumbers& numbers, int length);

// Where a run stands: the combination produced last (kept or left out), how many were kept and
// how many were produced. `produced` is 0 before the first combination.
struct AllCombinationsPosition {
    SixNumbers last{};
    int64_t counted = 0;
    int64_t produced = 0;
};

// Progress of a run. Besides Start / AbortRequested / StepDone (steps are produced
// combinations, the total is C(49, 6)), the run reports its position with every StepDone.
// Both are called every few hundred combinations, from the thread that runs the enumeration.
class AllCombinationsProgress : public ProgressSink {
public:
    virtual void Reached(const AllCombinationsPosition& position) = 0;
};

// What an output step gives: nothing when it went well, else its failure, with
// ErrorTask::OpenOutput (the output could not be created) or ErrorTask::WriteOutput.
using OutputStatus = std::optional<LottoError>;

// Where the kept combinations go. Open creates the output for the combinations whose smallest
// number is 1; BeginGroup is called before those with the smallest number 2, 3, ... 44 (a file
// output starts a new file there); WriteLines takes one or more whole lines as the program writes
// text files: Windows-1250, each line ending in CR LF.
class CombinationOutput {
public:
    virtual ~CombinationOutput() = default;
    virtual OutputStatus Open() = 0;
    virtual OutputStatus BeginGroup(int smallest) = 0;
    virtual OutputStatus WriteLines(std::string_view lines) = 0;
    virtual OutputStatus Close() = 0;
    // About how many bytes of lines to gather before handing them over (a slow output takes
    // smaller blocks, so that a stop is not held up by a long block).
    virtual size_t BlockSize() const { return size_t{256} << 10; }
};

struct AllCombinationsResult {
    AllCombinationsPosition position;
    bool stopped = false;
    // The output's first failure: one of its files could not be created (ErrorTask::OpenOutput),
    // or a line could not be written or the output could not be closed (ErrorTask::WriteOutput).
    std::optional<LottoError> error;
};

// Runs the enumeration from 1 2 3 4 5 6. `excludedRun` 0 keeps every combination; 2 to 6
// leave out those holding a run of that many consecutive numbers. `output` is null (count only)
// or already opened; it is closed in every outcome, and the first failure ends the run. An
// abort ends the run before the next combination; every kept combination up to there is written.
AllCombinationsResult RunAllCombinations(int excludedRun, CombinationOutput* output, AllCombinationsProgress& progress);
