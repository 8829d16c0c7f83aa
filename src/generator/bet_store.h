#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/bet_table.h"
#include "data/number_row.h"

class TBaza;

// Reading and writing whole bet sets of LiczbaT for the commands that rework
// the set (systems, filters, merging). Every bet these commands store goes
// through BetRowWriter, so the way a bet row is keyed lives in one place.

struct StoredBet {
    int64_t key = 0;  // the row's key ("rid")
    NumberRow row;
};

// Every bet of LiczbaT in table order with its key. Only the first `fields`
// number fields are read (A1..A<fields>); the others stay 0.
std::vector<StoredBet> ReadStoredBets(TBaza& baza, int fields = kNumberFieldCount);

// Hands every bet of LiczbaT to `visit` as it walks the table (in table order), without keeping
// them. Only the first `fields` number fields are read. An exception from `visit` stops the walk
// and is thrown again.
void ForEachStoredBet(TBaza& baza, int fields, const std::function<void(const StoredBet&)>& visit);

// Appends bets to LiczbaT, several rows per statement, writing the number fields A1..A<fields>
// (the fields after them stay empty). A bet the table refuses (a repeat, a broken constraint)
// is dropped without a message; any other failure (a full disk, a read-only file) throws
// DbFailure, and the caller's transaction is rolled back. Bets are expected in ascending
// order in A1.. (the bonus number, if any, in "A6"). The caller owns the transaction and calls
// Flush before committing it.
class BetRowWriter {
public:
    explicit BetRowWriter(TBaza& baza, int fields = kNumberFieldCount);
    ~BetRowWriter();
    BetRowWriter(const BetRowWriter&) = delete;
    BetRowWriter& operator=(const BetRowWriter&) = delete;

    void Insert(const NumberRow& row);
    // Stores the rows still held back.
    void Flush();
    // Rows stored so far (after Flush: every row given that the table took).
    int64_t Stored() const { return m_stored; }

private:
    using Statements = BetTable::RowInserter;
    // True when the rows were stored, false when the table refused them.
    bool Execute(size_t firstRow, size_t rows);

    int m_fields;
    std::unique_ptr<Statements> m_statements;
    std::vector<NumberRow> m_pending;
    int64_t m_stored = 0;
};

// Deletes the bets with the given keys from LiczbaT (inside the caller's transaction); `setSize`
// is the number of bets in the table before.
void DeleteStoredBets(TBaza& baza, const std::vector<int64_t>& keys, int64_t setSize);
