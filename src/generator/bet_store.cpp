#include "generator/bet_store.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "data/baza.h"
#include "data/bet_table.h"

namespace {

constexpr size_t kRowsPerInsert = BetTable::RowInserter::kBatchRows;
// Deleting at least 1/kRebuildKeysBelow of the set rebuilds the key index instead of updating it.
constexpr size_t kRebuildKeysBelow = 4;

}  // namespace

void ForEachStoredBet(TBaza& baza, int fields, const std::function<void(const StoredBet&)>& visit) {
    StoredBet bet;
    BetTable::Walk(baza, fields, [&](int64_t key, const NumberRow& row) {
        bet.key = key;
        bet.row = row;
        visit(bet);
    });
}

std::vector<StoredBet> ReadStoredBets(TBaza& baza, int fields) {
    std::vector<StoredBet> bets;
    bets.reserve(static_cast<size_t>(baza.RowCount(TableId::Liczba)));
    ForEachStoredBet(baza, fields, [&](const StoredBet& bet) { bets.push_back(bet); });
    // The engine walks the table in its own order; should it ever take another path, sort.
    const auto byKey = [](const StoredBet& a, const StoredBet& b) { return a.key < b.key; };
    if (!std::is_sorted(bets.begin(), bets.end(), byKey)) std::sort(bets.begin(), bets.end(), byKey);
    return bets;
}

BetRowWriter::BetRowWriter(TBaza& baza, int fields)
    : m_fields(std::clamp(fields, 1, kNumberFieldCount)), m_statements(std::make_unique<Statements>(baza, m_fields)) {
    m_pending.reserve(kRowsPerInsert);
}

BetRowWriter::~BetRowWriter() = default;

void BetRowWriter::Insert(const NumberRow& row) {
    m_pending.push_back(row);
    if (m_pending.size() == kRowsPerInsert) Flush();
}

void BetRowWriter::Flush() {
    if (m_pending.size() == kRowsPerInsert && Execute(0, kRowsPerInsert)) {
        m_stored += static_cast<int64_t>(kRowsPerInsert);
    } else {
        // One by one, so that only the rows the table refuses are lost.
        for (size_t r = 0; r < m_pending.size(); ++r) m_stored += Execute(r, 1) ? 1 : 0;
    }
    m_pending.clear();
}

bool BetRowWriter::Execute(size_t firstRow, size_t rows) { return m_statements->Insert(&m_pending[firstRow], rows); }

void DeleteStoredBets(TBaza& baza, const std::vector<int64_t>& keys, int64_t setSize) {
    if (keys.empty()) return;
    std::vector<int64_t> sorted;
    const std::vector<int64_t>* ascending = &keys;
    if (!std::is_sorted(keys.begin(), keys.end())) {
        sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        ascending = &sorted;
    }
    // Removing a row also removes its entry from the bet key index, one random seek each. When a
    // large part of the set goes, building the index again over the rows that stay is cheaper.
    // Deleting rows cannot make two keys equal, so the rebuild cannot fail on a repeat.
    std::optional<TBaza::UniqueKeysSuspended> suspended;
    if (keys.size() * kRebuildKeysBelow >= static_cast<size_t>(setSize)) suspended.emplace(baza, TableId::Liczba);
    // One walk over the table deletes them all: cheaper than looking up each key on its own.
    // The rows come in the table's order, which is the keys' order, so a cursor follows them;
    // a row out of that order is looked up.
    size_t next = 0;
    BetTable::DeleteWhere(baza, [&](int64_t key) {
        if (next > 0 && (*ascending)[next - 1] >= key)
            next =
                static_cast<size_t>(std::lower_bound(ascending->begin(), ascending->end(), key) - ascending->begin());
        while (next < ascending->size() && (*ascending)[next] < key) ++next;
        return next < ascending->size() && (*ascending)[next] == key;
    });
    if (suspended) suspended->Rebuild();
}
