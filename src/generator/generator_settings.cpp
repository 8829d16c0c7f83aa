/*
 * Copies each pool's per-number flags and weights between GeneratorState and the settings store,
 * under a key name, a suffix and the number. The main pool uses no suffix and the bonus pool uses
 * "_1", and the bonus pool is handled only when the edition has a bonus number. Loading writes
 * only indices 1..Size, so the pool vectors must already be sized for the edition.
 */
#include "generator/generator_settings.h"

#include <string>

#include "app/settings_store.h"

namespace {

constexpr int kDefaultWeight = 100;

void LoadPool(NumberPool& pool, const std::string& suffix) {
    for (int n = 1; n <= pool.Size(); ++n) {
        const std::string id = suffix + std::to_string(n);
        // Any stored value other than "0" keeps the number in the pool, while only "1" marks a
        // favourite.
        pool.PoolFlags[n] = ReadSetting("Tablica" + id) != "0";
        pool.FavouriteFlags[n] = ReadSetting("UlubioneTablica" + id) == "1";
        // A weight that is not an integer, or lies outside 0..100, loads as 100, like a missing one.
        const int weight = ReadIntSetting("UlubioneProcent" + id, kDefaultWeight);
        pool.FavouriteWeights[n] = weight >= 0 && weight <= 100 ? weight : kDefaultWeight;
    }
}

void SavePool(const NumberPool& pool, const std::string& suffix) {
    for (int n = 1; n <= pool.Size(); ++n) {
        const std::string id = suffix + std::to_string(n);
        WriteIntSetting("UlubioneProcent" + id, pool.FavouriteWeights[n]);
        WriteSetting("Tablica" + id, pool.PoolFlags[n] ? "1" : "0");
        WriteSetting("UlubioneTablica" + id, pool.FavouriteFlags[n] ? "1" : "0");
    }
}

}  // namespace

void LoadGeneratorSettings(const TEdition& edition, GeneratorState& state) {
    LoadPool(state.Main, "");
    if (edition.HasBonus()) LoadPool(state.Bonus, "_1");
}

void SaveGeneratorSettings(const TEdition& edition, const GeneratorState& state) {
    SavePool(state.Main, "");
    if (edition.HasBonus()) SavePool(state.Bonus, "_1");
}
