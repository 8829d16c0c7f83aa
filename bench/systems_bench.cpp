// Speed of the filters, the merges and the guarantee computation over large bet sets.

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>

#include "app/edition.h"
#include "data/baza.h"
#include "generator/bet_filters.h"
#include "generator/bet_merge.h"
#include "generator/bet_store.h"
#include "generator/guarantee.h"
#include "support/baza_test_seam.h"

namespace {

// Working tables holding `count` distinct random bets of six numbers of 49 (fixed seed), and a
// copy of them that restores the set between iterations.
class BetSetTables {
public:
    explicit BetSetTables(int count) {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder; on failure m_baza
        // stays null, which RunOnFreshSet turns into a skipped benchmark.
        std::string pattern = (std::filesystem::temp_directory_path() / "lotto_sysbench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        m_dir = pattern;
        BazaError error = BazaError::None;
        // A failed open also leaves m_baza null; the folder is still removed by the destructor,
        // since m_dir is already set.
        m_baza = TBaza::Open(m_dir, "bench.sqlite", error);
        if (!m_baza) return;
        // Fixed seed: every run and every repetition builds the same bets.
        std::mt19937_64 random(20240601);
        std::unordered_set<uint64_t> seen;
        // One transaction for every insert and for the copy; without it SQLite would commit each
        // row on its own.
        SQLite::Transaction transaction(BazaTestSeam::Db(*m_baza));
        BetRowWriter writer(*m_baza);
        while (static_cast<int>(seen.size()) < count) {
            // Bits 1 to 49 stand for the numbers; a number picked twice sets no new bit, so the
            // loop goes on until six different numbers are in.
            uint64_t mask = 0;
            while (__builtin_popcountll(mask) < 6) mask |= uint64_t{1} << (1 + random() % 49);
            // A set already made is dropped, so the table ends with exactly count different bets.
            if (!seen.insert(mask).second) continue;
            NumberRow row;
            int i = 0;
            // Walking n upward fills row.a[0..5] in ascending order, e.g. bits 3, 7, 19, 22, 40
            // and 41 give the row 3 7 19 22 40 41.
            for (int n = 1; n <= 49; ++n) {
                if ((mask >> n) & 1U) row.a[static_cast<size_t>(i++)] = static_cast<int16_t>(n);
            }
            writer.Insert(row);
        }
        // Pending rows are written before BetCopy is taken, so the copy holds all count bets.
        writer.Flush();
        BazaTestSeam::Db(*m_baza).exec("CREATE TABLE BetCopy AS SELECT * FROM LiczbaT");
        transaction.commit();
    }
    ~BetSetTables() {
        // The database is closed before its folder is deleted.
        m_baza.reset();
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    TBaza* Get() { return m_baza.get(); }
    // Brings LiczbaT back to the built set, each row keeping its rid, so every timed run starts
    // from identical rows.
    void Restore() {
        SQLite::Transaction transaction(BazaTestSeam::Db(*m_baza));
        BazaTestSeam::Db(*m_baza).exec("DELETE FROM LiczbaT");
        // Every stored column; the bet key is computed by the table.
        const std::string columns = "rid, " + NumberFieldList() + ", Kolejna, Rodzaj, Powtorzenie";
        BazaTestSeam::Db(*m_baza).exec("INSERT INTO LiczbaT (" + columns + ") SELECT " + columns + " FROM BetCopy");
        transaction.commit();
    }
    // Every draw of the fixture history "dl.txt", marked.
    void LoadMarkedHistory() {
        // LOTTO_FIXTURES is the fixture folder given by the build; if the file cannot be opened
        // the loop never runs and the history stays empty.
        std::ifstream file(std::string(LOTTO_FIXTURES) + "/histories/dl.txt");
        std::string line;
        SQLite::Transaction transaction(BazaTestSeam::Db(*m_baza));
        SQLite::Statement insert(BazaTestSeam::Db(*m_baza),
                                 "INSERT INTO HistoriaT (A1, A2, A3, A4, A5, A6, Zaz) VALUES (?, ?, ?, ?, ?, ?, 1)");
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string number, date, numbers;
            // Each line is read as a number, a date and the drawn numbers joined by commas.
            fields >> number >> date >> numbers;
            std::replace(numbers.begin(), numbers.end(), ',', ' ');
            std::istringstream values(numbers);
            int v = 0;
            // Fields the line lacks are bound as NULL, so a five-number draw leaves A6 empty;
            // every draw gets Zaz = 1.
            for (int i = 1; i <= 6; ++i) {
                if (values >> v)
                    insert.bind(i, v);
                else
                    insert.bind(i);
            }
            insert.exec();
            // reset lets the same prepared statement run for the next line, where every parameter
            // is bound again.
            insert.reset();
        }
        transaction.commit();
    }

private:
    std::string m_dir;
    std::unique_ptr<TBaza> m_baza;
};

template <typename Run>
void RunOnFreshSet(benchmark::State& state, BetSetTables& tables, Run&& run) {
    if (!tables.Get()) {
        state.SkipWithError("cannot open the tables");
        return;
    }
    for (auto _ : state) {
        // Restoring is kept out of the timing; only run() is measured.
        state.PauseTiming();
        tables.Restore();
        state.ResumeTiming();
        run(*tables.Get());
    }
}

void BM_FilterConsecutive500k(benchmark::State& state) {
    BetSetTables tables(500000);
    RunOnFreshSet(state, tables, [](TBaza& baza) {
        NullProgress progress;
        benchmark::DoNotOptimize(FilterConsecutive(baza, 6, 2, progress));
    });
}
// Iterations(1) with five repetitions: the set is built anew for each repetition, outside the
// timed loop, and only the aggregates of the five are reported.
BENCHMARK(BM_FilterConsecutive500k)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FilterSum500k(benchmark::State& state) {
    BetSetTables tables(500000);
    RunOnFreshSet(state, tables, [](TBaza& baza) {
        NullProgress progress;
        benchmark::DoNotOptimize(FilterSum(baza, 6, 130, 170, progress));
    });
}
BENCHMARK(BM_FilterSum500k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FilterDrawn500k_vs_7k(benchmark::State& state) {
    BetSetTables tables(500000);
    // The history is loaded once and not restored, since Restore touches only LiczbaT.
    if (tables.Get()) tables.LoadMarkedHistory();
    RunOnFreshSet(state, tables, [](TBaza& baza) {
        NullProgress progress;
        benchmark::DoNotOptimize(FilterDrawnBets(kKabrimet, baza, 6, progress));
    });
}
BENCHMARK(BM_FilterDrawn500k_vs_7k)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void RunMerge(benchmark::State& state, int count, int m) {
    BetSetTables tables(count);
    // The generator and its random source are made inside the timed part, so their set-up is
    // measured too; seed 1 makes every merge the same.
    RunOnFreshSet(state, tables, [m](TBaza& baza) {
        GeneratorState generator(kKabrimet);
        // Matches the six numbers of every built bet.
        generator.MarksPerBet = 6;
        RandomSource random(1);
        NullProgress progress;
        benchmark::DoNotOptimize(MergeBets(kKabrimet, generator, m, baza, random, progress));
    });
}

void BM_Merge6to12_100k(benchmark::State& state) { RunMerge(state, 100000, 12); }
BENCHMARK(BM_Merge6to12_100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Merge6to7_500k(benchmark::State& state) { RunMerge(state, 500000, 7); }
BENCHMARK(BM_Merge6to7_500k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every guarantee of the "6 18 236" table, computed from its rows (not from the cache).
void BM_Guarantee236(benchmark::State& state) {
    const SystemTable& system = *FindSystemTable("Sys6_18_236");
    std::vector<uint64_t> rows;
    for (const SystemRow& row : system.rows) {
        uint64_t mask = 0;
        // Table positions are 1-based but stored here from bit 0 (unlike the bet masks, which
        // start at bit 1); a zero position adds nothing, so positions 1 to 6 give 0x3F.
        for (const uint8_t p : row) mask |= p ? uint64_t{1} << (p - 1) : 0;
        rows.push_back(mask);
    }
    // No fixed iteration count here: the library chooses how many times to run the computation.
    for (auto _ : state) {
        NullProgress progress;
        benchmark::DoNotOptimize(GuaranteesOf(ComputeCoverage(rows, system.numbers, 6, progress).levels));
    }
}
BENCHMARK(BM_Guarantee236)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
