#include "files/bet_replace.h"

#include "app/progress.h"
#include "data/baza.h"
#include "data/bet_key.h"
#include "data/bet_key_set.h"
#include "generator/bet_store.h"

namespace {

// Bets per progress step.
constexpr size_t kBetsPerStep = 64;

// The number of leading fields that hold a number in some bet: the fields after them stay
// empty in every row, so the writer leaves them out (half the binding for bets of six).
int UsedFields(const std::vector<NumberRow>& bets) {
    int used = 1;
    for (const NumberRow& row : bets) {
        for (int i = kNumberFieldCount; i > used; --i) {
            if (row.a[static_cast<size_t>(i - 1)] != 0) {
                used = i;
                break;
            }
        }
    }
    return used;
}

}  // namespace

void DropRepeatedBets(std::vector<NumberRow>& bets) {
    BetKeySet seen(static_cast<int64_t>(bets.size()));
    size_t kept = 0;
    for (size_t i = 0; i < bets.size(); ++i) {
        if (seen.Insert(BetKey(bets[i]))) bets[kept++] = bets[i];
    }
    bets.resize(kept);
}

int64_t ReplaceBets(TBaza& baza, const std::vector<NumberRow>& bets, ProgressSink* progress) {
    if (progress) progress->Start(static_cast<int64_t>(bets.size()));
    int64_t stored = 0;
    baza.RunInTransaction([&] {
        TBaza::UniqueKeysSuspended keys(baza, TableId::Liczba);
        baza.Empty(TableId::Liczba);
        BetRowWriter writer(baza, UsedFields(bets));
        for (size_t done = 0; done < bets.size(); ++done) {
            writer.Insert(bets[done]);
            if (progress && (done + 1) % kBetsPerStep == 0) progress->StepDone(static_cast<int64_t>(done + 1));
        }
        writer.Flush();
        if (progress) progress->StepDone(static_cast<int64_t>(bets.size()));
        keys.Rebuild();
        stored = writer.Stored();
    });
    return stored;
}
