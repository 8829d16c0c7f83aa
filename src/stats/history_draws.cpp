#include "stats/history_draws.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

std::vector<HistoryDraw> ReadHistoryDraws(TBaza& baza, const TableView& view) {
    const TableDef& def = TableDefinition(view.table);
    std::string sql = "SELECT rid, " + NumberFieldList() + ", Data, DataStr FROM " + def.name;
    if (!view.where.empty()) sql += " WHERE " + view.where;
    sql += " ORDER BY " + OrderClause(def, view.order);
    SQLite::Statement st(baza.Db(), sql);
    for (size_t i = 0; i < view.whereArgs.size(); ++i) st.bind(static_cast<int>(i + 1), view.whereArgs[i]);
    std::vector<HistoryDraw> draws;
    while (st.executeStep()) {
        HistoryDraw draw;
        draw.key = st.getColumn(0).getInt64();
        for (int i = 0; i < kNumberFieldCount; ++i) {
            const auto col = st.getColumn(1 + i);
            draw.numbers.a[i] = col.isNull() ? 0 : static_cast<int16_t>(col.getInt());
        }
        draw.date = st.getColumn(1 + kNumberFieldCount).getString();
        draw.dateText = st.getColumn(2 + kNumberFieldCount).getString();
        draws.push_back(std::move(draw));
    }
    return draws;
}

TableView NewestFirst(const TableView& view) {
    TableView reversed = view;
    reversed.order = "idx_dataDes";
    return reversed;
}

std::vector<int> DrawNumbers(const HistoryDraw& draw, int drawSize, BonusComponent component) {
    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(drawSize) + 1);
    const int fields = std::clamp(drawSize, 0, kNumberFieldCount);
    for (int i = 0; i < fields; ++i) {
        if (draw.numbers.a[i] > 0) numbers.push_back(draw.numbers.a[i]);
    }
    if (component == BonusComponent::BonusAsNumber && BonusOf(draw) > 0) numbers.push_back(BonusOf(draw));
    std::sort(numbers.begin(), numbers.end());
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
        for (int v = 1; v <= bonusPoolSize; ++v) passes.push_back({v, DrawsWithBonus(draws, v)});
    }
    return passes;
}

std::vector<int> MainNumbers(const HistoryDraw& draw, int drawSize) {
    std::vector<int> numbers;
    const int fields = std::clamp(drawSize, 0, kNumberFieldCount);
    for (int i = 0; i < fields; ++i) {
        if (draw.numbers.a[static_cast<size_t>(i)] > 0) numbers.push_back(draw.numbers.a[static_cast<size_t>(i)]);
    }
    return numbers;
}

std::vector<int> LookedAt(const HistoryDraw& draw, int drawSize, BonusComponent component) {
    if (component == BonusComponent::BonusOnly) {
        return BonusOf(draw) > 0 ? std::vector<int>{BonusOf(draw)} : std::vector<int>{};
    }
    std::vector<int> numbers = MainNumbers(draw, drawSize);
    if (component == BonusComponent::BonusAsNumber && BonusOf(draw) > 0) numbers.push_back(BonusOf(draw));
    return numbers;
}
