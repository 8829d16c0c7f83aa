#include "generator/bet_filters.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "data/baza.h"
#include "data/bet_key_set.h"
#include "data/history_table.h"
#include "generator/bet_store.h"
#include "generator/set_description.h"

namespace {

// Abort is looked at and progress reported once per this many bets.
constexpr int64_t kBetsPerStep = 256;

// The bonus number goes above the number bits of a key.
constexpr int kBonusShift = 56;

uint64_t NumbersMask(const NumberRow& row, int count) {
    uint64_t mask = 0;
    for (int i = 0; i < count; ++i) mask |= uint64_t{1} << row.a[static_cast<size_t>(i)];
    return mask;
}

bool FieldsFilled(const NumberRow& row, int count) {
    for (int i = 0; i < count; ++i) {
        if (row.a[static_cast<size_t>(i)] <= 0 || row.a[static_cast<size_t>(i)] >= kBonusShift) return false;
    }
    return true;
}

// Deletes the bets a filter decided to remove, in one transaction, and counts what is left.
void DeleteDecided(TBaza& baza, const std::vector<int64_t>& doomed, int64_t bets, FilterResult& result) {
    baza.RunInTransaction([&] { DeleteStoredBets(baza, doomed, bets); });
    result.removed = static_cast<int64_t>(doomed.size());
    result.remaining = bets - result.removed;
}

// Deletes the bets for which `remove` is true, deciding as the bets are walked in table order
// with one progress step per bet; an abort keeps what was decided before it.
FilterResult DeleteWhere(TBaza& baza, int marks, ProgressSink& progress,
                         const std::function<bool(const NumberRow&)>& remove) {
    FilterResult result;
    // The count first, so the progress window shows the total while the bets are read.
    const int64_t bets = baza.RowCount(TableId::Liczba);
    progress.Start(bets);
    std::vector<int64_t> doomed;
    struct Aborted {};
    try {
        ForEachStoredBet(baza, marks, [&](const StoredBet& bet) {
            if (result.tested % kBetsPerStep == 0) {
                progress.StepDone(result.tested);
                if (progress.AbortRequested()) throw Aborted{};
            }
            if (remove(bet.row)) doomed.push_back(bet.key);
            ++result.tested;
        });
        progress.StepDone(result.tested);
    } catch (const Aborted&) {
        result.aborted = true;
    }
    DeleteDecided(baza, doomed, bets, result);
    return result;
}

// The first `marks` fields of a bet that are filled, with `number` (when not 0) among them,
// ascending.
NumberRow WithNumberAdded(const NumberRow& bet, int marks, int number) {
    NumberRow row;
    size_t filled = 0;
    for (int i = 0; i < marks && i < kNumberFieldCount; ++i) {
        if (bet.a[static_cast<size_t>(i)] != 0) row.a[filled++] = bet.a[static_cast<size_t>(i)];
    }
    if (number != 0 && filled < row.a.size()) row.a[filled++] = static_cast<int16_t>(number);
    SortLeadingFields(row, filled);
    return row;
}

}  // namespace

int LongestRun(const NumberRow& bet, int marks) {
    if (!FieldsFilled(bet, marks)) return 0;
    int run = 0;
    int longest = 0;
    int previous = -2;
    for (int i = 0; i < marks; ++i) {
        const int v = bet.a[static_cast<size_t>(i)];
        if (v - 1 == previous) {
            longest = std::max(longest, ++run);
        } else {
            run = 0;
        }
        previous = v;
    }
    return longest + 1;
}

FilterResult FilterConsecutive(TBaza& baza, int marks, int threshold, ProgressSink& progress) {
    return DeleteWhere(baza, marks, progress, [&](const NumberRow& bet) {
        const int run = LongestRun(bet, marks);
        return run > 0 && run >= threshold;
    });
}

FilterResult FilterSum(TBaza& baza, int marks, int low, int high, ProgressSink& progress) {
    return DeleteWhere(baza, marks, progress, [&](const NumberRow& bet) {
        int sum = 0;
        for (int i = 0; i < marks; ++i) sum += bet.a[static_cast<size_t>(i)];
        return sum < low || sum > high;
    });
}

SumRangeLimits SumLimits(const TEdition& edition) {
    // Smallest and largest sums of `count` different numbers of the pool.
    const auto smallest = [](int count) { return count * (count + 1) / 2; };
    const auto largest = [&](int count) { return count * (2 * edition.PoolSize - count + 1) / 2; };
    if (edition.HasBonus()) {
        // The bonus edition's dialog keeps the bounds it was built with.
        return {2, 522, smallest(edition.DrawSize), 21, largest(edition.DrawSize), largest(edition.DrawSize)};
    }
    const int low = smallest(edition.DrawSize);
    const int high = largest(12);
    return {low, high, low, low, high, largest(edition.DrawSize)};
}

DrawnFilterResult FilterDrawnBets(const TEdition& edition, TBaza& baza, int marks, ProgressSink& progress) {
    DrawnFilterResult result;
    const bool withBonus = FirstBetHasBonusNumber(edition, baza);
    const int fields = withBonus ? kBonusField : marks;
    const bool stepsOverDraws = edition.HasBonus();
    const int64_t historyRows = baza.RowCount(TableId::Historia);
    progress.Start(stepsOverDraws ? historyRows : baza.RowCount(TableId::Liczba));
    const std::vector<StoredBet> bets = ReadStoredBets(baza, std::max(fields, marks));

    // Every `marks`-subset of each marked draw, as a key with the draw's bonus number.
    BetKeySet keys(0);
    int64_t row = 0;
    HistoryTable::ForEachDraw(baza, [&](const NumberRow& draw, bool marked) {
        if (++row % kBetsPerStep == 0) {
            if (stepsOverDraws) progress.StepDone(row);
            if (progress.AbortRequested()) {
                result.aborted = true;
                return false;
            }
        }
        if (!marked) return true;
        ++result.markedDraws;
        std::vector<int> numbers;
        const int mainFields = edition.HasBonus() ? edition.DrawSize : kNumberFieldCount;
        for (int i = 0; i < mainFields; ++i) {
            const int v = draw.a[static_cast<size_t>(i)];
            if (v > 0 && v < kBonusShift) numbers.push_back(v);
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        const uint64_t bonus = withBonus ? static_cast<uint64_t>(draw.a[kBonusFieldIndex]) << kBonusShift : 0;
        if (static_cast<int>(numbers.size()) < marks || marks < 1) return true;
        // Every marks-subset of the draw's numbers.
        std::vector<int> index(static_cast<size_t>(marks));
        for (int i = 0; i < marks; ++i) index[static_cast<size_t>(i)] = i;
        const int n = static_cast<int>(numbers.size());
        while (true) {
            uint64_t key = bonus;
            for (const int i : index) key |= uint64_t{1} << numbers[static_cast<size_t>(i)];
            keys.Insert(key);
            int i = marks - 1;
            while (i >= 0 && index[static_cast<size_t>(i)] == n - marks + i) --i;
            if (i < 0) break;
            ++index[static_cast<size_t>(i)];
            for (int j = i + 1; j < marks; ++j) index[static_cast<size_t>(j)] = index[static_cast<size_t>(j - 1)] + 1;
        }
        return true;
    });
    if (result.aborted) return result;
    if (stepsOverDraws) progress.StepDone(historyRows);

    std::vector<int64_t> doomed;
    for (const StoredBet& bet : bets) {
        if (result.tested % kBetsPerStep == 0) {
            if (!stepsOverDraws) progress.StepDone(result.tested);
            if (progress.AbortRequested()) {
                result.aborted = true;
                return result;
            }
        }
        ++result.tested;
        if (!FieldsFilled(bet.row, marks)) continue;
        const int bonus = bet.row.a[kBonusFieldIndex];
        if (withBonus && bonus <= 0) continue;
        const uint64_t key =
            NumbersMask(bet.row, marks) | (withBonus ? static_cast<uint64_t>(bonus) << kBonusShift : 0);
        if (keys.Contains(key)) doomed.push_back(bet.key);
    }
    if (!stepsOverDraws) progress.StepDone(result.tested);
    DeleteDecided(baza, doomed, static_cast<int64_t>(bets.size()), result);
    return result;
}

AddNumberResult AddNumberToBets(const TEdition& edition, TBaza& baza, int marks, int number, int bonusNumber,
                                ProgressSink& progress) {
    AddNumberResult result;
    result.marks = marks;
    if (!edition.HasBonus()) bonusNumber = 0;
    if (number != 0 && marks >= edition.MaxMarks) number = 0;
    if (number == 0 && bonusNumber == 0) return result;

    const std::vector<StoredBet> bets = ReadStoredBets(baza, edition.HasBonus() ? kBonusField : marks);
    if (bets.empty()) return result;
    const auto count = static_cast<int64_t>(bets.size());
    // The bonus edition rebuilds the set through a scratch pass: three passes over the bets.
    progress.Start((edition.HasBonus() ? 3 : 2) * count);

    // Check pass: stops at the first bet that already holds the number.
    int64_t done = 0;
    for (const StoredBet& bet : bets) {
        if (done % kBetsPerStep == 0) {
            progress.StepDone(done);
            if (progress.AbortRequested()) {
                result.outcome = AddNumberOutcome::Aborted;
                return result;
            }
        }
        const auto* first = bet.row.a.data();
        const bool holds = number != 0 && std::find(first, first + marks, number) != first + marks;
        const bool holdsBonus = bonusNumber != 0 && bet.row.a[kBonusFieldIndex] == bonusNumber;
        if (holds || holdsBonus) {
            result.outcome = AddNumberOutcome::AlreadyPresent;
            return result;
        }
        ++done;
    }
    progress.StepDone(done);

    // Rewrite pass, not abortable: the bets in their order, each with the number added.
    const int newMarks = number != 0 ? marks + 1 : marks;
    baza.RunInTransaction([&] {
        baza.Empty(TableId::Liczba);
        BetRowWriter writer(baza);
        for (const StoredBet& bet : bets) {
            NumberRow row = WithNumberAdded(bet.row, marks, number);
            if (edition.HasBonus())
                row.a[kBonusFieldIndex] =
                    static_cast<int16_t>(bonusNumber != 0 ? bonusNumber : bet.row.a[kBonusFieldIndex]);
            writer.Insert(row);
            if (++done % kBetsPerStep == 0) progress.StepDone(done);
        }
        writer.Flush();
    });
    progress.StepDone((edition.HasBonus() ? 3 : 2) * count);
    result.outcome = AddNumberOutcome::Added;
    if (edition.HasBonus()) {
        // Marks per bet: the main numbers of the first bet.
        const auto first = baza.FirstNumbers(TableView{TableId::Liczba});
        int main = 0;
        for (int i = 0; first && i < edition.DrawSize; ++i) main += first->a[static_cast<size_t>(i)] != 0 ? 1 : 0;
        result.marks = main;
    } else {
        result.marks = newMarks;
    }
    return result;
}
