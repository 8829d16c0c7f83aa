// Speed of the all-combinations enumeration: counting, and writing every line to the 44 files.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generator/all_combination_files.h"
#include "generator/all_combinations.h"

namespace {

// Progress sink that ignores every callback and never requests an abort, so the timed work is the
// enumeration alone.
class SilentProgress final : public AllCombinationsProgress {
public:
    void Start(int64_t) override {}
    bool AbortRequested() override { return false; }
    void StepDone(int64_t) override {}
    void Reached(const AllCombinationsPosition&) override {}
};

// Argument: the excluded run length (0 = none).
void BM_AllCombinations_Count(benchmark::State& state) {
    const int excluded = static_cast<int>(state.range(0));
    SilentProgress progress;
    int64_t counted = 0;
    for (auto _ : state) {
        // No file sink is passed here, unlike the file benchmark. DoNotOptimize keeps the returned
        // count from being discarded.
        counted = RunAllCombinations(excluded, nullptr, progress).position.counted;
        benchmark::DoNotOptimize(counted);
    }
    // Only the count from the last iteration is reported, as the "counted" counter.
    state.counters["counted"] = static_cast<double>(counted);
}
BENCHMARK(BM_AllCombinations_Count)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AllCombinations_Files(benchmark::State& state) {
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable buffer; a temporary
    // string would not do.
    std::string pattern = (std::filesystem::temp_directory_path() / "lotto_allcomb_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    SilentProgress progress;
    for (auto _ : state) {
        AllCombinationFiles files(AllCombinationsBaseName((folder / "x.txt").string()));
        // Open() returns a true value on failure, so a true result stops the benchmark.
        if (files.Open()) {
            state.SkipWithError("cannot create the files");
            break;
        }
        const AllCombinationsResult result = RunAllCombinations(0, &files, progress);
        // A run counts as successful only if there is no error and every combination was reached
        // (counted equals kAllCombinationsTotal).
        if (result.error || result.position.counted != kAllCombinationsTotal) {
            state.SkipWithError("the run failed");
            break;
        }
        // Deleting the 44 files is left out of the timing, so the next iteration creates them
        // fresh.
        state.PauseTiming();
        for (int i = 1; i <= 44; ++i) std::filesystem::remove(AllCombinationsFileName((folder / "x").string(), i));
        state.ResumeTiming();
    }
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing at the end of the benchmark.
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_AllCombinations_Files)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
