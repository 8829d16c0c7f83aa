// Draw history text in every edition: the reader never crashes, and whatever it accepts is a draw
// the game can produce (a valid date, main numbers ascending and distinct in their pool, a count
// the history allows, the bonus number in its pool), oldest first when the text was sorted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/edition.h"
#include "history/history_file.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckDraw(const HistoryEntry& draw, const TEdition& edition) {
    Check(draw.date.ok());
    const int bonusField = edition.HasBonus() ? edition.HighestNumberField() - 1 : -1;
    int count = 0;
    int previous = 0;
    for (int i = 0; i < kNumberFieldCount; ++i) {
        const int n = draw.numbers.a[static_cast<size_t>(i)];
        if (i == bonusField) {
            Check(n >= 1 && n <= edition.BonusPoolSize);
            continue;
        }
        if (n == 0) continue;
        Check(i == count && n > previous && n <= edition.PoolSize);
        previous = n;
        ++count;
    }
    bool allowed = false;
    for (int c : edition.HistoryDrawCounts) allowed = allowed || c == count;
    Check(allowed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const TEdition* edition : {&kKabrimet, &kQuendrafel, &kPelisort}) {
        const HistoryFileContent content = ParseHistoryText(text, *edition);
        if (!content.Ok()) {
            Check(content.draws.empty());
            Check(content.error->fault != InputFault::BadLine || content.error->line >= 1);
            continue;
        }
        for (const HistoryEntry& draw : content.draws) CheckDraw(draw, *edition);
        if (content.draws.size() > 1) Check(content.draws.front().date <= content.draws.back().date);
    }
    return 0;
}
