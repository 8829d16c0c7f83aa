#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/edition.h"
#include "app/progress.h"
#include "base/lotto_error.h"
#include "data/number_row.h"
#include "simulation/money.h"
#include "simulation/pay_table.h"
#include "simulation/prices.h"

class TBaza;

// One run of the bet set against the list of draws.
struct SimulationParams {
    int MarksPerBet = 0;     // m: the bets' first m number fields take part
    int ThresholdIndex = 0;  // a bet is listed when its hits (hit class) are above this
    int DrawLength = 0;      // L: the draws' first L number fields take part
    // Most bets listed in one run; each waits in memory (12 bytes) until the run is written.
    int64_t MaxListedBets = 50'000'000;
};

// Receives what a run produces, in order: the listed bets of draw k, then draw k itself.
// Returning false means the row could not be kept; the run stops with a Failure.
class SimulationSink {
public:
    virtual ~SimulationSink() = default;
    // `index` is the number of hits, or the hit class in the bonus edition; `draw` is 1-based.
    virtual bool Hit(int64_t draw, size_t betIndex, int index) = 0;
    // The balance after the draw and the draw's own result; empty when bets of this size have no money.
    virtual bool DrawDone(int64_t draw, std::optional<Money> balance, std::optional<Money> result) = 0;
};

struct SimulationOutcome {
    SimulationError Error = SimulationError::None;
    // A row of the results could not be written (ErrorTask::WriteSimulation); the run was undone.
    std::optional<LottoError> Failure;
    bool Ran = false;      // false: no bets or no draws, nothing was done
    bool Aborted = false;  // stopped before draw DrawsDone + 1
    int64_t Draws = 0;     // N
    int64_t DrawsDone = 0;
    int64_t HitRows = 0;  // bets listed
    // Pairs (bet, draw) per number of hits 1..PoolSize, or per hit class 1..10 (all pairs).
    std::vector<int64_t> HitCounts;
    bool HasMoney = false;
    Money FinalBalance = 0;
    // Lowest and highest balance and the draws where they first occurred; they start from the
    // balance after draw 1.
    Money Min = 0;
    Money Max = 0;
    int64_t MinStep = 0;
    int64_t MaxStep = 0;
};

// The run in memory: every bet against every draw with one AND and one population count,
// the draws split over the processor's cores in blocks; the sink sees the results in draw
// order. Progress: Start(N), AbortRequested() before each draw, StepDone(k) after draw k.
// The balance after draw k is the sum over indexes of Value * pairs so far minus
// bets * price * k, all in integers; MoneyOutOfRange when it leaves 64 bits.
SimulationOutcome Simulate(const TEdition& edition, const PayTable& pay, const SimulationParams& params,
                           const std::vector<NumberRow>& bets, const std::vector<NumberRow>& draws,
                           ProgressSink& progress, SimulationSink& sink);

// "Uruchom" on the working tables: checks the set (CheckBetSet with the draw length), empties
// TrafT and WynTrafT, clears "Saldo" and "Wygrana" of every draw, runs Simulate writing the
// listed bets to WynTrafT and the balance of each draw to WynPorT, and fills TrafT when the
// run was not aborted. One transaction: committed at the end and on abort; a row that cannot
// be written rolls everything back and gives a Failure, and so does a run that lists more than
// MaxListedBets bets, with TooManyListedBets. Nothing happens (Ran false) when
// LiczbaT or WynPorT is empty.
SimulationOutcome RunSimulation(const TEdition& edition, const Prices& prices, const SimulationParams& params,
                                TBaza& baza, ProgressSink& progress);

// Panel10: "Szacowany bilans pieniężny zakładów = -60,00 ( w ostatnim 3 kroku )".
std::string BalanceLine(const SimulationOutcome& outcome);
// Panel11: "Skrajne przypadki: Min= -60,00 zł w kroku 3; Max= -20,00 zł w kroku 1".
std::string ExtremesLine(const SimulationOutcome& outcome);
