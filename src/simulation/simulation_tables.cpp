/*
 * Moves draws and simulation results between memory and the database. SimulationWriter is the sink
 * a run feeds. Begin starts the run in the store and opens a money writer, DrawDone stores each
 * draw's balance as it arrives, and Hit only collects listed bets in memory. After the run,
 * WriteHits sorts those bets and inserts them in batches, WriteHitTotals stores the totals, and
 * Finish closes the run. The free functions append generated, marked-history or hand-entered
 * draws, or clear them. Each does so in one transaction that also empties the hit tables, so old
 * results do not stay beside changed draws.
 */
#include "simulation/simulation_tables.h"

#include <algorithm>

#include "data/baza.h"
#include "data/history_table.h"

namespace {

constexpr size_t kRowsPerInsert = SimulationStore::HitWriter::kBatchRows;

}  // namespace

std::vector<DrawRow> ReadCompareDraws(TBaza& baza) {
    std::vector<DrawRow> draws;
    // The key is kept with each draw so DrawDone can address that draw's row later.
    for (const KeyedNumbers& row : baza.AllKeyedNumbers(TableId::WynPor)) draws.push_back({row.key, row.numbers});
    return draws;
}

SimulationWriter::SimulationWriter(const TEdition& edition, TBaza& baza, const std::vector<NumberRow>& bets,
                                   const std::vector<DrawRow>& draws, int marks, bool classBased, int64_t maxListed)
    : m_edition(edition),
      m_baza(baza),
      m_bets(bets),
      m_draws(draws),
      m_marks(marks),
      m_classBased(classBased),
      m_maxListed(maxListed) {}

void SimulationWriter::Begin() {
    SimulationStore::StartRun(m_baza);
    m_money = std::make_unique<SimulationStore::MoneyWriter>(m_baza);
}

bool SimulationWriter::Hit(int64_t draw, size_t betIndex, int index) {
    // Once m_maxListed entries are held, the next hit sets m_tooMany and returns false, which
    // makes Simulate stop with a Failure.
    if (static_cast<int64_t>(m_listed.size()) >= m_maxListed) {
        m_tooMany = true;
        return false;
    }
    // The sequence is the hit's 1-based arrival position; it stays with the row through the later
    // sort by bet.
    m_listed.push_back({static_cast<uint32_t>(draw), static_cast<uint32_t>(betIndex),
                        static_cast<uint32_t>(m_listed.size() + 1), static_cast<uint8_t>(index)});
    return true;
}

bool SimulationWriter::CopiedField(int field) const {
    // The bet's first m numbers, or the main numbers and the bonus number.
    return m_classBased ? (field < m_edition.DrawSize || field == kBonusFieldIndex) : field < m_marks;
}

bool SimulationWriter::Insert(SimulationStore::HitWriter& writer, const Listed* rows, size_t count) {
    // count must not exceed kRowsPerInsert, the size of this array.
    SimulationStore::HitRow hits[kRowsPerInsert];
    for (size_t r = 0; r < count; ++r) {
        const Listed& row = rows[r];
        const NumberRow& bet = m_bets[row.bet];
        SimulationStore::HitRow& hit = hits[r];
        hit.sequence = row.sequence;
        hit.draw = row.draw;
        for (int i = 0; i < kNumberFieldCount; ++i)
            hit.numbers.a[static_cast<size_t>(i)] = CopiedField(i) ? bet.a[static_cast<size_t>(i)] : int16_t{0};
        if (m_classBased) {
            // A rank that sorts the best class first; the class text beside it.
            hit.rank = kHitClassCount - row.index;
            // The class text is the edition's HitThresholds entry at position class - 1.
            hit.text = &m_edition.HitThresholds[static_cast<size_t>(row.index - 1)];
        } else {
            hit.rank = row.index;
            hit.text = nullptr;
        }
    }
    return writer.Insert(hits, count);
}

bool SimulationWriter::WriteHits() {
    // Rank the bets by their copied numbers; equal bets share a rank.
    std::vector<uint32_t> byNumbers(m_bets.size());
    for (uint32_t b = 0; b < byNumbers.size(); ++b) byNumbers[b] = b;
    auto key = [&](uint32_t b) {
        NumberRow row = m_bets[b];
        for (int i = 0; i < kNumberFieldCount; ++i)
            if (!CopiedField(i)) row.a[static_cast<size_t>(i)] = 0;
        return row.a;
    };
    // An empty field sorts before every number, as a null does.
    std::stable_sort(byNumbers.begin(), byNumbers.end(), [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
    std::vector<uint32_t> rank(m_bets.size());
    for (size_t i = 0; i < byNumbers.size(); ++i)
        rank[byNumbers[i]] =
            i > 0 && key(byNumbers[i]) == key(byNumbers[i - 1]) ? rank[byNumbers[i - 1]] : static_cast<uint32_t>(i);
    // Listed bets arrive by draw, so a stable sort by rank keeps the draws in order among equal bets.
    std::stable_sort(m_listed.begin(), m_listed.end(),
                     [&](const Listed& x, const Listed& y) { return rank[x.bet] < rank[y.bet]; });

    SimulationStore::HitWriter writer(m_baza);
    size_t r = 0;
    // Full batches go first; a tail shorter than a batch is inserted one row at a time.
    for (; r + kRowsPerInsert <= m_listed.size(); r += kRowsPerInsert)
        if (!Insert(writer, &m_listed[r], kRowsPerInsert)) return false;
    for (; r < m_listed.size(); ++r)
        if (!Insert(writer, &m_listed[r], 1)) return false;
    return true;
}

bool SimulationWriter::DrawDone(int64_t draw, std::optional<Money> balance, std::optional<Money> result) {
    // draw is 1-based and m_draws has the same order as the draws Simulate walked, so draw k is
    // entry k - 1.
    return m_money->Set(m_draws[static_cast<size_t>(draw - 1)].key, balance, result);
}

bool SimulationWriter::WriteHitTotals(const std::vector<int64_t>& hitCounts) {
    std::vector<SimulationStore::HitTotal> totals;
    if (m_classBased) {
        // Every class is written, zero counts included, numbered from 1 for class kHitClassCount
        // downwards.
        for (int c = kHitClassCount; c >= 1; --c)
            totals.push_back({kHitClassCount + 1 - c, hitCounts[static_cast<size_t>(c)], HitClassText(m_edition, c)});
    } else {
        // Only counts above zero are kept, from the most hits down; h beyond hitCounts' size
        // counts as 0.
        for (int h = m_edition.PoolSize; h >= 1; --h) {
            const int64_t count = static_cast<size_t>(h) < hitCounts.size() ? hitCounts[static_cast<size_t>(h)] : 0;
            if (count != 0) totals.push_back({h, count, std::nullopt});
        }
    }
    return SimulationStore::WriteHitTotals(m_baza, totals);
}

void SimulationWriter::Finish() {
    // The money writer is released before the store closes the run.
    m_money.reset();
    SimulationStore::FinishRun(m_baza);
}

int SimulationDrawLength(const TEdition& edition, const std::optional<NumberRow>& currentHistoryRecord) {
    if (!currentHistoryRecord) return edition.DrawSize;
    // The length is the position of the last non-zero field; a record filled in fields 1..6 with
    // zeros after them gives 6. An all-zero record falls back to DrawSize.
    for (int i = kNumberFieldCount; i >= 1; --i)
        if (currentHistoryRecord->a[static_cast<size_t>(i - 1)] != 0) return i;
    return edition.DrawSize;
}

void ResetHitTables(TBaza& baza) { SimulationStore::EmptyHitTables(baza); }

int64_t GenerateDraws(const TEdition& edition, int64_t count, int drawLength, TBaza& baza, RandomSource& random) {
    // Outside the bonus edition the length is clamped to 1..PoolSize, so the loop below can always
    // find enough distinct numbers.
    const int mainNumbers = edition.HasBonus() ? edition.DrawSize : std::clamp(drawLength, 1, edition.PoolSize);
    std::vector<NumberRow> draws;
    draws.reserve(static_cast<size_t>(std::max<int64_t>(count, 0)));
    for (int64_t k = 1; k <= count; ++k) {
        std::vector<bool> taken(static_cast<size_t>(edition.PoolSize) + 1, false);
        int chosen = 0;
        // A number already taken is drawn again until mainNumbers distinct numbers are chosen.
        while (chosen < mainNumbers) {
            const int n = 1 + random.Below(edition.PoolSize);
            if (!taken[static_cast<size_t>(n)]) {
                taken[static_cast<size_t>(n)] = true;
                ++chosen;
            }
        }
        NumberRow row;
        size_t field = 0;
        // Walking the pool in order stores each draw's numbers in ascending order.
        for (int n = 1; n <= edition.PoolSize && field < kNumberFieldCount; ++n)
            if (taken[static_cast<size_t>(n)]) row.a[field++] = static_cast<int16_t>(n);
        if (edition.HasBonus()) row.a[kBonusFieldIndex] = static_cast<int16_t>(1 + random.Below(edition.BonusPoolSize));
        draws.push_back(row);
    }
    // The draws are generated before the transaction opens; appending them and emptying the hit
    // tables commit or fail together.
    baza.RunInTransaction([&] {
        SimulationStore::AppendDraws(baza, draws);
        ResetHitTables(baza);
    });
    // The requested count is returned as is. A count of zero or less adds no rows but still
    // empties the hit tables.
    return count;
}

int64_t AppendMarkedHistoryDraws(TBaza& baza, const TableView& historyView) {
    TableView marked = historyView;
    marked.markedOnly = true;
    int64_t added = 0;
    baza.RunInTransaction([&] {
        std::vector<NumberRow> draws;
        // Only the history rows marked in the view are read, in the view's order, inside the same
        // transaction as the append.
        for (const HistoryRecord& record : HistoryTable::Read(baza, marked)) draws.push_back(record.numbers);
        SimulationStore::AppendDraws(baza, draws);
        ResetHitTables(baza);
        added = static_cast<int64_t>(draws.size());
    });
    return added;
}

void AppendDraw(TBaza& baza, const NumberRow& draw) {
    baza.RunInTransaction([&] {
        SimulationStore::AppendDraws(baza, {draw});
        ResetHitTables(baza);
    });
}

void ClearSimulation(TBaza& baza) {
    baza.RunInTransaction([&] {
        baza.Empty(TableId::WynPor);
        ResetHitTables(baza);
    });
}
