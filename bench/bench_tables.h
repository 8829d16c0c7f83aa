#pragma once

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <unordered_set>

#include "data/baza.h"
#include "support/baza_test_seam.h"

// Fills `table` with `count` distinct ascending six-number rows of 1..49 from a fixed seed, in one
// transaction: the large bet lists the benchmarks open (the bet table holds each bet once).
inline void FillSixNumberRows(TBaza& baza, const std::string& table, int count) {
    std::mt19937 random(12345);
    std::unordered_set<uint64_t> seen;
    std::array<int, 49> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    SQLite::Statement st(BazaTestSeam::Db(baza),
                         "INSERT INTO " + table + " (A1, A2, A3, A4, A5, A6) VALUES (?, ?, ?, ?, ?, ?)");
    BazaTestSeam::Db(baza).exec("BEGIN");
    while (static_cast<int>(seen.size()) < count) {
        for (int i = 0; i < 6; ++i) std::swap(pool[i], pool[i + random() % (pool.size() - i)]);
        std::array<int, 6> bet{};
        std::copy_n(pool.begin(), 6, bet.begin());
        std::sort(bet.begin(), bet.end());
        uint64_t mask = 0;
        for (int n : bet) mask |= uint64_t{1} << n;
        if (!seen.insert(mask).second) continue;
        for (int f = 0; f < 6; ++f) st.bind(f + 1, bet[f]);
        st.exec();
        st.reset();
    }
    BazaTestSeam::Db(baza).exec("COMMIT");
}
