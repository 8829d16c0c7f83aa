/*
 * Writes a statistic's rows into WynikT inside one transaction. The constructor begins the
 * transaction, empties the table and prepares one insert. Insert binds and runs that statement
 * once per row, and Commit ends the transaction. Fail, or a destructor reached while the writer is
 * still open, rolls back and empties the table again. A failed Insert keeps its error, and
 * FailureAt turns it into a report for the draw being processed.
 */
#include "stats/results_writer.h"

#include <SQLiteCpp/Exception.h>

#include "data/db_error.h"

ResultsWriter::ResultsWriter(TBaza& baza) : m_baza(baza) {
    std::string fields = "Kolejny, " + NumberFieldList() + ", Powtorzenie, Data, Opis, DataStr";
    std::string values = "?";
    // One placeholder for Kolejny, one per number field, then four more, so kNumberFieldCount + 5
    // in all; for example, 6 number fields give 11.
    for (int i = 1; i < kNumberFieldCount + 5; ++i) values += ", ?";
    m_baza.Db().exec("BEGIN");
    m_open = true;
    m_baza.Empty(TableId::Wynik);
    m_insert =
        std::make_unique<SQLite::Statement>(m_baza.Db(), "INSERT INTO WynikT (" + fields + ") VALUES (" + values + ")");
}

ResultsWriter::~ResultsWriter() {
    if (!m_open) return;
    try {
        Fail();
    } catch (const SQLite::Exception&) {
    }
}

bool ResultsWriter::Insert(const ResultRow& row) {
    SQLite::Statement& st = *m_insert;
    try {
        st.reset();
        // clearBindings makes every parameter NULL, so a field the row lacks is written as NULL:
        // no kolejny, a zero number or an empty text.
        st.clearBindings();
        if (row.kolejny) st.bind(1, *row.kolejny);
        for (int i = 0; i < kNumberFieldCount; ++i) {
            if (row.numbers.a[i] != 0) st.bind(2 + i, row.numbers.a[i]);
        }
        const int next = 2 + kNumberFieldCount;
        if (row.powtorzenie) st.bind(next, *row.powtorzenie);
        if (!row.date.empty()) st.bind(next + 1, row.date);
        if (!row.opis.empty()) st.bind(next + 2, row.opis);
        if (!row.dateText.empty()) st.bind(next + 3, row.dateText);
        st.exec();
    } catch (const SQLite::Exception& e) {
        m_lastFailure = DbErrorFrom(e, m_baza.Path());
        return false;
    }
    ++m_written;
    return true;
}

void ResultsWriter::Commit() {
    m_insert.reset();
    m_open = false;
    m_baza.Db().exec("COMMIT");
}

LottoError ResultsWriter::FailureAt(int64_t draw) const {
    LottoError failure = m_lastFailure.During(ErrorTask::WriteStatistics);
    failure.line = draw + 1;
    return failure;
}

void ResultsWriter::Fail() {
    m_insert.reset();
    m_open = false;
    m_written = 0;
    try {
        m_baza.Db().exec("ROLLBACK");
    } catch (const SQLite::Exception&) {
        // Some failures end the transaction themselves; the table is emptied either way.
    }
    m_baza.Empty(TableId::Wynik);
}
