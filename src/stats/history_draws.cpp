/*
 * Turns a view of HistoriaT into in-memory draws and derives from them the number lists and
 * bonus-value passes that the statistics walk.
 */
#include "stats/history_draws.h"

#include <algorithm>

#include "data/history_table.h"

std::vector<HistoryDraw> ReadHistoryDraws(TBaza& baza, const TableView& view) {
    std::vector<HistoryDraw> draws;
    for (HistoryRecord& record : HistoryTable::Read(baza, view))
        draws.push_back({record.key, record.numbers, std::move(record.date), std::move(record.dateText)});
    return draws;
}

TableView NewestFirst(const TableView& view) {
    TableView reversed = view;
    // Only the order changes; the view's range is kept.
    reversed.order = "idx_dataDes";
    return reversed;
}

std::vector<int> DrawNumbers(const HistoryDraw& draw, int drawSize, BonusComponent component) {
    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(drawSize) + 1);
    // Clamping keeps a drawSize above the field count or below zero inside the row. Empty fields
    // (0) are skipped.
    const int fields = std::clamp(drawSize, 0, kNumberFieldCount);
    for (int i = 0; i < fields; ++i) {
        if (draw.numbers.a[i] > 0) numbers.push_back(draw.numbers.a[i]);
    }
    if (component == BonusComponent::BonusAsNumber && BonusOf(draw) > 0) numbers.push_back(BonusOf(draw));
    std::sort(numbers.begin(), numbers.end());
    // Sorting before unique merges a bonus equal to a main number into one entry, unlike LookedAt.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<HistoryDraw> DrawsWithBonus(const std::vector<HistoryDraw>& draws, int value) {
    std::vector<HistoryDraw> out;
    for (const HistoryDraw& d : draws) {
        if (BonusOf(d) == value) out.push_back(d);
    }
    return out;
}

std::vector<DrawPass> DrawPasses(const std::vector<HistoryDraw>& draws, BonusComponent component, int bonusValue,
                                 int bonusPoolSize) {
    if (component != BonusComponent::PerBonus) return {DrawPass{0, draws}};
    std::vector<DrawPass> passes;
    if (bonusValue > 0) {
        passes.push_back({bonusValue, DrawsWithBonus(draws, bonusValue)});
    } else {
        // Every value gets a pass, even an empty one. Draws whose bonus is 0 or above
        // bonusPoolSize fall into no pass.
        for (int v = 1; v <= bonusPoolSize; ++v) passes.push_back({v, DrawsWithBonus(draws, v)});
    }
    return passes;
}

std::vector<int> MainNumbers(const HistoryDraw& draw, int drawSize) {
    std::vector<int> numbers;
    const int fields = std::clamp(drawSize, 0, kNumberFieldCount);
    // Unlike DrawNumbers, the result is neither sorted nor freed of repeats.
    for (int i = 0; i < fields; ++i) {
        if (draw.numbers.a[static_cast<size_t>(i)] > 0) numbers.push_back(draw.numbers.a[static_cast<size_t>(i)]);
    }
    return numbers;
}

std::vector<int> LookedAt(const HistoryDraw& draw, int drawSize, BonusComponent component) {
    if (component == BonusComponent::BonusOnly) {
        // BonusOnly ignores drawSize; an empty bonus gives an empty list.
        return BonusOf(draw) > 0 ? std::vector<int>{BonusOf(draw)} : std::vector<int>{};
    }
    std::vector<int> numbers = MainNumbers(draw, drawSize);
    // The bonus is appended without a check against the main numbers, so a bonus equal to a main
    // number is counted twice.
    if (component == BonusComponent::BonusAsNumber && BonusOf(draw) > 0) numbers.push_back(BonusOf(draw));
    return numbers;
}
