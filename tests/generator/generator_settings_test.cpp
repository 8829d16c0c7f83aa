#include "generator/generator_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/settings_store.h"

namespace {

// Weights outside 0..100 (or no integer at all) fall back to the default of 100, like a missing one;
// a weight inside the range that the dialog does not offer (30) stays as it was kept.
TEST(GeneratorSettingsTest, WeightsOutsideTheirRangeLoadAsTheDefault) {
    SetEdition(kPelisort);
    auto previous = SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
    const struct {
        const char* text;
        int weight;
    } cases[] = {{"25", 25},  {"30", 30},          {"0", 0},     {"100", 100}, {"101", 100},
                 {"-5", 100}, {"2147483648", 100}, {"abc", 100}, {"", 100}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        WriteSetting("UlubioneProcent" + std::to_string(i + 1), cases[i].text);
        WriteSetting("UlubioneProcent_1" + std::to_string(i + 1), cases[i].text);
    }
    GeneratorState state(kPelisort);
    LoadGeneratorSettings(kPelisort, state);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(state.Main.FavouriteWeights[i + 1], cases[i].weight) << cases[i].text;
        EXPECT_EQ(state.Bonus.FavouriteWeights[i + 1], cases[i].weight) << cases[i].text;
    }
    SetSettingsBackend(previous);
}

}  // namespace
