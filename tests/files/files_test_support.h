#pragma once

#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "data/baza.h"
#include "data/number_row.h"
#include "support/baza_test_seam.h"

// A temporary folder for files written and read by a test, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotto_files_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A bet: numbers into A1.. in the order given; `bonus` into A6.
inline NumberRow Bet(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow row;
    int i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    if (bonus != 0) row.a[5] = static_cast<int16_t>(bonus);
    return row;
}

// Stores bets in LiczbaT in one transaction (one commit per bet would make the tests slow).
inline void InsertBets(TBaza& baza, const std::vector<NumberRow>& bets) {
    SQLite::Transaction transaction(BazaTestSeam::Db(baza));
    for (const auto& bet : bets) baza.InsertNumbers(TableId::Liczba, bet);
    transaction.commit();
}
