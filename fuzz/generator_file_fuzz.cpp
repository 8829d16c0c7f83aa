// Fuzz target: the generator file reader of every edition over arbitrary bytes. The first byte
// picks the edition and the decimal separator; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/edition.h"
#include "files/generator_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TEdition* editions[] = {&kKabrimet, &kQuendrafel, &kPelisort};
    const TEdition& edition = *editions[data[0] % 3];
    const std::string_view separator = (data[0] & 4) ? "." : ",";
    GeneratorFileContent content;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!ParseGeneratorFile(edition, bytes, separator, content)) {
        // What a good file gives must be usable as it is: marks in range, bets of pool numbers.
        if (content.Header.MarksPerBet < 1 || content.Header.MarksPerBet > edition.MaxMarks) __builtin_trap();
        for (const NumberRow& row : content.Bets) {
            for (int i = 0; i < kNumberFieldCount; ++i) {
                const int limit =
                    edition.HasBonus() && i == kBonusFieldIndex ? edition.BonusPoolSize : edition.PoolSize;
                if (row.a[i] < 0 || row.a[i] > limit) __builtin_trap();
            }
        }
        // A good file written again reads back to the same header.
        std::string again = FormatGeneratorFileHeader(edition, content.Header, separator);
        GeneratorFileContent reread;
        if (ParseGeneratorFile(edition, again, separator, reread)) __builtin_trap();
        if (reread.Header.MarksPerBet != content.Header.MarksPerBet) __builtin_trap();
    }
    return 0;
}
