#pragma once

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/lotto_error.h"
#include "data/baza.h"
#include "data/number_row.h"

// One row of WynikT; empty optionals and empty texts are written as empty (null) fields.
struct ResultRow {
    std::optional<int64_t> kolejny;
    NumberRow numbers;
    std::optional<int64_t> powtorzenie;
    std::string date;      // "Data" (ISO), empty for none
    std::string opis;      // "Opis"
    std::string dateText;  // "DataStr"
};

// Replaces the rows of WynikT in one transaction: the constructor empties the table, Insert adds
// rows, Commit keeps them. Fail() undoes the rows and leaves WynikT empty (committed); so does
// the destructor of a writer neither committed nor failed (an exception on the way).
class ResultsWriter {
public:
    explicit ResultsWriter(TBaza& baza);
    ~ResultsWriter();
    ResultsWriter(const ResultsWriter&) = delete;
    ResultsWriter& operator=(const ResultsWriter&) = delete;

    // False when the row could not be written; the transaction stays usable for Fail().
    bool Insert(const ResultRow& row);
    int64_t Written() const { return m_written; }
    void Commit();
    void Fail();
    // The failure of the last Insert that failed, told as met at the draw at 0-based position `draw`.
    LottoError FailureAt(int64_t draw) const;

private:
    TBaza& m_baza;
    std::unique_ptr<SQLite::Statement> m_insert;
    bool m_open = false;
    int64_t m_written = 0;
    LottoError m_lastFailure;
};

// Why a statistic was not computed: refusals of its inputs, not failures.
enum class StatisticsError {
    None,
    NoHistory,      // "Brak wyników historycznych."
    TooFewNumbers,  // "Za mało liczb w wynikach historycznych."
    Unavailable,    // "Dla wybranych składowych statystyki ta funkcja jest niedostępna."
    NotComputed,    // the chosen components compute nothing for this statistic; no message
};

struct StatisticsResult {
    StatisticsError error = StatisticsError::None;
    // A row of WynikT could not be written: WynikT is left empty. ErrorTask::WriteStatistics, the
    // line being the 1-based position of the draw being processed.
    std::optional<LottoError> failure;
    bool aborted = false;  // stopped by the user; the rows found so far are kept
    int64_t draws = 0;     // draws the statistic walked over (progress total)
    int64_t rows = 0;      // rows written to WynikT
};
