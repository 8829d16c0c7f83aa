#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <random>

#include "app/edition.h"
#include "gui/table_model.h"
#include "history/history_file.h"
#include "history/history_store.h"

namespace {

constexpr int kDraws = 10000;

// A 6-of-49 history file of 10 000 draws (two a week, sequenced layout, CR LF) and working tables,
// in a temporary folder made once.
struct HistoryMachine {
    QTemporaryDir dir;
    std::string file;
    std::unique_ptr<TBaza> baza;

    HistoryMachine() {
        BazaError error;
        baza = TBaza::Open(dir.path().toStdString(), "bench.sqlite", error);
        file = dir.path().toStdString() + "/dl.txt";
        std::ofstream out(file, std::ios::binary);
        std::mt19937 random(2005);
        auto day = std::chrono::sys_days{std::chrono::year{1957} / 1 / 27};
        for (int i = 1; i <= kDraws; ++i) {
            std::vector<int> pool(49);
            for (int n = 0; n < 49; ++n) pool[static_cast<size_t>(n)] = n + 1;
            std::shuffle(pool.begin(), pool.end(), random);
            std::sort(pool.begin(), pool.begin() + 6);
            out << i << ". " << FormatDrawDate(DrawDate{day}) << ' ';
            for (int k = 0; k < 6; ++k) out << (k ? "," : "") << pool[static_cast<size_t>(k)];
            out << "\r\n";
            day += std::chrono::days{i % 2 ? 3 : 4};
        }
    }
};

HistoryMachine& Machine() {
    static HistoryMachine machine;
    return machine;
}

// Loading a history file: the checking pass over every line, then the whole history replaced in one
// transaction and committed.
void BM_LoadHistory10k(benchmark::State& state) {
    HistoryMachine& m = Machine();
    for (auto _ : state) {
        const HistoryFileContent content = ReadHistoryFile(m.file, kKabrimet);
        if (!content.Ok() || content.draws.size() != kDraws || ReplaceHistory(*m.baza, content.draws)) {
            state.SkipWithError("the history did not load");
            break;
        }
    }
}
BENCHMARK(BM_LoadHistory10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The history grid over 10 000 draws in date order: opened, painted, moved to the last row (as the
// first show does) and painted again.
void BM_HistoryGridOpen10k(benchmark::State& state) {
    HistoryMachine& m = Machine();
    const HistoryFileContent content = ReadHistoryFile(m.file, kKabrimet);
    if (ReplaceHistory(*m.baza, content.draws)) state.SkipWithError("the history did not load");
    for (auto _ : state) {
        auto model =
            std::make_unique<BazaTableModel>(*m.baza, HistoryView(), GridColumnsFor(TableId::Historia, kKabrimet));
        auto view = std::make_unique<QTableView>();
        view->resize(600, 400);
        ConfigureGrid(view.get(), model.get());
        view->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->grab());
        view->selectRow(model->rowCount() - 1);
        view->scrollToBottom();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        view.reset();
        model.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryGridOpen10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace
