#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "bench_tables.h"
#include "output/listing_text.h"

namespace {

// A text file listing of 500 000 bets, read from the tables in chunks and written in Windows-1250.
void BM_BetListingIntoFile(benchmark::State& state) {
    QTemporaryDir dir;
    BazaError error;
    auto baza = TBaza::Open(dir.path().toStdString(), "bench.sqlite", error);
    FillSixNumberRows(*baza, "LiczbaT", 500000);
    const std::string path = dir.filePath(QStringLiteral("zaklady.txt")).toStdString();
    for (auto _ : state) {
        TextFileListing file;
        file.Open(path);
        benchmark::DoNotOptimize(WriteBetListing(*baza, "500000 ciągów ( ciąg 6 liczbowy )", 6, kKabrimet, file));
        file.Close();
    }
}
BENCHMARK(BM_BetListingIntoFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
