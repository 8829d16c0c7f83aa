// Speed of the simulation run and of the odds of a set. The program's main() is in bench/main.cpp.

#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/edition.h"
#include "data/baza.h"
#include "simulation/set_odds.h"
#include "simulation/simulation_run.h"
#include "simulation/simulation_tables.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

// The draws of the real 6-of-49 history: "<seq>. DD.MM.YYYY n1,n2,...".
std::vector<NumberRow> RealDraws() {
    std::ifstream in(std::string(LOTTO_FIXTURES) + "/histories/dl.txt");
    std::vector<NumberRow> draws;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string seq, date, numbers;
        if (!(fields >> seq >> date >> numbers)) continue;
        NumberRow row;
        std::istringstream list(numbers);
        std::string n;
        for (size_t i = 0; std::getline(list, n, ',') && i < kNumberFieldCount; ++i)
            row.a[i] = static_cast<int16_t>(std::stoi(n));
        draws.push_back(row);
    }
    return draws;
}

// Distinct random bets of six numbers of 49 (the bet table keeps bets unique); with `withOne`
// every bet holds the number 1.
std::vector<NumberRow> RandomBets(int count, bool withOne) {
    std::mt19937 random(4242);
    std::vector<NumberRow> bets;
    std::set<uint64_t> seen;
    std::vector<int> numbers(49);
    while (static_cast<int>(bets.size()) < count) {
        for (int n = 0; n < 49; ++n) numbers[n] = n + 1;
        std::shuffle(numbers.begin() + (withOne ? 1 : 0), numbers.end(), random);
        std::sort(numbers.begin(), numbers.begin() + 6);
        NumberRow row;
        uint64_t mask = 0;
        for (int i = 0; i < 6; ++i) {
            row.a[i] = static_cast<int16_t>(numbers[i]);
            mask |= uint64_t{1} << numbers[i];
        }
        if (seen.insert(mask).second) bets.push_back(row);
    }
    return bets;
}

void Fill(TBaza& baza, TableId table, const std::vector<NumberRow>& rows) {
    BazaTestSeam::Db(baza).exec("BEGIN");
    for (const auto& row : rows) baza.InsertNumbers(table, row);
    BazaTestSeam::Db(baza).exec("COMMIT");
}

Prices BenchPrices() {
    Prices prices(kKabrimet);
    prices.PrizeAmounts = {2000000, 5000, 170, 24};
    prices.BetPrices = {3, 21, 84, 252, 630, 1386, 2772};
    return prices;
}

// Processor time of every thread of the program per iteration: on a shared machine the real time
// also holds the time other programs had the cores.
void ProcessCpu(benchmark::State& state, std::clock_t start) {
    const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["all_threads_cpu_ms"] = ms / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

// One complete "Uruchom" over the tables: read, count, write the listed bets and the money, commit.
void RunOverTables(benchmark::State& state, const std::vector<NumberRow>& bets, const std::vector<NumberRow>& draws,
                   int threshold) {
    TempBaza baza;
    Fill(*baza, TableId::Liczba, bets);
    Fill(*baza, TableId::WynPor, draws);
    const Prices prices = BenchPrices();
    NullProgress progress;
    int64_t rows = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const SimulationOutcome out = RunSimulation(kKabrimet, prices, {6, threshold, 6}, *baza, progress);
        if (out.Error != SimulationError::None || out.Failure || out.DrawsDone != static_cast<int64_t>(draws.size())) {
            state.SkipWithError("the run did not finish");
            return;
        }
        rows = out.HitRows;
    }
    state.counters["hit_rows"] = static_cast<double>(rows);
    ProcessCpu(state, cpuStart);
}

// 100 000 bets of 6 against the 7 297 real draws, hit bets of 5 and 6 listed.
void BM_Simulate_100k_x_7k(benchmark::State& state) { RunOverTables(state, RandomBets(100000, false), RealDraws(), 4); }
BENCHMARK(BM_Simulate_100k_x_7k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

// 1 000 bets and 1 000 draws that all hold the number 1, threshold 0: exactly 1 000 000 listed bets.
void BM_SimulateWriteHits_1M(benchmark::State& state) {
    const auto real = RealDraws();
    std::vector<NumberRow> draws;
    for (const NumberRow& d : real) {
        if (d.a[0] == 1) draws.push_back(d);
        if (draws.size() == 1000) break;
    }
    // Too few real draws start with 1: make up the rest from the following ones with 1 in front.
    for (size_t i = 0; draws.size() < 1000; ++i) {
        NumberRow d = real[i];
        if (d.a[0] == 1) continue;
        d.a[0] = 1;
        std::sort(d.a.begin(), d.a.begin() + 6);
        if (std::adjacent_find(d.a.begin(), d.a.begin() + 6) == d.a.begin() + 6) draws.push_back(d);
    }
    RunOverTables(state, RandomBets(1000, true), draws, 0);
}
BENCHMARK(BM_SimulateWriteHits_1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

// 10 000 bets against the first 1 000 real draws, threshold index 4.
void BM_Simulate_10k_x_1k(benchmark::State& state) {
    auto draws = RealDraws();
    draws.resize(1000);
    RunOverTables(state, RandomBets(10000, false), draws, 4);
}
BENCHMARK(BM_Simulate_10k_x_1k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// 100 bets of 6 against all 13 983 816 draws: the at-least-one counts by walking every draw.
void BM_SetOdds_100(benchmark::State& state) {
    const auto bets = RandomBets(100, false);
    const Prices prices = BenchPrices();
    NullProgress progress;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const SetOdds odds = ComputeSetOdds(kKabrimet, prices, 6, bets, progress);
        if (odds.Error != SimulationError::None || odds.AnyWin == 0) {
            state.SkipWithError("no odds");
            return;
        }
        benchmark::DoNotOptimize(odds.AnyWin);
    }
    ProcessCpu(state, cpuStart);
}
BENCHMARK(BM_SetOdds_100)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

}  // namespace
