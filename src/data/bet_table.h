#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "data/number_row.h"

class TBaza;

// The bulk operations on the bets of LiczbaT that the commands reworking a whole set run
// (generation, systems, filters, merging, files). They run inside the caller's transaction
// (TBaza::RunInTransaction) and report an engine failure by throwing DbFailure.
class BetTable {
public:
    // Hands every bet to `visit` (key, A1..A<fields>; the other fields 0) as the table is walked
    // in its own order, inside one statement. An exception from `visit` stops the walk and is
    // thrown again.
    static void Walk(TBaza& baza, int fields, const std::function<void(int64_t key, const NumberRow& row)>& visit);

    // Deletes in one walk over the table every bet for whose key `doomed` answers true. The
    // keys come in the table's order.
    static void DeleteWhere(TBaza& baza, const std::function<bool(int64_t key)>& doomed);

    // Appends bets writing the number fields A1..A<fields> (the fields after them stay empty),
    // either a full batch of kBatchRows rows in one statement or one row.
    class RowInserter {
    public:
        static constexpr size_t kBatchRows = 50;

        RowInserter(TBaza& baza, int fields);
        ~RowInserter();
        RowInserter(const RowInserter&) = delete;
        RowInserter& operator=(const RowInserter&) = delete;

        // Stores `count` rows (kBatchRows or 1). True when stored; false when the table refused
        // them (a repeated bet, a broken constraint), which leaves the table as it was.
        bool Insert(const NumberRow* rows, size_t count);

    private:
        struct Statements;
        TBaza& m_baza;
        int m_fields;
        std::unique_ptr<Statements> m_statements;
    };

    // Sets one number field of bets chosen by key.
    class FieldSetter {
    public:
        FieldSetter(TBaza& baza, int field);
        ~FieldSetter();
        FieldSetter(const FieldSetter&) = delete;
        FieldSetter& operator=(const FieldSetter&) = delete;

        // False when the table refused the value (the row keeps its old one).
        bool Set(int64_t key, int value);

    private:
        struct Statement;
        TBaza& m_baza;
        std::unique_ptr<Statement> m_statement;
    };
};
