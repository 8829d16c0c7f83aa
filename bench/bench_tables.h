#pragma once

#include "data/baza.h"

#include <SQLiteCpp/Statement.h>

#include <random>
#include <string>

// Fills `table` with `count` ascending six-number rows from a fixed seed, in one
// transaction: the large bet lists the grid benchmarks open.
inline void FillSixNumberRows(TBaza& baza, const std::string& table, int count) {
    std::mt19937 random(12345);
    SQLite::Statement st(baza.Db(), "INSERT INTO " + table + " (A1, A2, A3, A4, A5, A6) VALUES (?, ?, ?, ?, ?, ?)");
    baza.Db().exec("BEGIN");
    for (int i = 0; i < count; ++i) {
        int n = 0;
        for (int f = 1; f <= 6; ++f) {
            n += 1 + static_cast<int>(random() % 7);
            st.bind(f, n);
        }
        st.exec();
        st.reset();
    }
    baza.Db().exec("COMMIT");
}
