#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "app/settings_store.h"
#include "bench_tables.h"
#include "gui/table_model.h"

namespace {

constexpr int kBets = 500000;

// A program folder whose bet table holds 500 000 bets of six numbers, as a generation leaves it.
struct FullBetFolder {
    QTemporaryDir dir;

    FullBetFolder() {
        SetEdition(kKabrimet);
        BazaError error = BazaError::None;
        auto baza = TBaza::Open(dir.path().toStdString(), kKabrimet.DatabaseFileName, error);
        FillSixNumberRows(*baza, "LiczbaT", kBets);
    }
};

FullBetFolder& Folder() {
    static FullBetFolder folder;
    return folder;
}

QWidget* GeneratorTab(Tokno_glowne& window) { return window.findChild<QWidget*>(QStringLiteral("TabSheet1")); }

std::unique_ptr<ProgramObjects> StartProgram() {
    SetEdition(kKabrimet);
    SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
    SetProgramDirectory(Folder().dir.path().toStdString());
    auto objects = std::make_unique<ProgramObjects>();
    if (CreateProgramObjects(*objects) != 0) return nullptr;
    return objects;
}

// Program start with 500 000 bets kept from the last run: tables, main window and dialogs, the
// first show, and the first paint of the generator tab with its bet grid.
void BM_GeneratorTabFirstPaint500k(benchmark::State& state) {
    Folder();
    for (auto _ : state) {
        auto objects = StartProgram();
        if (!objects) {
            state.SkipWithError("the program objects could not be created");
            return;
        }
        objects->mainWindow->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(GeneratorTab(*objects->mainWindow)->grab());
        if (objects->mainWindow->GridModel(TableId::Liczba)->rowCount() != kBets) {
            state.SkipWithError("the bet grid does not show the 500 000 bets");
            return;
        }
        state.PauseTiming();
        objects.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GeneratorTabFirstPaint500k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The end of a generation of 500 000 bets: the bet grid is attached again, shown on its first
// row, and the generator tab painted.
void BM_GeneratorTabAfterGeneration500k(benchmark::State& state) {
    Folder();
    auto objects = StartProgram();
    if (!objects) {
        state.SkipWithError("the program objects could not be created");
        return;
    }
    Tokno_glowne& window = *objects->mainWindow;
    window.show();
    QApplication::processEvents();
    QTableView* grid = window.Grid(TableId::Liczba);
    BazaTableModel* model = window.GridModel(TableId::Liczba);
    for (auto _ : state) {
        state.PauseTiming();
        grid->hide();
        model->Detach();
        QApplication::processEvents();
        state.ResumeTiming();
        model->Attach();
        grid->show();
        grid->selectRow(0);
        grid->scrollToTop();
        QApplication::processEvents();
        benchmark::DoNotOptimize(GeneratorTab(window)->grab());
    }
}
BENCHMARK(BM_GeneratorTabAfterGeneration500k)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace
