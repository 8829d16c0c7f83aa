/*
 * Scores every bet of the set against every compare draw and stores the results in one database
 * transaction. Simulate turns bets and draws into bit masks and counts the hits for a block of
 * draws in parallel. It then walks that block in draw order on the calling thread, passes the
 * listed bets and each draw's balance to a SimulationSink, and keeps the totals, running balance
 * and extremes. RunSimulation checks the set, builds the pay table and reads the draws. It then
 * runs Simulate with a SimulationWriter as the sink inside RunInTransaction, throwing to roll back
 * on any error. BalanceLine and ExtremesLine format the outcome for the tab's panels.
 */
#include "simulation/simulation_run.h"

#include <algorithm>
#include <array>
#include <limits>

#include "data/baza.h"
#include "simulation/hit_kernel.h"
#include "simulation/parallel_split.h"
#include "simulation/simulation_tables.h"

namespace {

// Pairs (bet, draw) one block of draws holds: large enough that the cores share long stretches
// of work, small enough that an abort is seen soon and the listed bets of a block stay small.
constexpr size_t kPairsPerBlock = size_t{1} << 22;
// Caps blocks for small bet sets: with 10 bets, 2^22 / 10 would allow about 419 thousand draws per
// block, and this clamps it to 256, bounding the counts and listed buffers.
constexpr size_t kMaxDrawsPerBlock = 256;
// Fewer pairs than this per core are not worth a thread.
constexpr size_t kMinPairsPerThread = size_t{1} << 17;

// Money's range check for sums kept in 128 bits.
bool FitsMoney(__int128 value) {
    return value >= std::numeric_limits<Money>::min() && value <= std::numeric_limits<Money>::max();
}

uint8_t BonusOf(const NumberRow& row) {
    const int n = row.a[kBonusFieldIndex];
    // Values outside 1..255 count as no bonus (0), so every result fits the uint8_t the kernels
    // take.
    return n > 0 && n < 256 ? static_cast<uint8_t>(n) : 0;
}

}  // namespace

SimulationOutcome Simulate(const TEdition& edition, const PayTable& pay, const SimulationParams& params,
                           const std::vector<NumberRow>& bets, const std::vector<NumberRow>& draws,
                           ProgressSink& progress, SimulationSink& sink) {
    SimulationOutcome out;
    out.Ran = true;
    out.HasMoney = pay.HasMoney;
    out.Draws = static_cast<int64_t>(draws.size());
    // Sized for both numbering schemes, hit counts up to PoolSize and classes up to
    // kHitClassCount; index 0 is never filled.
    out.HitCounts.assign(static_cast<size_t>(std::max(edition.PoolSize, kHitClassCount) + 1), 0);

    const size_t betCount = bets.size();
    // Class-based pay compares DrawSize fields on both sides; otherwise the first m fields of each
    // bet meet the first L fields of each draw.
    const int betFields = pay.ClassBased ? edition.DrawSize : params.MarksPerBet;
    const int drawFields = pay.ClassBased ? edition.DrawSize : params.DrawLength;
    std::vector<uint64_t> betMasks(betCount);
    std::vector<uint8_t> betBonuses(pay.ClassBased ? betCount : 0);
    for (size_t b = 0; b < betCount; ++b) {
        betMasks[b] = NumberMask(bets[b], betFields);
        if (pay.ClassBased) betBonuses[b] = BonusOf(bets[b]);
    }

    progress.Start(out.Draws);
    // For example, 100000 bets give 4194304 / 100000 = 41 draws per block. An empty bet set is
    // divided as 1, and a block never holds fewer than one draw.
    const size_t blockDraws = std::clamp<size_t>(kPairsPerBlock / std::max<size_t>(betCount, 1), 1, kMaxDrawsPerBlock);
    std::vector<std::array<uint32_t, kPayIndexCount>> counts(blockDraws);
    std::vector<std::vector<HitEntry>> listed(blockDraws);
    // For example, 1000 bets at a price of 300 take 300000 off the balance at every draw.
    const __int128 stakePerDraw = static_cast<__int128>(betCount) * pay.Price;
    __int128 balance = 0;

    // Each block is counted in parallel and then consumed serially, so the sink sees hits and
    // draws in draw order however the threads split the work.
    for (size_t first = 0; first < draws.size(); first += blockDraws) {
        if (progress.AbortRequested()) {
            out.Aborted = true;
            return out;
        }
        const size_t inBlock = std::min(blockDraws, draws.size() - first);
        // Each worker writes only counts[i] and listed[i] of its own draws, so the workers share
        // nothing they write. The second argument asks for enough draws per thread to reach
        // kMinPairsPerThread pairs; with 1000 bets that is 131 draws.
        ParallelSplit(inBlock, std::max<size_t>(1, kMinPairsPerThread / std::max<size_t>(betCount, 1)),
                      [&](size_t begin, size_t end) {
                          for (size_t i = begin; i < end; ++i) {
                              const NumberRow& draw = draws[first + i];
                              counts[i].fill(0);
                              listed[i].clear();
                              const uint64_t mask = NumberMask(draw, drawFields);
                              if (pay.ClassBased)
                                  CountDrawClasses(betMasks.data(), betBonuses.data(), betCount, mask, BonusOf(draw),
                                                   params.ThresholdIndex, counts[i].data(), listed[i]);
                              else
                                  CountDrawHits(betMasks.data(), betCount, mask, params.ThresholdIndex,
                                                counts[i].data(), listed[i]);
                          }
                      });

        for (size_t i = 0; i < inBlock; ++i) {
            // Abort is also checked per draw, so a stop falls between draws and DrawsDone tells
            // how far the sink got.
            if (progress.AbortRequested()) {
                out.Aborted = true;
                return out;
            }
            // k is 1-based, as SimulationSink expects.
            const int64_t k = static_cast<int64_t>(first + i) + 1;
            for (const HitEntry& hit : listed[i]) {
                if (!sink.Hit(k, hit.bet, hit.index)) {
                    out.Failure = MakeError(ErrorKind::Other, ErrorTask::WriteSimulation);
                    return out;
                }
                ++out.HitRows;
            }
            // Pairs without a hit are not counted; every hit class is.
            for (int index = 1; index < kPayIndexCount; ++index)
                out.HitCounts[static_cast<size_t>(index)] += counts[i][static_cast<size_t>(index)];

            std::optional<Money> drawBalance;
            std::optional<Money> drawResult;
            if (pay.HasMoney) {
                // The sum runs over every index, including 0, so a pay value for no hits would
                // count too. For example, 3 bets at price 10 with one pair worth 25 give -30 + 25
                // = -5.
                __int128 result = -stakePerDraw;
                for (int index = 0; index < kPayIndexCount; ++index)
                    result += static_cast<__int128>(pay.Value[static_cast<size_t>(index)]) *
                              counts[i][static_cast<size_t>(index)];
                balance += result;
                // Both values are checked after adding, so a draw's result or the running balance
                // leaving Money's range ends the run with MoneyOutOfRange before any cast.
                if (!FitsMoney(result) || !FitsMoney(balance)) {
                    out.Error = SimulationError::MoneyOutOfRange;
                    return out;
                }
                drawBalance = static_cast<Money>(balance);
                drawResult = static_cast<Money>(result);
                // The strict comparisons keep the first draw where a tie occurs; k == 1 seeds both
                // extremes from the first balance.
                if (k == 1 || out.Min > *drawBalance) {
                    out.Min = *drawBalance;
                    out.MinStep = k;
                }
                if (k == 1 || out.Max < *drawBalance) {
                    out.Max = *drawBalance;
                    out.MaxStep = k;
                }
                out.FinalBalance = *drawBalance;
            }
            if (!sink.DrawDone(k, drawBalance, drawResult)) {
                out.Failure = MakeError(ErrorKind::Other, ErrorTask::WriteSimulation);
                return out;
            }
            out.DrawsDone = k;
            progress.StepDone(k);
        }
    }
    return out;
}

SimulationOutcome RunSimulation(const TEdition& edition, const Prices& prices, const SimulationParams& params,
                                TBaza& baza, ProgressSink& progress) {
    SimulationOutcome out;
    // With no bets or no draws this returns the default outcome, with Ran false and no transaction
    // opened.
    if (baza.RowCount(TableId::Liczba) == 0 || baza.RowCount(TableId::WynPor) == 0) return out;
    const std::vector<NumberRow> bets = baza.AllNumbers(TableId::Liczba);
    // The check above guarantees at least one bet here. Only the first bet's bonus field is
    // passed.
    out.Error = CheckBetSet(edition, params.MarksPerBet, bets.front().a[kBonusFieldIndex] != 0, params.DrawLength);
    if (out.Error != SimulationError::None) return out;
    PayTable pay;
    out.Error = BuildPayTable(edition, prices, params.MarksPerBet, pay);
    if (out.Error != SimulationError::None) return out;

    const std::vector<DrawRow> draws = ReadCompareDraws(baza);
    std::vector<NumberRow> numbers;
    numbers.reserve(draws.size());
    for (const DrawRow& d : draws) numbers.push_back(d.numbers);

    // The writer keeps references to bets and draws, which live until this function returns.
    SimulationWriter writer(edition, baza, bets, draws, params.MarksPerBet, pay.ClassBased, params.MaxListedBets);
    // Thrown by the run to roll its writes back when it ends with an error.
    struct Failed {};
    try {
        // An exception leaving the lambda makes RunInTransaction undo the writes; Failed is caught
        // below so that the reason stays in out.
        baza.RunInTransaction([&] {
            writer.Begin();
            out = Simulate(edition, pay, params, bets, numbers, progress, writer);
            // Going over MaxListedBets makes Hit return false, so Simulate has already set a
            // Failure; this also names the cause in Error.
            if (writer.TooManyListed()) out.Error = SimulationError::TooManyListedBets;
            const bool refused = out.Error != SimulationError::None || out.Failure;
            // Listed bets are written only here, all at once. On abort the totals are skipped, so
            // TrafT stays empty while the hits and balances written so far commit.
            if (!refused && (!writer.WriteHits() || (!out.Aborted && !writer.WriteHitTotals(out.HitCounts))))
                out.Failure = MakeError(ErrorKind::Other, ErrorTask::WriteSimulation);
            if (out.Error != SimulationError::None || out.Failure) throw Failed{};
            writer.Finish();
        });
    } catch (const Failed&) {
        // The error is in `out`; the tables are as they were before the run.
        if (out.Failure) out.Failure->path = baza.Path();
    }
    return out;
}

std::string BalanceLine(const SimulationOutcome& outcome) {
    // Draws is the full number of draws in the list, not DrawsDone.
    return "Szacowany bilans pieniężny zakładów = " + FormatMoney(outcome.FinalBalance) + " ( w ostatnim " +
           std::to_string(outcome.Draws) + " kroku )";
}

std::string ExtremesLine(const SimulationOutcome& outcome) {
    return "Skrajne przypadki: Min= " + FormatMoney(outcome.Min, true) + " w kroku " + std::to_string(outcome.MinStep) +
           "; Max= " + FormatMoney(outcome.Max, true) + " w kroku " + std::to_string(outcome.MaxStep);
}
