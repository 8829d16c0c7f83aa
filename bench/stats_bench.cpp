/*
 * Times the statistics commands over the real 6-of-49 history, loaded into a temporary database on
 * the first call to History() and shared by every benchmark. Each benchmark runs one counting
 * function over the draws in HistoryByDate() order, reporting to a NullProgress. Frequencies is
 * the common path for combination counts: the level sets the size of the counted groups (1 singles
 * to 4 quads), and an optional fixed run narrows them. It reports the row count from the last
 * iteration. Every benchmark is registered after the namespace with five repetitions and
 * aggregates only.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "stats/draw_statistics.h"
#include "stats/group_frequency.h"
#include "support/history_rows.h"

namespace {

// The real 6-of-49 history (7 297 draws) in a temporary folder, loaded once for all statistics
// benchmarks. Every run replaces WynikT and commits, as the command does.
struct RealHistory {
    // Declared before baza, so it is destroyed after it: the database closes before the temporary
    // folder is deleted.
    QTemporaryDir dir;
    std::unique_ptr<TBaza> baza;

    RealHistory() {
        BazaError error;
        baza = TBaza::Open(dir.path().toStdString(), "bench.sqlite", error);
        // The path is joined at compile time, which requires LOTTO_FIXTURES to be a string
        // literal.
        InsertDraws(*baza, ReadHistoryFixture(LOTTO_FIXTURES "/histories/dl.txt"));
    }
};

TBaza& History() {
    // A function-local static, built on the first call and reused by every later benchmark.
    static RealHistory history;
    return *history.baza;
}

void Frequencies(benchmark::State& state, int level, std::vector<int> fixedRun) {
    TBaza& baza = History();
    NullProgress progress;
    int64_t rows = 0;
    for (auto _ : state) {
        // Each call counts groups of `level` numbers over draws of 6, with fixedRun passed as
        // given.
        const StatisticsResult result = CountCombinations(baza, HistoryByDate(), {level, 6, fixedRun}, progress);
        if (result.error != StatisticsError::None) state.SkipWithError("statistic failed");
        rows = result.rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Stats_Singles(benchmark::State& state) { Frequencies(state, 1, {}); }
void BM_Stats_Pairs(benchmark::State& state) { Frequencies(state, 2, {}); }
void BM_Stats_Triples(benchmark::State& state) { Frequencies(state, 3, {}); }
void BM_Stats_Quads(benchmark::State& state) { Frequencies(state, 4, {}); }
// The pair count with the fixed run {7}, for comparison with the plain pair count.
void BM_Stats_PairsFixedRun(benchmark::State& state) { Frequencies(state, 2, {7}); }

void BM_Stats_Parity(benchmark::State& state) {
    TBaza& baza = History();
    NullProgress progress;
    ParityTotals totals;
    // The same totals object is passed to every iteration.
    for (auto _ : state) CountParity(baza, HistoryByDate(), {6}, totals, progress);
}

void BM_Stats_LastOccurrences(benchmark::State& state) {
    TBaza& baza = History();
    NullProgress progress;
    // Without the early stop: every draw is walked, as in the bonus edition.
    for (auto _ : state) FindLastOccurrences(baza, HistoryByDate(), {{6}, 49, false}, progress);
}

void BM_Stats_Repeats(benchmark::State& state) {
    TBaza& baza = History();
    NullProgress progress;
    for (auto _ : state) CountRepeats(baza, HistoryByDate(), {{6}, 0}, progress);
}

}  // namespace

BENCHMARK(BM_Stats_Singles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_Pairs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_Triples)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_Quads)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_PairsFixedRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_Parity)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_LastOccurrences)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Stats_Repeats)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
