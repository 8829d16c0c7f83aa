/*
 * Tests BazaTableModel against a real SQLite file opened by TBaza in a fresh temporary directory
 * for each test function. Rows are put in either through TBaza or straight through the seam's
 * connection, which lets tests change, delete or drop data behind the model's back. Each test then
 * builds a model from a TableView (table, order, date limit) and the columns GridColumnsFor gives
 * for an edition, and reads it through Text, data, KeyAt and RowOfKey. The checks cover ordering,
 * blank and hidden columns, detach and reload, date limits, money formatting and its error mark,
 * the chunked row cache, failure signals and the grid setup kept across reloads.
 */
#include <SQLiteCpp/Statement.h>

#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/baza_test_seam.h"
#include "gui/table_model.h"

namespace {

// Copies the numbers in order into the leading slots of `a`; the other slots keep NumberRow's
// defaults.
NumberRow Row(std::initializer_list<int> numbers) {
    NumberRow row;
    size_t i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    return row;
}

// Only the table and the order name are set; the remaining two members, among them the date limit,
// are value-initialised.
TableView View(TableId table, const std::string& order) { return {table, order, {}, {}}; }

// Reads one field of every row through Text, so tests compare whole columns as text.
QStringList Column(const BazaTableModel& model, const std::string& field) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) out << model.Text(r, field);
    return out;
}

}  // namespace

class TestTableModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lpFollowsTheOrder();
    void sixNumbersLeaveTheRestBlank();
    void bonusEditionColumns();
    void gridsShowTheirOwnColumns();
    void detachShowsNoRowsAndReloadSeesInserts();
    void historyLimitedByACondition();
    void currencyAndCache();
    void hiddenColumnsStayHiddenAfterReload();
    void amountsOutOfRangeShowTheErrorMark();
    void failedReadsAreReportedNotThrown();

private:
    void InsertWynik(int kolejny, std::initializer_list<int> numbers, int powtorzenie);
    void InsertHistory(const std::string& date, const std::string& dateText, std::initializer_list<int> numbers);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TBaza> m_baza;
};

// Runs before each test function, so every test gets a new empty database; the Polish locale gives
// decimal commas such as "-20,00".
void TestTableModel::init() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    SetEdition(kKabrimet);
    m_dir = std::make_unique<QTemporaryDir>();
    BazaError error;
    m_baza = TBaza::Open(m_dir->path().toStdString(), "t.sqlite", error);
    QVERIFY(m_baza);
}

void TestTableModel::cleanup() {
    // The database is closed before the directory goes, since the directory's destruction removes
    // the file under it.
    m_baza.reset();
    m_dir.reset();
}

void TestTableModel::InsertWynik(int kolejny, std::initializer_list<int> numbers, int powtorzenie) {
    // Placeholders bind by position: 1 is Kolejny, 2 and 3 take the two numbers, 4 is Powtorzenie,
    // so exactly two numbers are expected.
    SQLite::Statement st(BazaTestSeam::Db(*m_baza),
                         "INSERT INTO WynikT (Kolejny, A1, A2, Powtorzenie) VALUES (?, ?, ?, ?)");
    st.bind(1, kolejny);
    int i = 2;
    for (int n : numbers) st.bind(i++, n);
    st.bind(4, powtorzenie);
    st.exec();
}

void TestTableModel::InsertHistory(const std::string& date, const std::string& dateText,
                                   std::initializer_list<int> numbers) {
    // Stores the sortable date and its display text separately, followed by six numbers bound from
    // position 3.
    SQLite::Statement st(BazaTestSeam::Db(*m_baza),
                         "INSERT INTO HistoriaT (Data, DataStr, A1, A2, A3, A4, A5, A6) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, date);
    st.bind(2, dateText);
    int i = 3;
    for (int n : numbers) st.bind(i++, n);
    st.exec();
}

void TestTableModel::lpFollowsTheOrder() {
    InsertWynik(1, {5, 9}, 2);
    InsertWynik(2, {1, 3}, 7);
    InsertWynik(3, {2, 8}, 4);
    // The idx_liczby order sorts by the numbers, so A1 reads 1, 2, 5 and Kolejny follows as 2, 3,
    // 1.
    BazaTableModel model(*m_baza, View(TableId::Wynik, "idx_liczby"), GridColumnsFor(TableId::Wynik, kKabrimet));
    // The statistics grid shows "Kolejny" titled "Lp"; the bet grid computes "Lp" from the position.
    QCOMPARE(Column(model, "A1"), QStringList({"1", "2", "5"}));
    QCOMPARE(Column(model, "Kolejny"), QStringList({"2", "3", "1"}));
    // Switching to idx_powtorzenie reorders by Powtorzenie, highest first: 7, 4, 2.
    model.SetView(View(TableId::Wynik, "idx_powtorzenie"));
    QCOMPARE(Column(model, "Powtorzenie"), QStringList({"7", "4", "2"}));
    // KeyAt and RowOfKey round-trip; an unknown key and a row past the end both give -1.
    QCOMPARE(model.RowOfKey(model.KeyAt(2)), 2);
    QCOMPARE(model.RowOfKey(12345), -1);
    QCOMPARE(model.KeyAt(3), int64_t{-1});

    // Three bets whose A1 is 10, 9 and 8.
    for (int i = 0; i < 3; ++i) m_baza->InsertNumbers(TableId::Liczba, Row({10 - i, 20, 30}));
    BazaTestSeam::Db(*m_baza).exec("UPDATE LiczbaT SET rid = 100 WHERE A1 = 10");  // the first bet moves to the end
    BazaTableModel bets(*m_baza, View(TableId::Liczba, ""), GridColumnsFor(TableId::Liczba, kKabrimet));
    // Lp counts positions, so it stays 1 to 3 even though the bet with A1 10 moved from first to
    // last.
    QCOMPARE(Column(bets, "Lp"), QStringList({"1", "2", "3"}));
    QCOMPARE(Column(bets, "A1"), QStringList({"9", "8", "10"}));
}

void TestTableModel::sixNumbersLeaveTheRestBlank() {
    m_baza->InsertNumbers(TableId::Liczba, Row({3, 7, 12, 25, 33, 41}));
    BazaTableModel model(*m_baza, View(TableId::Liczba, ""), GridColumnsFor(TableId::Liczba, kKabrimet));
    QCOMPARE(model.Text(0, "A6"), QString("41"));
    // A six-number bet leaves A7 to A12 blank through Text as well as through data().
    for (int i = 7; i <= 12; ++i) QVERIFY(model.Text(0, NumberFieldName(i)).isEmpty());
    const int a7 = model.ColumnOf("A7");
    QVERIFY(model.data(model.index(0, a7)).toString().isEmpty());
}

void TestTableModel::bonusEditionColumns() {
    struct Case {
        TableId table;
        const TEdition* edition;
    };
    // Three bonus-edition tables and one plain-edition table, checked with the same rules.
    for (const Case& c : {Case{TableId::Liczba, &kPelisort}, Case{TableId::Historia, &kPelisort},
                          Case{TableId::WynTraf, &kPelisort}, Case{TableId::Liczba, &kKabrimet}}) {
        const bool bonus = c.edition->HasBonus();
        const auto columns = GridColumnsFor(c.table, *c.edition);
        for (const auto& column : columns) {
            // A6 is titled "N" only where the edition has bonus numbers; A8 and A12 are hidden and
            // A1 is visible, centred and 3 wide in every case.
            if (column.field == "A6") QCOMPARE(column.title, bonus ? QString("N") : QString());
            if (column.field == "A8" || column.field == "A12") QCOMPARE(column.visible, false);
            if (column.field == "A1") QVERIFY(column.visible && column.centred && column.width == 3);
        }
    }
    // Returns a field's title when visible, "(hidden)" when present but hidden, or "(absent)" when
    // the table has no such field.
    auto visible = [](TableId table, const TEdition& edition, const std::string& field) {
        for (const auto& column : GridColumnsFor(table, edition)) {
            if (column.field == field) return column.visible ? column.title : QString("(hidden)");
        }
        return QString("(absent)");
    };
    QCOMPARE(visible(TableId::Traf, kPelisort, "Opis"), QString("Trafienie"));
    QCOMPARE(visible(TableId::Traf, kPelisort, "Id_traf"), QString("(hidden)"));
    QCOMPARE(visible(TableId::Traf, kKabrimet, "Id_traf"), QString("Tranienia"));
    QCOMPARE(visible(TableId::Traf, kKabrimet, "Opis"), QString("(hidden)"));
    QCOMPARE(visible(TableId::WynTraf, kPelisort, "Powtorzenie"), QString("(hidden)"));
    QCOMPARE(visible(TableId::WynTraf, kPelisort, "Opis"), QString("Trafienie"));
    QCOMPARE(visible(TableId::WynTraf, kKabrimet, "Powtorzenie"), QString("Trafiono"));
}

void TestTableModel::gridsShowTheirOwnColumns() {
    auto titles = [](TableId table) {
        QStringList out;
        for (const auto& column : GridColumnsFor(table, kKabrimet)) {
            // Only visible columns with a title are listed, so untitled number columns drop out
            // and each grid shows its own extra fields.
            if (column.visible && !column.title.isEmpty())
                out << QString::fromStdString(column.field) + "=" + column.title;
        }
        return out;
    };
    QCOMPARE(titles(TableId::Liczba), QStringList({"Lp=Lp"}));
    QCOMPARE(titles(TableId::Historia), QStringList({"Lp=Lp", "DataStr=Data"}));
    QCOMPARE(titles(TableId::Wynik), QStringList({"Kolejny=Lp", "Powtorzenie=Ilość", "DataStr=Data"}));
    QCOMPARE(titles(TableId::WynPor), QStringList({"Kolejny=Nr", "Saldo=Saldo", "Wygrana=Wygrana"}));
    QCOMPARE(titles(TableId::Traf), QStringList({"Id_traf=Tranienia", "Ile=Ilość"}));
    QCOMPARE(titles(TableId::WynTraf), QStringList({"Wynik=Nr Wyniku", "Powtorzenie=Trafiono"}));

    QStringList compareOrder;
    for (const auto& column : GridColumnsFor(TableId::WynPor, kKabrimet)) {
        if (column.field[0] == 'A') compareOrder << QString::fromStdString(column.field);
    }
    // The compare grid puts its number fields in the order A6, A8, A7 at positions 5 to 7 of the A
    // columns.
    QCOMPARE(compareOrder.mid(5, 3), QStringList({"A6", "A8", "A7"}));
}

void TestTableModel::detachShowsNoRowsAndReloadSeesInserts() {
    m_baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4, 5, 6}));
    BazaTableModel model(*m_baza, View(TableId::Liczba, ""), GridColumnsFor(TableId::Liczba, kKabrimet));
    QCOMPARE(model.rowCount(), 1);
    // Detaching empties the model; Reload keeps it detached and shows no rows until Attach, which
    // then sees both bets.
    model.Detach();
    QCOMPARE(model.rowCount(), 0);
    m_baza->InsertNumbers(TableId::Liczba, Row({7, 8, 9, 10, 11, 12}));
    model.Reload();  // stays detached
    QCOMPARE(model.rowCount(), 0);
    model.Attach();
    QCOMPARE(model.rowCount(), 2);
    m_baza->InsertNumbers(TableId::Liczba, Row({13, 14, 15, 16, 17, 18}));
    // An insert is not seen until Reload: the count stays 2 until then.
    QCOMPARE(model.rowCount(), 2);
    model.Reload();
    QCOMPARE(Column(model, "A1"), QStringList({"1", "7", "13"}));
    BazaTestSeam::Db(*m_baza).exec("UPDATE LiczbaT SET A1 = 2 WHERE A1 = 7");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // RefreshRow re-reads one row, picks up the change made behind the model's back, and emits one
    // dataChanged.
    model.RefreshRow(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(Column(model, "A1"), QStringList({"1", "2", "13"}));
}

void TestTableModel::historyLimitedByACondition() {
    InsertHistory("2005-03-12", "12.03.2005", {3, 7, 12, 25, 33, 41});
    InsertHistory("2005-01-01", "01.01.2005", {1, 2, 3, 4, 5, 6});
    InsertHistory("2006-06-30", "30.06.2006", {9, 10, 11, 12, 13, 14});
    TableView view = View(TableId::Historia, "idx_data");
    BazaTableModel model(*m_baza, view, GridColumnsFor(TableId::Historia, kKabrimet));
    // idx_data sorts by the stored date, not by the date text, so 01.01.2005 comes first.
    QCOMPARE(Column(model, "DataStr"), QStringList({"01.01.2005", "12.03.2005", "30.06.2006"}));
    // The limit drops the January 2005 draw; Lp restarts at 1 for the rows left.
    view.dates = DateRange{*FromIsoDate("2005-02-01"), *FromIsoDate("2006-12-31")};
    model.SetView(view);
    QCOMPARE(Column(model, "DataStr"), QStringList({"12.03.2005", "30.06.2006"}));
    QCOMPARE(Column(model, "Lp"), QStringList({"1", "2"}));
    QVERIFY(model.View().dates.has_value());
    // The date field itself, as the history list shows it, reads like the date text.
    auto columns = GridColumnsFor(TableId::Historia, kKabrimet);
    // Appends a column for the raw Data field to show that it reads the same as the date text.
    columns.push_back({"Data", "Data", 10, true, true});
    BazaTableModel list(*m_baza, view, columns);
    QCOMPARE(Column(list, "Data"), QStringList({"12.03.2005", "30.06.2006"}));
}

// A stored amount beyond the money range, or one that is no integer, is never shown as a number.
void TestTableModel::amountsOutOfRangeShowTheErrorMark() {
    // Saldo and Wygrana hold four decimal places: 999999999999990000 is 99999999999999,0000 and
    // shows with two decimals; the int64 extremes, the real 1.5 and the text 'abc' show "#####".
    BazaTestSeam::Db(*m_baza).exec(
        "INSERT INTO WynPorT (Kolejny, Saldo, Wygrana) VALUES (1, 9223372036854775807, -9223372036854775808), "
        "(2, 999999999999990000, -999999999999990000), (3, 1.5, 'abc')");
    BazaTableModel model(*m_baza, View(TableId::WynPor, ""), GridColumnsFor(TableId::WynPor, kKabrimet));
    QCOMPARE(Column(model, "Saldo"), QStringList({"#####", "99999999999999,00", "#####"}));
    QCOMPARE(Column(model, "Wygrana"), QStringList({"#####", "-99999999999999,00", "#####"}));
}

// A table that cannot be read shows no rows; the failure comes as one signal with the player's
// message, never as an exception out of data().
void TestTableModel::failedReadsAreReportedNotThrown() {
    InsertWynik(1, {1, 2}, 3);
    BazaTableModel model(*m_baza, View(TableId::Wynik, ""), GridColumnsFor(TableId::Wynik, kKabrimet));
    // The spy is in place before the table is dropped so no failure signal is missed.
    QSignalSpy failed(&model, &BazaTableModel::DatabaseFailed);
    BazaTestSeam::Db(*m_baza).exec("DROP TABLE WynikT");
    QCOMPARE(model.data(model.index(0, model.ColumnOf("A1"))).toString(), QString());
    QCOMPARE(model.Text(0, "A2"), QString());
    model.Reload();
    QCOMPARE(model.rowCount(), 0);
    // QTRY_COMPARE waits in the event loop, since the signals may be delivered after the calls
    // return.
    QTRY_COMPARE(failed.size(), 2);  // one for the rows, one for the reload
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Błąd bazy danych w pliku:\n")));
    // The message names the database file by its path.
    QVERIFY(failed[0][0].toString().contains(QString::fromStdString(m_baza->Path())));
}

void TestTableModel::currencyAndCache() {
    SQLite::Statement st(BazaTestSeam::Db(*m_baza),
                         "INSERT INTO WynPorT (Kolejny, A1, Saldo, Wygrana) VALUES (?, 1, ?, ?)");
    // Three chunks more rows than the cache holds, so the walk below must evict and re-read
    // chunks.
    const int rows = BazaTableModel::kChunkRows * int(BazaTableModel::kCachedChunks + 3);
    // One transaction keeps the thousands of inserts fast.
    BazaTestSeam::Db(*m_baza).exec("BEGIN");
    for (int i = 1; i <= rows; ++i) {
        st.bind(1, i);
        st.bind(2, int64_t{-200000} * i - 5);  // -20,0005 per draw: rounds away from zero
        st.bind(3, int64_t{12345678});
        st.exec();
        st.reset();
    }
    BazaTestSeam::Db(*m_baza).exec("COMMIT");
    BazaTableModel model(*m_baza, View(TableId::WynPor, ""), GridColumnsFor(TableId::WynPor, kKabrimet));
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.Text(0, "Saldo"), QString("-20,00"));
    // 12345678 in ten-thousandths is 1234,5678, shown rounded to two decimals as "1234,57".
    QCOMPARE(model.Text(0, "Wygrana"), QString("1234,57"));
    // Walk past the cache's capacity and back: every row still reads its own values.
    for (int r : {rows - 1, 300, rows / 2, 0, rows - 1}) QCOMPARE(model.Text(r, "Kolejny"), QString::number(r + 1));
    const auto alignment = model.data(model.index(0, model.ColumnOf("Saldo")), Qt::TextAlignmentRole);
    // Money columns are right-aligned.
    QVERIFY(alignment.value<Qt::Alignment>() & Qt::AlignRight);

    // A long view first knows only its first keys; a far row or key is still found.
    BazaTestSeam::Db(*m_baza).exec("DELETE FROM WynPorT WHERE Kolejny = 2");
    BazaTableModel gapped(*m_baza, View(TableId::WynPor, ""), GridColumnsFor(TableId::WynPor, kKabrimet));
    QCOMPARE(gapped.rowCount(), rows - 1);
    // With Kolejny 2 gone, the last key sits one place earlier: row rows-2 in zero-based rows.
    QCOMPARE(gapped.RowOfKey(rows), rows - 2);
    QCOMPARE(gapped.Text(rows - 2, "Kolejny"), QString::number(rows));
    // Rows deleted behind the model's back show empty until it is reloaded.
    BazaTestSeam::Db(*m_baza).exec("DELETE FROM WynPorT WHERE Kolejny > 100");
    BazaTableModel stale(*m_baza, View(TableId::WynPor, ""), GridColumnsFor(TableId::WynPor, kKabrimet));
    // The new model sees Kolejny 1 and 3 to 100: 99 rows.
    QCOMPARE(stale.rowCount(), 99);
    QCOMPARE(gapped.Text(rows - 2, "Kolejny"), QString::number(rows));  // still cached
    // A row whose chunk is not cached is read again and finds nothing, so it shows empty until the
    // model reloads.
    QCOMPARE(gapped.Text(rows / 2, "Kolejny"), QString());
}

void TestTableModel::hiddenColumnsStayHiddenAfterReload() {
    m_baza->InsertNumbers(TableId::WynPor, Row({1, 2, 3, 4, 5, 6}));
    BazaTableModel model(*m_baza, View(TableId::WynPor, ""), GridColumnsFor(TableId::WynPor, kKabrimet));
    QTableView view;
    // ConfigureGrid applies the model's column visibility to the view: for this edition's compare
    // grid A7 is shown and A9 hidden.
    ConfigureGrid(&view, &model);
    const int a7 = model.ColumnOf("A7");
    const int a9 = model.ColumnOf("A9");
    QVERIFY(!view.isColumnHidden(a7));
    QVERIFY(view.isColumnHidden(a9));
    model.SetColumnVisible("A7", false);  // as the fitting of the compare grid does for six-number draws
    QVERIFY(view.isColumnHidden(a7));
    view.setColumnWidth(0, 77);
    // Reload must keep both hidden columns and the width set by hand on column 0.
    model.Reload();
    QVERIFY(view.isColumnHidden(a7));
    QVERIFY(view.isColumnHidden(a9));
    QCOMPARE(view.columnWidth(0), 77);
    QVERIFY(view.columnWidth(model.ColumnOf("A1")) > 0);
    // The header shows the column title, so Kolejny reads "Nr" in this grid.
    QCOMPARE(view.model()->headerData(model.ColumnOf("Kolejny"), Qt::Horizontal).toString(), QString("Nr"));
    // Whole rows are selected and cell text does not wrap after ConfigureGrid.
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!view.wordWrap());
}

QTEST_MAIN(TestTableModel)
#include "tst_table_model.moc"
