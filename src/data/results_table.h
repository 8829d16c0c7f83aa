#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/lotto_error.h"
#include "data/number_row.h"

class TBaza;

// One row of WynikT; empty optionals and empty texts are written as empty (null) fields.
struct ResultRow {
    std::optional<int64_t> kolejny;
    NumberRow numbers;
    std::optional<int64_t> powtorzenie;
    std::string date;      // "Data" (ISO), empty for none
    std::string opis;      // "Opis"
    std::string dateText;  // "DataStr"
};

// The results of a statistic (WynikT).
class ResultsTable {
public:
    // Adds rows to WynikT inside the transaction of ResultsTable::Replace.
    class Inserter {
    public:
        explicit Inserter(TBaza& baza);
        ~Inserter();
        Inserter(const Inserter&) = delete;
        Inserter& operator=(const Inserter&) = delete;

        // False when the row could not be written.
        bool Insert(const ResultRow& row);
        int64_t Written() const { return m_written; }
        // The engine's failure of the last Insert that failed.
        const LottoError& LastFailure() const { return m_lastFailure; }

    private:
        struct Statement;
        std::unique_ptr<Statement> m_statement;
        int64_t m_written = 0;
        std::string m_path;
        LottoError m_lastFailure;
    };

    // Replaces the rows of WynikT with those `fill` inserts, in one transaction. When `fill`
    // answers false (a row could not be written) or throws, nothing it wrote stays and WynikT is
    // left empty (committed); the exception goes on. True when the rows were committed.
    static bool Replace(TBaza& baza, const std::function<bool(Inserter& rows)>& fill);
};
