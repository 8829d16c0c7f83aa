// Speed of random bet generation into the bet table. The program's main() is in bench/main.cpp.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/edition.h"
#include "data/baza.h"
#include "generator/bet_generation.h"
#include "generator/pool_summary.h"

namespace {

// Temporary folder and database, built and torn down the same way as in the file benchmarks. Get()
// is null when the folder could not be made.
class BenchTables {
public:
    BenchTables() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotto_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_dir = pattern;
            BazaError error = BazaError::None;
            m_baza = TBaza::Open(m_dir, "bench.sqlite", error);
        }
    }
    ~BenchTables() {
        // Closes the database before its folder is removed.
        m_baza.reset();
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    TBaza* Get() { return m_baza.get(); }

private:
    std::string m_dir;
    std::unique_ptr<TBaza> m_baza;
};

// Generates `count` bets of `marks` numbers from the pool 1..poolSize and checks they all arrived.
void RunGeneration(benchmark::State& benchState, int poolSize, int marks, int64_t count) {
    BenchTables tables;
    if (!tables.Get()) {
        benchState.SkipWithError("cannot open the tables");
        return;
    }
    GeneratorState state(kKabrimet);
    // Numbers 1..poolSize are switched on and the rest of the edition's pool is switched off. For
    // example, poolSize 12 leaves only 1..12 available.
    for (int n = 1; n <= kKabrimet.PoolSize; ++n) state.Main.PoolFlags[n] = n <= poolSize;
    // The pool summary is recomputed after the flags change and before any generation.
    UpdatePoolSummary(kKabrimet, state, marks);
    RandomSource random(42);
    NullProgress progress;
    for (auto _ : benchState) {
        const GenerationResult result =
            GenerateBets(kKabrimet, state, {marks, count, false}, *tables.Get(), random, progress);
        // Both the reported count and the bet table's row count must equal count after every
        // iteration.
        if (result.Counted != count || tables.Get()->RowCount(TableId::Liczba) != count) {
            benchState.SkipWithError("not every bet was generated");
            return;
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * count);
}

// Full 49-number pool with six marks, one iteration per repetition.
void BM_Generate500k(benchmark::State& state) { RunGeneration(state, 49, 6, 500000); }
BENCHMARK(BM_Generate500k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every bet of a pool of 12: C(12, 6) = 924.
void BM_Generate_NearLimit(benchmark::State& state) { RunGeneration(state, 12, 6, 924); }
// The 924 requested bets equal C(12, 6), so the generator must produce every possible bet of the
// pool.
BENCHMARK(BM_Generate_NearLimit)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
