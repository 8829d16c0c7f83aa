// Fuzz target: the bet import reader of every edition over arbitrary bytes. The first byte picks
// the edition and the separator; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/edition.h"
#include "files/bet_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TEdition* editions[] = {&kKabrimet, &kQuendrafel, &kPelisort};
    const TEdition& edition = *editions[data[0] % 3];
    const char* separators[] = {";", ",", " ", "\t", "ą", ""};
    const std::string_view separator = separators[(data[0] / 3) % 6];
    std::vector<NumberRow> bets;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const ImportResult result = ParseImportFile(edition, bytes, separator, bets);
    if (!result.Error) {
        // An accepted file gives bets, all of the same size, within the edition's limits.
        if (bets.empty() || result.MarksPerBet < 1 || result.MarksPerBet > edition.MaxMarks) __builtin_trap();
        for (const NumberRow& row : bets) {
            int main = 0;
            for (int i = 0; i < kNumberFieldCount; ++i) {
                if (edition.HasBonus() && i == kBonusFieldIndex) {
                    if (row.a[i] < 0 || row.a[i] > edition.BonusPoolSize) __builtin_trap();
                    continue;
                }
                if (row.a[i] < 0 || row.a[i] > edition.PoolSize) __builtin_trap();
                main += row.a[i] != 0;
            }
            if (main != result.MarksPerBet) __builtin_trap();
        }
    } else if (!bets.empty()) {
        __builtin_trap();
    }
    return 0;
}
