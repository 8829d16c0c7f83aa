/*
 * Computes per-draw statistics of the history and writes them as result rows, reporting totals and
 * progress. Each entry point reads the history draws and narrows them by the bonus component.
 * PerBonus filters the draws to one bonus value and then looks at main numbers only. Empty or
 * unsupported cases end early through Failure. Otherwise the entry point hands a per-draw row
 * builder to WriteRows, which runs inside ResultsTable::Replace. FindLastOccurrences has its own
 * loop because one draw can give several rows. Each statistic's value goes into powtorzenie, and
 * parity also fills opis.
 */
#include "stats/draw_statistics.h"

#include <algorithm>
#include <functional>

namespace {

// The first `drawSize` fields of a draw, and with `withBonus` its bonus in "A6".
NumberRow RowNumbers(const HistoryDraw& draw, int drawSize, bool withBonus) {
    NumberRow row;
    // The clamp keeps a bad drawSize from indexing past the row or going negative.
    const int fields = std::clamp(drawSize, 0, kNumberFieldCount);
    for (int i = 0; i < fields; ++i) row.a[static_cast<size_t>(i)] = draw.numbers.a[static_cast<size_t>(i)];
    // With drawSize 6 the sixth field is already copied, so withBonus changes the row only for
    // shorter draws.
    if (withBonus) row.a[5] = draw.numbers.a[5];
    return row;
}

std::vector<int> LookedAt(const HistoryDraw& draw, const DrawStatisticsRequest& request) {
    return LookedAt(draw, request.DrawSize, request.Component);
}

// An error result with no rows written.
StatisticsResult Failure(StatisticsError error) {
    StatisticsResult result;
    result.error = error;
    return result;
}

// Walks `draws` with one progress step each; `rowOf` gives the row of draw d, or none. Stops on
// abort (rows kept) or on a row that cannot be written (WynikT emptied).
StatisticsResult WriteRows(TBaza& baza, const std::vector<HistoryDraw>& draws, ProgressSink& progress,
                           const std::function<std::optional<ResultRow>(size_t)>& rowOf) {
    StatisticsResult result;
    result.draws = static_cast<int64_t>(draws.size());
    progress.Start(result.draws);
    ResultsTable::Replace(baza, [&](ResultsTable::Inserter& writer) {
        for (size_t d = 0; d < draws.size(); ++d) {
            // An abort ends the loop but still returns true, so the rows inserted so far are kept.
            if (progress.AbortRequested()) {
                result.aborted = true;
                break;
            }
            const std::optional<ResultRow> row = rowOf(d);
            // A nullopt row is skipped but still counts as a progress step.
            if (row && !writer.Insert(*row)) {
                // The failure records the index of the draw whose row could not be written.
                result.failure = StatisticsWriteFailure(writer, static_cast<int64_t>(d));
                return false;
            }
            progress.StepDone(static_cast<int64_t>(d) + 1);
        }
        // This is the number of rows the writer actually inserted. It is fewer than the draw count
        // when rows were skipped or the run was aborted.
        result.rows = writer.Written();
        return true;
    });
    return result;
}

// kolejny is the 1-based position the caller passes. The date fields are copied so every row shows
// when its draw took place.
ResultRow DrawRow(const HistoryDraw& draw, int64_t kolejny, const NumberRow& numbers) {
    ResultRow row;
    row.kolejny = kolejny;
    row.numbers = numbers;
    row.date = draw.date;
    row.dateText = draw.dateText;
    return row;
}

}  // namespace

// 4 even and 2 odd give " [ P 4, N 2 ]".
std::string ParityDescription(int even, int odd) {
    return " [ P " + std::to_string(even) + ", N " + std::to_string(odd) + " ]";
}

StatisticsResult CountParity(TBaza& baza, const TableView& history, const DrawStatisticsRequest& request,
                             ParityTotals& totals, ProgressSink& progress) {
    // The totals are reset before any early return, so a failure leaves them at their defaults.
    totals = ParityTotals{};
    if (request.Component == BonusComponent::BonusOnly) return Failure(StatisticsError::Unavailable);
    std::vector<HistoryDraw> draws = ReadHistoryDraws(baza, history);
    DrawStatisticsRequest looked = request;
    // withBonus only decides whether the stored row shows the bonus. PerBonus with a value shows
    // it too, while the count itself stays on the main numbers.
    bool withBonus = request.Component == BonusComponent::BonusAsNumber;
    if (request.Component == BonusComponent::PerBonus) {
        looked.Component = BonusComponent::MainOnly;
        if (request.BonusValue > 0) {
            draws = DrawsWithBonus(draws, request.BonusValue);
            withBonus = true;
        }
    }
    if (draws.empty()) return Failure(StatisticsError::NoHistory);
    return WriteRows(baza, draws, progress, [&](size_t d) -> std::optional<ResultRow> {
        int even = 0, odd = 0;
        for (int n : LookedAt(draws[d], looked)) (n % 2 == 0 ? even : odd)++;
        ResultRow row =
            DrawRow(draws[d], static_cast<int64_t>(d) + 1, RowNumbers(draws[d], request.DrawSize, withBonus));
        row.opis = ParityDescription(even, odd);
        // powtorzenie stores even - odd + 10: 4 even and 2 odd store 12, and 0 even and 6 odd
        // store 4.
        row.powtorzenie = even - odd + 10;
        // The totals grow inside the row builder, so after an abort they cover only the draws
        // processed.
        totals.even += even;
        totals.odd += odd;
        totals.maxEven = std::max(totals.maxEven, even);
        totals.maxOdd = std::max(totals.maxOdd, odd);
        totals.minEven = std::min(totals.minEven, even);
        totals.minOdd = std::min(totals.minOdd, odd);
        return row;
    });
}

StatisticsResult CountLastDigits(TBaza& baza, const TableView& history, const DrawStatisticsRequest& request, int digit,
                                 DigitTotals& totals, ProgressSink& progress) {
    totals.fill(0);
    std::vector<HistoryDraw> draws = ReadHistoryDraws(baza, history);
    DrawStatisticsRequest looked = request;
    if (request.Component == BonusComponent::PerBonus) {
        // Here PerBonus needs a bonus value, whereas in parity a value of 0 keeps every draw.
        if (request.BonusValue <= 0) return Failure(StatisticsError::Unavailable);
        looked.Component = BonusComponent::MainOnly;
        draws = DrawsWithBonus(draws, request.BonusValue);
    }
    if (draws.empty()) return Failure(StatisticsError::NoHistory);
    // Rows show the bonus whenever the edition has a bonus pool, whatever the component.
    const bool withBonus = request.BonusPoolSize > 0;
    return WriteRows(baza, draws, progress, [&](size_t d) -> std::optional<ResultRow> {
        int matches = 0;
        for (int n : LookedAt(draws[d], looked)) {
            // totals gets the digit of every looked-at number, while powtorzenie counts only the
            // chosen digit: 7, 17 and 23 with digit 7 give 2.
            ++totals[static_cast<size_t>(n % 10)];
            if (n % 10 == digit) ++matches;
        }
        ResultRow row =
            DrawRow(draws[d], static_cast<int64_t>(d) + 1, RowNumbers(draws[d], request.DrawSize, withBonus));
        row.powtorzenie = matches;
        return row;
    });
}

StatisticsResult FindLastOccurrences(TBaza& baza, const TableView& history, const LastOccurrenceRequest& request,
                                     ProgressSink& progress) {
    const DrawStatisticsRequest& r = request.draws;
    // Reading newest first means the first time a number is met is its last occurrence.
    const std::vector<HistoryDraw> newestFirst = ReadHistoryDraws(baza, NewestFirst(history));
    if (newestFirst.empty()) return Failure(StatisticsError::NoHistory);

    // The walks: all draws, or with PerBonus the draws of each bonus value in turn.
    const std::vector<DrawPass> walks = DrawPasses(newestFirst, r.Component, r.BonusValue, r.BonusPoolSize);
    StatisticsResult result;
    // The progress total is the sum over all walks, because every draw of every walk is one step.
    for (const auto& walk : walks) result.draws += static_cast<int64_t>(walk.draws.size());
    const bool tracksMain = r.Component != BonusComponent::BonusOnly;
    const bool tracksBonus = r.Component == BonusComponent::BonusOnly || r.Component == BonusComponent::BonusAsNumber;
    // Stopping early is allowed only for MainOnly: once PoolSize distinct main numbers have rows,
    // no later draw can add one.
    const bool mayStop = request.StopWhenAllSeen && r.Component == BonusComponent::MainOnly;

    progress.Start(result.draws);
    ResultsTable::Replace(baza, [&](ResultsTable::Inserter& writer) {
        int64_t kolejny = 0;
        int64_t done = 0;
        for (size_t w = 0; w < walks.size() && !result.aborted; ++w) {
            // The seen flags are fresh for each walk, so each bonus value's walk finds its own
            // last occurrences.
            std::vector<bool> seenMain(static_cast<size_t>(std::max(request.PoolSize, 0)) + 1, false);
            std::vector<bool> seenBonus(static_cast<size_t>(std::max(r.BonusPoolSize, 0)) + 1, false);
            int mainRows = 0;
            for (size_t d = 0; d < walks[w].draws.size(); ++d) {
                if (mayStop && mainRows >= request.PoolSize) break;
                if (progress.AbortRequested()) {
                    result.aborted = true;
                    break;
                }
                const HistoryDraw& draw = walks[w].draws[d];
                // Each row puts the main number in field 0 and the bonus in field 5 ("A6"). A main
                // row carries the walk's bonus value, and a bonus row has 0 in field 0.
                auto add = [&](int mainNumber, int bonusNumber) {
                    ResultRow row = DrawRow(draw, ++kolejny, NumberRow{});
                    row.numbers.a[0] = static_cast<int16_t>(mainNumber);
                    row.numbers.a[5] = static_cast<int16_t>(bonusNumber);
                    return writer.Insert(row);
                };
                bool written = true;
                if (tracksMain) {
                    for (int n : MainNumbers(draw, r.DrawSize)) {
                        // Numbers above PoolSize are skipped, which also keeps the index inside
                        // seenMain.
                        if (n > request.PoolSize || seenMain[static_cast<size_t>(n)]) continue;
                        seenMain[static_cast<size_t>(n)] = true;
                        ++mainRows;
                        // Because of the short-circuit, no further rows of this draw are tried
                        // after one insert fails.
                        written = written && add(n, walks[w].bonusValue);
                    }
                }
                const int bonus = BonusOf(draw);
                // The range test keeps bonus 0 and out-of-pool values out of seenBonus.
                if (tracksBonus && bonus >= 1 && bonus <= r.BonusPoolSize && !seenBonus[static_cast<size_t>(bonus)]) {
                    seenBonus[static_cast<size_t>(bonus)] = true;
                    written = written && add(0, bonus);
                }
                if (!written) {
                    // d is the index within the current walk, not the overall step count. The
                    // reported rows are 0 on failure.
                    result.failure = StatisticsWriteFailure(writer, static_cast<int64_t>(d));
                    result.rows = 0;
                    return false;
                }
                // done runs across all walks, matching the total given to Start.
                progress.StepDone(++done);
            }
        }
        result.rows = writer.Written();
        return true;
    });
    return result;
}

StatisticsResult CountRanges(TBaza& baza, const TableView& history, const DrawStatisticsRequest& request,
                             ProgressSink& progress) {
    // Unlike parity and last digits, ranges refuse PerBonus outright.
    if (request.Component == BonusComponent::BonusOnly || request.Component == BonusComponent::PerBonus) {
        return Failure(StatisticsError::Unavailable);
    }
    const std::vector<HistoryDraw> draws = ReadHistoryDraws(baza, history);
    if (draws.empty()) return Failure(StatisticsError::NoHistory);
    const bool withBonus = request.Component == BonusComponent::BonusAsNumber;
    return WriteRows(baza, draws, progress, [&](size_t d) -> std::optional<ResultRow> {
        const std::vector<int> numbers = LookedAt(draws[d], request);
        ResultRow row =
            DrawRow(draws[d], static_cast<int64_t>(d) + 1, RowNumbers(draws[d], request.DrawSize, withBonus));
        if (!numbers.empty()) {
            const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
            // powtorzenie is highest minus lowest: 3, 12 and 40 give 37. When nothing is looked
            // at, powtorzenie keeps its default.
            row.powtorzenie = *high - *low;
        }
        return row;
    });
}

// Counts the main numbers of `draw` that also appear in `other`, except for BonusOnly. It adds one
// when the bonus counts and both bonuses match, but a bonus of 0 never adds. For example,
// {1,2,3,4,5,6} against {1,2,7,8,9,10} gives 2.
int RepeatCount(const HistoryDraw& draw, const HistoryDraw& other, int drawSize, BonusComponent component) {
    int count = 0;
    if (component != BonusComponent::BonusOnly) {
        const std::vector<int> theirs = MainNumbers(other, drawSize);
        for (int n : MainNumbers(draw, drawSize)) count += std::find(theirs.begin(), theirs.end(), n) != theirs.end();
    }
    const bool bonusCounts = component == BonusComponent::BonusOnly || component == BonusComponent::BonusAsNumber;
    if (bonusCounts && BonusOf(draw) > 0) count += BonusOf(draw) == BonusOf(other);
    return count;
}

StatisticsResult CountRepeats(TBaza& baza, const TableView& history, const RepeatsRequest& request,
                              ProgressSink& progress) {
    const DrawStatisticsRequest& r = request.draws;
    std::vector<HistoryDraw> draws = ReadHistoryDraws(baza, history);
    std::optional<HistoryDraw> chosen;
    // The chosen draw is looked up before the PerBonus filter, so it may have a different bonus
    // from the draws compared against it.
    if (request.AgainstKey != 0) {
        for (const HistoryDraw& d : draws) {
            if (d.key == request.AgainstKey) chosen = d;
        }
    }
    DrawStatisticsRequest looked = r;
    if (r.Component == BonusComponent::PerBonus) {
        if (r.BonusValue <= 0) return Failure(StatisticsError::Unavailable);
        looked.Component = BonusComponent::MainOnly;
        draws = DrawsWithBonus(draws, r.BonusValue);
    }
    // A key that matches no history draw fails as NoHistory.
    if (draws.empty() || (request.AgainstKey != 0 && !chosen)) return Failure(StatisticsError::NoHistory);
    const bool withBonus = r.BonusPoolSize > 0;
    return WriteRows(baza, draws, progress, [&](size_t d) -> std::optional<ResultRow> {
        // Without a chosen draw, the first draw has no predecessor and yields no row, though it
        // still takes a progress step.
        const HistoryDraw* other = chosen ? &*chosen : (d > 0 ? &draws[d - 1] : nullptr);
        if (!other || draws[d].key == request.AgainstKey) return std::nullopt;
        // kolejny is the position d + 1, so skipped draws leave gaps in the numbering.
        ResultRow row = DrawRow(draws[d], static_cast<int64_t>(d) + 1, RowNumbers(draws[d], r.DrawSize, withBonus));
        row.powtorzenie = RepeatCount(draws[d], *other, r.DrawSize, looked.Component);
        return row;
    });
}
