// Speed of saving and opening generator files and of importing bets, 500 000 bets of 6 numbers.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/edition.h"
#include "app/progress.h"
#include "bench_tables.h"
#include "data/baza.h"
#include "files/bet_import.h"
#include "files/generator_file.h"
#include "generator/generator_state.h"

namespace {

// The number of rows filled, and the StoredBets value every save, open or import must report.
constexpr int kBets = 500000;

// Holds a unique temporary folder and a database opened inside it. If mkdtemp fails, m_dir stays
// empty and Baza() returns null, which every benchmark checks first.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotto_files_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_dir = pattern;
            BazaError error = BazaError::None;
            m_baza = TBaza::Open(m_dir, "bench.sqlite", error);
        }
    }
    ~BenchFolder() {
        // The database is closed before its folder is removed, so remove_all does not delete a
        // file that is still open.
        m_baza.reset();
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    TBaza* Baza() { return m_baza.get(); }
    std::string File(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
    std::unique_ptr<TBaza> m_baza;
};

// A generator file of 500 000 bets, saved once from a filled table.
bool WriteGeneratorFile(BenchFolder& folder, const std::string& path) {
    // Fills the bet table and saves it once. SaveGeneratorFile returns a true value on failure, so
    // the negation makes this return true on success.
    FillSixNumberRows(*folder.Baza(), "LiczbaT", kBets);
    GeneratorState state(kKabrimet);
    state.MarksPerBet = 6;
    NullProgress progress;
    return !SaveGeneratorFile(kKabrimet, path, "opis", state, Prices(kKabrimet), *folder.Baza(), ",", progress);
}

void BM_SaveGeneratorFile500k(benchmark::State& benchState) {
    BenchFolder folder;
    // SkipWithError returns void, so `return` can pass its result straight through.
    if (!folder.Baza()) return benchState.SkipWithError("cannot open the tables");
    // The table is filled once, outside the loop. Each iteration saves the same 500 000 bets over
    // the same path.
    FillSixNumberRows(*folder.Baza(), "LiczbaT", kBets);
    GeneratorState state(kKabrimet);
    state.MarksPerBet = 6;
    const Prices prices(kKabrimet);
    NullProgress progress;
    for (auto _ : benchState) {
        if (SaveGeneratorFile(kKabrimet, folder.File("zbior.da3"), "opis", state, prices, *folder.Baza(), ",",
                              progress))
            return benchState.SkipWithError("save failed");
    }
    // SetItemsProcessed turns the total into a bets-per-second rate.
    benchState.SetItemsProcessed(benchState.iterations() * kBets);
}
BENCHMARK(BM_SaveGeneratorFile500k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_OpenGeneratorFile500k(benchmark::State& benchState) {
    BenchFolder folder;
    if (!folder.Baza()) return benchState.SkipWithError("cannot open the tables");
    const std::string path = folder.File("zbior.da3");
    // The file is written before the loop, so only the opening is timed. Every open must report
    // all kBets bets.
    if (!WriteGeneratorFile(folder, path)) return benchState.SkipWithError("cannot write the file");
    NullProgress progress;
    for (auto _ : benchState) {
        const auto result = OpenGeneratorFile(kKabrimet, path, ",", *folder.Baza(), progress);
        if (result.Error || result.StoredBets != kBets) return benchState.SkipWithError("open failed");
    }
    benchState.SetItemsProcessed(benchState.iterations() * kBets);
}
BENCHMARK(BM_OpenGeneratorFile500k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_Import500k(benchmark::State& benchState) {
    BenchFolder folder;
    if (!folder.Baza()) return benchState.SkipWithError("cannot open the tables");
    FillSixNumberRows(*folder.Baza(), "LiczbaT", kBets);
    // The same bets as a text file with ";" between the numbers, in a shuffled order of numbers.
    const std::string path = folder.File("zaklady.txt");
    {
        std::ofstream out(path, std::ios::binary);
        // Each row is written in the order 5, 0, 3, 1, 4, 2. The separator after the third number
        // carries an extra space, and lines end in CR LF.
        for (const NumberRow& row : folder.Baza()->AllNumbers(TableId::Liczba)) {
            out << row.a[5] << ';' << row.a[0] << ';' << row.a[3] << "; " << row.a[1] << ';' << row.a[4] << ';'
                << row.a[2] << "\r\n";
        }
    }
    for (auto _ : benchState) {
        // The import uses ";" as its separator. Each iteration must report all 500 000 bets
        // stored.
        const ImportResult result = ImportBets(kKabrimet, path, ";", *folder.Baza());
        if (result.Error || result.StoredBets != kBets) return benchState.SkipWithError("import failed");
    }
    benchState.SetItemsProcessed(benchState.iterations() * kBets);
}
BENCHMARK(BM_Import500k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
