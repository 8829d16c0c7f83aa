#pragma once

#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "baza_test_seam.h"
#include "data/baza.h"
#include "data/draw_date.h"

// Draws for statistics tests and benchmarks, written straight into HistoriaT.
struct TestDraw {
    std::string date;          // "dd.mm.yyyy"
    std::vector<int> numbers;  // ascending, into A1..
    int bonus = 0;             // into A6 when not 0
};

inline void InsertDraws(TBaza& baza, const std::vector<TestDraw>& draws) {
    SQLite::Statement st(BazaTestSeam::Db(baza), "INSERT INTO HistoriaT (Data, DataStr, Zaz, " + NumberFieldList() +
                                                     ") VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    BazaTestSeam::Db(baza).exec("BEGIN");
    for (const TestDraw& d : draws) {
        const auto date = ParseDrawDate(d.date);
        if (!date) throw std::runtime_error("bad date " + d.date);
        st.bind(1, ToIsoDate(*date));
        st.bind(2, FormatDrawDate(*date));
        for (int i = 0; i < 12; ++i) st.bind(3 + i);
        for (size_t i = 0; i < d.numbers.size(); ++i) st.bind(3 + static_cast<int>(i), d.numbers[i]);
        if (d.bonus != 0) st.bind(3 + 5, d.bonus);
        st.exec();
        st.reset();
    }
    BazaTestSeam::Db(baza).exec("COMMIT");
}

// The first `limit` draws (all for 0) of a history file "<seq>. dd.mm.yyyy n1,n2,...".
inline std::vector<TestDraw> ReadHistoryFixture(const std::string& path, size_t limit = 0) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<TestDraw> draws;
    std::string line;
    while (std::getline(in, line) && (limit == 0 || draws.size() < limit)) {
        std::istringstream fields(line);
        std::string seq, date, numbers;
        if (!(fields >> seq >> date >> numbers)) continue;
        TestDraw d;
        d.date = date;
        std::istringstream list(numbers);
        std::string n;
        while (std::getline(list, n, ',')) d.numbers.push_back(std::stoi(n));
        draws.push_back(d);
    }
    return draws;
}

// `count` draws of `drawSize` numbers of 1..`pool` (and a bonus of 1..`bonusPool` when not 0),
// one a day from 01.01.2001, from a fixed seed.
inline std::vector<TestDraw> RandomDraws(int count, int pool, int drawSize, int bonusPool, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<TestDraw> draws;
    std::chrono::sys_days day = std::chrono::sys_days{std::chrono::year{2001} / 1 / 1};
    for (int i = 0; i < count; ++i, day += std::chrono::days{1}) {
        std::vector<int> all(static_cast<size_t>(pool));
        for (int n = 0; n < pool; ++n) all[static_cast<size_t>(n)] = n + 1;
        std::shuffle(all.begin(), all.end(), random);
        TestDraw d;
        d.date = FormatDrawDate(DrawDate{day});
        d.numbers.assign(all.begin(), all.begin() + drawSize);
        std::sort(d.numbers.begin(), d.numbers.end());
        if (bonusPool > 0) d.bonus = 1 + static_cast<int>(random() % static_cast<unsigned>(bonusPool));
        draws.push_back(d);
    }
    return draws;
}

// The history in date order, as the history tab shows it without a date range.
inline TableView HistoryByDate() { return TableView{TableId::Historia, "idx_data"}; }
