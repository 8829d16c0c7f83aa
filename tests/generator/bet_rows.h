#pragma once

#include <SQLiteCpp/Transaction.h>

#include <vector>

#include "data/baza.h"
#include "generator/bet_store.h"
#include "support/baza_test_seam.h"

// Bets of the tests as plain number lists: main numbers ascending, and the bonus number ("A6")
// passed separately where the bonus edition needs it.
using Numbers = std::vector<int>;

inline NumberRow RowOf(const Numbers& numbers, int bonus = 0) {
    NumberRow row;
    for (size_t i = 0; i < numbers.size(); ++i) row.a[i] = static_cast<int16_t>(numbers[i]);
    if (bonus != 0) row.a[kBonusFieldIndex] = static_cast<int16_t>(bonus);
    return row;
}

inline void StoreBets(TBaza& baza, const std::vector<Numbers>& bets, int bonus = 0) {
    SQLite::Transaction transaction(BazaTestSeam::Db(baza));
    BetRowWriter writer(baza);
    for (const Numbers& bet : bets) writer.Insert(RowOf(bet, bonus));
    writer.Flush();
    transaction.commit();
}

// The main numbers (the first `fields` fields, empty ones left out) of every bet in table order.
inline std::vector<Numbers> BetsIn(TBaza& baza, int fields = 12) {
    std::vector<Numbers> out;
    for (const NumberRow& row : baza.AllNumbers(TableId::Liczba)) {
        Numbers& bet = out.emplace_back();
        for (int i = 0; i < fields; ++i) {
            if (row.a[static_cast<size_t>(i)] != 0) bet.push_back(row.a[static_cast<size_t>(i)]);
        }
    }
    return out;
}
