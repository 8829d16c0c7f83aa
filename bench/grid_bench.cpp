#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "bench_tables.h"
#include "gui/table_model.h"
#include "support/baza_test_seam.h"

namespace {

constexpr int kBets = 500000;

// Working tables in a temporary folder, built once for all grid benchmarks: 500 000 bets of six numbers in
// the bet table as a generation leaves them (keys 1..N), and the same in the scratch table with every
// thousandth row deleted, as hand edits leave a table (keys with gaps).
struct BigBetTable {
    QTemporaryDir dir;
    std::unique_ptr<TBaza> baza;

    BigBetTable() {
        BazaError error;
        baza = TBaza::Open(dir.path().toStdString(), "bench.sqlite", error);
        Fill("LiczbaT");
        Fill("TemporT");
        BazaTestSeam::Db(*baza).exec("DELETE FROM TemporT WHERE rid % 1000 = 500");
    }

    void Fill(const std::string& table) { FillSixNumberRows(*baza, table, kBets); }
};

BigBetTable& Bets() {
    static BigBetTable table;
    return table;
}

TableView BetView(TableId table = TableId::Liczba) { return {table, "", {}, {}}; }

struct Grid {
    BazaTableModel model;
    QTableView view;

    explicit Grid(TBaza& baza, TableId table = TableId::Liczba)
        : model(baza, BetView(table), GridColumnsFor(table, kKabrimet)) {
        view.resize(600, 400);
        ConfigureGrid(&view, &model);
        view.show();
    }
    // Paints the grid as the screen would show it now.
    void Paint() {
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.grab());
    }
};

// Argument 0: keys 1..N (computed); 1: keys with gaps (read row by row).
TableId TableOf(const benchmark::State& state) { return state.range(0) == 0 ? TableId::Liczba : TableId::Tempor; }

void BM_RowKeys500k(benchmark::State& state) {
    TBaza& baza = *Bets().baza;
    for (auto _ : state) benchmark::DoNotOptimize(baza.RowKeys(BetView(TableOf(state))));
}
BENCHMARK(BM_RowKeys500k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// Opening the bet grid over 500 000 bets: model, view, configuration, show and the first paint.
void BM_GridOpen500k(benchmark::State& state) {
    TBaza& baza = *Bets().baza;
    for (auto _ : state) {
        auto grid = std::make_unique<Grid>(baza, TableOf(state));
        grid->Paint();
        state.PauseTiming();
        grid.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridOpen500k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// Opening and at once jumping to the last row: on a table with gaps this is when the whole key list is read.
void BM_GridOpenAndJump500k(benchmark::State& state) {
    TBaza& baza = *Bets().baza;
    for (auto _ : state) {
        auto grid = std::make_unique<Grid>(baza, TableOf(state));
        grid->Paint();
        grid->view.scrollToBottom();
        grid->Paint();
        state.PauseTiming();
        grid.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridOpenAndJump500k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// One jump to the middle and one to the end, each painted; the places move every iteration so the rows
// shown are mostly not in the model's cache yet.
void BM_GridScroll500k(benchmark::State& state) {
    Grid grid(*Bets().baza, TableOf(state));
    grid.Paint();
    int step = 0;
    for (auto _ : state) {
        const int rows = grid.model.rowCount();
        const int offset = (step++ * 997 * BazaTableModel::kChunkRows) % (rows / 4);
        grid.view.scrollTo(grid.model.index(rows / 2 + offset, 1));
        grid.Paint();
        grid.view.scrollTo(grid.model.index(rows - 1 - offset, 1));
        grid.Paint();
    }
}
BENCHMARK(BM_GridScroll500k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void BM_FetchChunk(benchmark::State& state) {
    TBaza& baza = *Bets().baza;
    const auto keys = baza.RowKeys(BetView());
    std::vector<std::string> fields;
    for (int i = 1; i <= 12; ++i) fields.push_back(NumberFieldName(i));
    size_t first = 0;
    for (auto _ : state) {
        first = (first + 7919 * BazaTableModel::kChunkRows) % (keys.size() - BazaTableModel::kChunkRows);
        benchmark::DoNotOptimize(
            baza.FetchRows(TableId::Liczba, fields, keys.data() + first, BazaTableModel::kChunkRows));
    }
}
BENCHMARK(BM_FetchChunk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
