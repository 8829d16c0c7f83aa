#include "data/results_table.h"

#include "baza_sql.h"  // internal to the data layer
#include "data/db_error.h"

struct ResultsTable::Inserter::Statement {
    SQLite::Statement insert;
};

ResultsTable::Inserter::Inserter(TBaza& baza) : m_path(baza.Path()) {
    std::string fields = "Kolejny, " + NumberFieldList() + ", Powtorzenie, Data, Opis, DataStr";
    std::string values = "?";
    for (int i = 1; i < kNumberFieldCount + 5; ++i) values += ", ?";
    m_statement = ReportingFailure(baza, [&] {
        return std::make_unique<Statement>(
            Statement{SQLite::Statement(baza.Db(), "INSERT INTO " + TableDefinition(TableId::Wynik).name + " (" +
                                                       fields + ") VALUES (" + values + ")")});
    });
}

ResultsTable::Inserter::~Inserter() = default;

bool ResultsTable::Inserter::Insert(const ResultRow& row) {
    SQLite::Statement& st = m_statement->insert;
    try {
        st.reset();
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
        // The statistic reports the draw whose row failed; the transaction is rolled back.
        m_lastFailure = DbErrorFrom(e, m_path);
        return false;
    }
    ++m_written;
    return true;
}

bool ResultsTable::Replace(TBaza& baza, const std::function<bool(Inserter& rows)>& fill) {
    // Thrown by the body to roll the transaction back when `fill` gives up.
    struct GaveUp {};
    try {
        baza.RunInTransaction([&] {
            baza.Empty(TableId::Wynik);
            Inserter rows(baza);
            if (!fill(rows)) throw GaveUp{};
        });
        return true;
    } catch (const GaveUp&) {
        baza.Empty(TableId::Wynik);
        return false;
    } catch (...) {
        // What was written is rolled back already; no old results stay beside a failed run.
        try {
            baza.Empty(TableId::Wynik);
        } catch (const DbFailure&) {
            // The failure that ended the run is the one reported; this one would only repeat it.
        }
        throw;
    }
}
