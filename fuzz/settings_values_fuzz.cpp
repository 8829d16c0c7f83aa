// The settings as the program reads them back: every text of a settings store is outside data (the
// file may have been edited, damaged, or written by another version). Lines "name=value" fill a store;
// the readers of the generator state, the prices and the integer settings must take any of it
// without failing, and give values within their ranges.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/edition.h"
#include "app/settings_store.h"
#include "generator/generator_settings.h"
#include "simulation/money.h"
#include "simulation/prices.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void ReadAll(const TEdition& edition, const std::string& text) {
    SetEdition(edition);
    auto store = std::make_shared<MemorySettingsBackend>();
    auto previous = SetSettingsBackend(store);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos) WriteSetting(line.substr(0, equals), line.substr(equals + 1));
        start = end + 1;
    }

    GeneratorState state(edition);
    LoadGeneratorSettings(edition, state);
    for (const NumberPool* pool : {&state.Main, &state.Bonus}) {
        for (int n = 1; n <= pool->Size(); ++n)
            Check(pool->FavouriteWeights[n] >= 0 && pool->FavouriteWeights[n] <= 100);
    }
    const Prices prices = LoadPrices(edition);
    for (Money prize : prices.PrizeAmounts) Check(PrizeInRange(prize));
    for (size_t k = 0; k < prices.BetPrices.size(); ++k) Check(BetPriceInRange(edition, k, prices.BetPrices[k]));
    // What is saved reads back as the same amounts.
    SavePrices(prices);
    const Prices again = LoadPrices(edition);
    Check(again.PrizeAmounts == prices.PrizeAmounts && again.BetPrices == prices.BetPrices);

    for (const char* name : {"SymGen", "SymTraf", "SymSort", "Stattryb", "Statile", "StatBut", "IleLosowan"})
        (void)ReadIntSetting(name, 0);
    for (const char* name : {"LabGen", "SymLab", "StatLab"}) {
        const std::string value = ReadSetting(name);
        if (const auto money = ParseMoney(value)) Check(MoneyInRange(*money) && ParseMoney(FormatMoneyGeneral(*money)));
    }
    SetSettingsBackend(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const TEdition* edition : {&kKabrimet, &kQuendrafel, &kPelisort}) ReadAll(*edition, text);
    return 0;
}
