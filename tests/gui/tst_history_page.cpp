/*
 * Drives the whole program window through the history tab. The tests cover loading the edition's
 * history file at first start, downloading and opening files, adding, editing and deleting draws,
 * refused database writes, and clearing the history together with its effect on the simulation.
 * They also cover search, the date filter and the draw pickers. Each test builds a TestProgram,
 * puts a history file into its folder and starts it. Actions are triggered by name, and questions
 * and file dialogs are answered from the prompt queues. Dialogs are handled by scripts registered
 * with WhenModal. Because a modal dialog blocks the action that opens it, the script must be
 * registered before that trigger.
 */
#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "../support/baza_test_seam.h"
#include "../support/history_entries.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "gui/d_oblicz.h"
#include "gui/table_model.h"
#include "history/history_page.h"
#include "history/history_pickers.h"
#include "history/history_store.h"
#include "support/history_server.h"
#include "support/modal_script.h"
#include "support/program_machine.h"

// This lets a const TEdition pointer be used as a data-driven test column.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// The two draws behind the Pelisort row, whose status line expects 2 draws of 4 numbers.
const QByteArray kPelisortHistory = "1. 05.03.2005 1,12,30,45 36\n2. 08.03.2005 2,3,4,5,2\n";

QString Panel(Tokno_glowne& w, const char* name) { return Child<QLabel>(w, name)->text(); }

// These helpers look only at the history table's grid and model. CurrentRow is -1 when the grid
// has no current index.
QTableView* Grid(Tokno_glowne& w) { return w.Grid(TableId::Historia); }
BazaTableModel* Model(Tokno_glowne& w) { return w.GridModel(TableId::Historia); }
int CurrentRow(Tokno_glowne& w) { return Grid(w)->currentIndex().row(); }

void Trigger(Tokno_glowne& w, const char* action) {
    // A missing or disabled action fails the test. QVERIFY2 returns only from this helper, with
    // the action's name as the message.
    QAction* a = w.Action(QString::fromLatin1(action));
    QVERIFY2(a && a->isEnabled(), action);
    a->trigger();
}

// Puts a history file into the program folder, as the installer does.
void PutFile(TestProgram& program, const QString& name, const QByteArray& bytes) {
    QFile file(program.machine.dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(LOTTO_FIXTURES "/histories/") + QLatin1String(name));
    // An unreadable fixture yields an empty array rather than a failure here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types a date into a date picker section by section, as a player clicks a section and types.
void TypeDate(QDateEdit* picker, const char* day, const char* month, const char* year) {
    // Focus is set first so the key clicks reach the picker. Each section is selected before
    // typing so that each value lands in its own section.
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(picker, QLatin1String(day));
    picker->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(picker, QLatin1String(month));
    picker->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker, QLatin1String(year));
}

// Limits the history to a date range through "Ogranicz wyniki".
void LimitDates(Tokno_glowne& w, const char* fromDay, const char* fromMonth, const char* fromYear, const char* toDay,
                const char* toMonth, const char* toYear) {
    // The lambda captures by value because it runs later, when the dialog opens during Trigger.
    // BitBtn1 confirms the range.
    WhenModal("Tdialog_daty", [=](QDialog& daty) {
        TypeDate(Child<QDateEdit>(daty, "DateTimePicker1"), fromDay, fromMonth, fromYear);
        TypeDate(Child<QDateEdit>(daty, "DateTimePicker2"), toDay, toMonth, toYear);
        QTest::mouseClick(Child<QPushButton>(daty, "BitBtn1"), Qt::LeftButton);
    });
    Trigger(w, "HistoriaFiltr");
}

}  // namespace

class TestHistoryPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Polish locale fixes how the date pickers show and accept dates, which the typed and
    // compared texts rely on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void firstShowLoadsTheHistoryFile_data();
    void firstShowLoadsTheHistoryFile();
    void downloadAndOpenFromTheTab();
    void addEditAndDeleteDraws();
    void drawsTheTablesCannotStoreAreToldWithTheFile();
    void losingTheLastDrawEmptiesTheSimulation();
    void searchAndSearchNext();
    void dateRangeLimitsTheGrid();
    void pickersShareTheCurrentDraw();
};

void TestHistoryPage::firstShowLoadsTheHistoryFile_data() {
    QTest::addColumn<const TEdition*>("edition");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("fields");
    // Each row gives an edition, the file put under its HistoryFileName, the expected status line
    // and the number fields shown in the grid.
    QTest::newRow("Kabrimet") << &kKabrimet << Fixture("dl.txt")
                              << "Historia od 27.01.1957 do 06.01.2026, 7297 ciągów ( ciąg 6 liczbowy ) "
                              << "A1 A2 A3 A4 A5 A6 A7";
    QTest::newRow("Quendrafel") << &kQuendrafel << Fixture("el.txt")
                                << "Historia od 03.01.1979 do 04.09.2024, 6573 ciągów ( ciąg 5 liczbowy ) "
                                << "A1 A2 A3 A4 A5 A6 A7";
    QTest::newRow("Pelisort") << &kPelisort << kPelisortHistory
                              << "Historia od 05.03.2005 do 08.03.2005, 2 ciągów ( ciąg 4 liczbowy ) "
                              << "A1 A2 A3 A4 A6=N";
}

void TestHistoryPage::firstShowLoadsTheHistoryFile() {
    QFETCH(const TEdition*, edition);
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    QFETCH(QString, fields);
    TestProgram program(*edition);
    PutFile(program, QString::fromStdString(edition->HistoryFileName), file);
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();
    QCOMPARE(Panel(w, "Panel8"), status);
    QCOMPARE(ShownNumberFields(w, TableId::Historia), fields);
    // After the load, the last draw is the current row.
    QCOMPARE(CurrentRow(w), Model(w)->rowCount() - 1);
    QVERIFY(program.prompts.messages.isEmpty());
    // Search next stays off until a search has been made.
    QVERIFY(!w.Action(QStringLiteral("HistoriaSzukajNext"))->isEnabled());
    QVERIFY(w.Action(QStringLiteral("HistoriaNowy"))->isEnabled());

    // The history stays in its table: a changed file is not read again at the next start.
    PutFile(program, QString::fromStdString(edition->HistoryFileName), "");
    QVERIFY(program.Restart());
    QCOMPARE(Panel(program.Window(), "Panel8"), status);
}

void TestHistoryPage::downloadAndOpenFromTheTab() {
    TestProgram program(kKabrimet);
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();
    // No history file was put in the folder, so the status says there is no history.
    QCOMPARE(Panel(w, "Panel8"), QStringLiteral("Brak zbioru historycznego "));
    TestServer server;
    // The server address is written after Start and is read when the action runs.
    WriteSetting("SerwerHistorii", server.Address().toStdString());

    program.prompts.questionAnswers << true;
    Trigger(w, "GetInternet");
    // The download runs as long work that does not block: the window is disabled until its end.
    QVERIFY(!w.isEnabled());
    QTRY_VERIFY(w.isEnabled());
    QCOMPARE(server.paths, QStringList{QStringLiteral("/dl.txt")});
    QCOMPARE(Panel(w, "Panel8"), QStringLiteral("Historia od 05.03.2005 do 08.03.2005, 3 ciągów ( ciąg 6 liczbowy ) "));
    QCOMPARE(Model(w)->rowCount(), 3);
    QCOMPARE(Model(w)->Text(0, "DataStr"), QStringLiteral("05.03.2005"));
    QVERIFY(QFile::exists(program.machine.dir.filePath(QStringLiteral("DL_int.txt"))));
    QVERIFY(!Grid(w)->isHidden());
    QVERIFY(w.isEnabled());

    // A server that never answers: the player gives the download up with the progress window's
    // button. Nothing is told, the history and its grid stay as they were.
    server.mode = TestServer::Mode::Silent;
    program.prompts.questionAnswers << true;
    Trigger(w, "GetInternet");
    // The test waits until the server has taken the second request, so the cancel happens during
    // the transfer.
    QTRY_COMPARE(server.paths.size(), 2);
    QVERIFY(w.ProgressWindow().isVisible());
    QTest::mouseClick(Child<QPushButton>(w.ProgressWindow(), "BitBtn1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.isEnabled(), 5000);
    QVERIFY(!w.ProgressWindow().isVisible());
    QVERIFY(program.prompts.messages.isEmpty());
    QCOMPARE(Model(w)->rowCount(), 3);
    // A download that was given up must not leave the grid's model frozen.
    QVERIFY(!Model(w)->IsFrozen());
    QCOMPARE(Panel(w, "Panel8"), QStringLiteral("Historia od 05.03.2005 do 08.03.2005, 3 ciągów ( ciąg 6 liczbowy ) "));

    // A file with a bad line: refused, the history and its status unchanged.
    PutFile(program, QStringLiteral("zly.txt"), "1. 05.03.2005 3,11,17,25,40,48\n2. 08.03.2005 1,2\n");
    program.prompts.questionAnswers << true;
    program.prompts.fileNames << program.machine.dir.filePath(QStringLiteral("zly.txt"));
    Trigger(w, "HistoriaOtworz");
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages[0].text,
             QStringLiteral("Nastąpił błąd odczytu lub w zbiorze jest niewlaściwa ilość liczb.\nWiersz 2"));
    QCOMPARE(Model(w)->rowCount(), 3);
    QCOMPARE(Panel(w, "Panel8"), QStringLiteral("Historia od 05.03.2005 do 08.03.2005, 3 ciągów ( ciąg 6 liczbowy ) "));

    // The real history from a file the player picks.
    program.prompts.questionAnswers << true;
    program.prompts.fileNames << QStringLiteral(LOTTO_FIXTURES "/histories/dl.txt");
    Trigger(w, "HistoriaOtworz");
    QCOMPARE(Model(w)->rowCount(), 7297);
    QCOMPARE(Panel(w, "Panel8"),
             QStringLiteral("Historia od 27.01.1957 do 06.01.2026, 7297 ciągów ( ciąg 6 liczbowy ) "));
}

void TestHistoryPage::addEditAndDeleteDraws() {
    TestProgram program(kKabrimet);
    PutFile(program, QStringLiteral("dl.txt"), TestServer::kHistory);
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();

    // A new draw of today: it becomes the current row, the last in date order.
    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {2, 9, 14, 33, 41, 49}); });
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn2"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn3"), Qt::LeftButton);
    });
    Trigger(w, "HistoriaNowy");
    QCOMPARE(Model(w)->rowCount(), 4);
    // A draw dated today sorts after the 2005 draws, so it becomes row 3, the last of 4.
    QCOMPARE(CurrentRow(w), 3);
    QCOMPARE(Model(w)->Text(3, "A6"), QStringLiteral("49"));
    const QString today = QString::fromStdString(FormatDrawDate(Today()));
    QCOMPARE(Panel(w, "Panel8"),
             QStringLiteral("Historia od 05.03.2005 do %1, 4 ciągów ( ciąg 6 liczbowy ) ").arg(today));

    // Double click on the first draw edits it.
    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        // The expected values after editing show that picking 3 and 4 removes 3 and adds 4: A1
        // becomes 4 and A2 stays 11.
        QCOMPARE(Child<QLabel>(nowy, "Panel3")->text(), QStringLiteral(" 3 11 17 25 40 48 "));
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {3, 4}); });
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn2"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn3"), Qt::LeftButton);
    });
    const QRect cell = Grid(w)->visualRect(Model(w)->index(0, 2));
    // A single click selects the cell before the double click that opens the edit dialog.
    QTest::mouseClick(Grid(w)->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Grid(w)->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Model(w)->Text(0, "A1"), QStringLiteral("4"));
    QCOMPARE(Model(w)->Text(0, "A2"), QStringLiteral("11"));

    // Deleting asks first; No keeps the draw, Yes deletes it and the next draw becomes current.
    Grid(w)->selectRow(1);
    // No answer is queued for this first delete, and the draw is expected to stay.
    Trigger(w, "HistoriaUsun");
    QCOMPARE(program.prompts.questions.last().text, QStringLiteral("Czy na pewno usunąć wynik z tablicy?"));
    QCOMPARE(Model(w)->rowCount(), 4);
    program.prompts.questionAnswers << true;
    Trigger(w, "HistoriaUsun");
    QCOMPARE(Model(w)->rowCount(), 3);
    // Row 1 stays current and now holds the draw that used to be row 2, whose first number is 7.
    QCOMPARE(CurrentRow(w), 1);
    QCOMPARE(Model(w)->Text(1, "A1"), QStringLiteral("7"));
    QCOMPARE(Panel(w, "Panel8"),
             QStringLiteral("Historia od 05.03.2005 do %1, 3 ciągów ( ciąg 6 liczbowy ) ").arg(today));
}

// A new or edited draw the tables cannot store is told as the database's failure, naming the file
// (the double click too), and the history stays as it was.
void TestHistoryPage::drawsTheTablesCannotStoreAreToldWithTheFile() {
    TestProgram program(kKabrimet);
    PutFile(program, QStringLiteral("dl.txt"), TestServer::kHistory);
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();
    const QString first = Model(w)->Text(0, "A1");
    BazaTestSeam::Db(program.Baza()).exec("PRAGMA query_only=ON");
    // The expected message names the database file's path.
    const QString failure = QStringLiteral("Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n") +
                            QString::fromStdString(program.Baza().Path()) +
                            QStringLiteral("\nTabele pozostały bez zmian.");
    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {2, 9, 14, 33, 41, 49}); });
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn2"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn3"), Qt::LeftButton);
    });
    Trigger(w, "HistoriaNowy");
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages[0].text, failure);
    QCOMPARE(Model(w)->rowCount(), 3);

    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {3, 4}); });
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn2"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(nowy, "BitBtn3"), Qt::LeftButton);
    });
    const QRect cell = Grid(w)->visualRect(Model(w)->index(0, 2));
    QTest::mouseClick(Grid(w)->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Grid(w)->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(program.prompts.messages.size(), 2);
    QCOMPARE(program.prompts.messages[1].text, failure);
    // The refused edit leaves the first draw's A1 as it was.
    QCOMPARE(Model(w)->Text(0, "A1"), first);
}

void TestHistoryPage::losingTheLastDrawEmptiesTheSimulation() {
    TestProgram program(kKabrimet);
    PutFile(program, QStringLiteral("dl.txt"), "1. 05.03.2005 3,11,17,25,40,48\n");
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();
    // `simulate` fills the simulation tables and labels by hand. `simulationEmptied` checks that
    // both tables are empty and both labels are reset.
    const auto simulate = [&] {
        BazaTestSeam::Db(program.Baza()).exec("INSERT INTO WynPorT (Kolejny, A1) VALUES (1, 3)");
        BazaTestSeam::Db(program.Baza()).exec("INSERT INTO TrafT (Id_traf, Ile) VALUES (1, 1)");
        Child<QLabel>(w, "Panel7")->setText(QStringLiteral("Symulacja obliczona "));
        Child<QLabel>(w, "Panel10")->setText(QStringLiteral("Saldo"));
    };
    const auto simulationEmptied = [&] {
        return program.Baza().RowCount(TableId::WynPor) == 0 && program.Baza().RowCount(TableId::Traf) == 0 &&
               Panel(w, "Panel7") == QStringLiteral("Symulacja nie obliczona ") && Panel(w, "Panel10").isEmpty();
    };
    simulate();
    // A statistics row is added that must survive both the delete and the clear.
    BazaTestSeam::Db(program.Baza()).exec("INSERT INTO WynikT (Kolejny, A1, Powtorzenie) VALUES (1, 3, 1)");

    program.prompts.questionAnswers << true;
    // Deleting the only draw empties the history.
    Trigger(w, "HistoriaUsun");
    QCOMPARE(Panel(w, "Panel8"), QStringLiteral("Brak zbioru historycznego "));
    QVERIFY(simulationEmptied());

    // Clearing the history does the same, and leaves the statistics alone.
    program.prompts.questionAnswers << true;
    program.prompts.fileNames << QStringLiteral(LOTTO_FIXTURES "/histories/dl.txt");
    // The full history is loaded again so that clearing has something to remove.
    Trigger(w, "HistoriaOtworz");
    simulate();
    Trigger(w, "ToolButton51");  // answered No
    QCOMPARE(program.prompts.questions.last().text,
             QStringLiteral("Czy na pewno usunąć wszystkie wyniki historyczne?"));
    QCOMPARE(Model(w)->rowCount(), 7297);
    program.prompts.questionAnswers << true;
    Trigger(w, "ToolButton51");
    QCOMPARE(Model(w)->rowCount(), 0);
    QCOMPARE(Panel(w, "Panel8"), QStringLiteral("Brak zbioru historycznego "));
    QVERIFY(simulationEmptied());
    // The statistics row added earlier is still there.
    QCOMPARE(program.Baza().RowCount(TableId::Wynik), 1);
}

void TestHistoryPage::searchAndSearchNext() {
    TestProgram program(kKabrimet);
    // For the search {17, 3}, rows 0 and 2 hold both numbers, while row 1 holds 3 but not 17.
    PutFile(program, QStringLiteral("dl.txt"),
            "1. 05.03.2005 3,11,17,25,40,48\n2. 08.03.2005 1,2,3,4,5,6\n3. 12.03.2005 3,4,17,30,41,49\n");
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();

    // No number chosen: nothing happens.
    WhenModal("Tdialog_pola", [](QDialog& pola) {
        QCOMPARE(pola.windowTitle(), QStringLiteral("Szukaj kombinacji"));
        // The picker is closed with no numbers chosen.
        PickNumbers(pola, {});
    });
    Trigger(w, "HistoriaSzukaj");
    QVERIFY(program.prompts.messages.isEmpty());
    QVERIFY(!w.Action(QStringLiteral("HistoriaSzukajNext"))->isEnabled());

    WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {17, 3}); });
    Trigger(w, "HistoriaSzukaj");
    QCOMPARE(CurrentRow(w), 0);
    Trigger(w, "HistoriaSzukajNext");
    QCOMPARE(CurrentRow(w), 2);
    Trigger(w, "HistoriaSzukajNext");  // on the last row
    QCOMPARE(program.prompts.messages.size(), 1);
    QCOMPARE(program.prompts.messages[0].title, QStringLiteral("UWAGA"));
    QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Nie znaleziono."));
    QCOMPARE(CurrentRow(w), 2);
    // A failed search leaves "Szukaj następnego" on.
    WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {1, 48}); });
    Trigger(w, "HistoriaSzukaj");
    QCOMPARE(program.prompts.messages.size(), 2);
    QVERIFY(w.Action(QStringLiteral("HistoriaSzukajNext"))->isEnabled());
}

void TestHistoryPage::dateRangeLimitsTheGrid() {
    TestProgram program(kKabrimet);
    PutFile(program, QStringLiteral("dl.txt"), Fixture("dl.txt"));
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();
    const QString status = Panel(w, "Panel8");
    // The grid is compared with a direct read of the same March range.
    const auto march =
        ReadHistoryRows(program.Baza(), HistoryView(HistoryDateRange{Date(2005, 3, 1), Date(2005, 3, 31)}));
    QVERIFY(!march.empty());

    LimitDates(w, "01", "03", "2005", "31", "03", "2005");
    QCOMPARE(Model(w)->rowCount(), static_cast<int>(march.size()));
    QCOMPARE(Model(w)->Text(0, "DataStr"), QString::fromStdString(FormatDrawDate(march.front().date)));
    // The last grid row must be the last March draw, matched by key.
    QCOMPARE(Model(w)->KeyAt(Model(w)->rowCount() - 1), march.back().key);
    QCOMPARE(Panel(w, "Panel8"), status);  // the filter does not change the status line
    // The range is kept in the history view, and the dialog reopens on it below.
    QVERIFY(program.objects->history->HistoryView().dates == (DateRange{Date(2005, 3, 1), Date(2005, 3, 31)}));

    // The dialog opens on the range; cancelling it shows the whole history again.
    WhenModal("Tdialog_daty", [](QDialog& daty) {
        QCOMPARE(Child<QDateEdit>(daty, "DateTimePicker1")->text(), QStringLiteral("01-03-2005"));
        QCOMPARE(Child<QDateEdit>(daty, "DateTimePicker2")->text(), QStringLiteral("31-03-2005"));
        // BitBtn2 cancels, which clears the view's range.
        QTest::mouseClick(Child<QPushButton>(daty, "BitBtn2"), Qt::LeftButton);
    });
    Trigger(w, "HistoriaFiltr");
    QCOMPARE(Model(w)->rowCount(), 7297);
    QVERIFY(!program.objects->history->HistoryView().dates);

    // Deleting every draw the range shows: the grid is empty, but the history still holds draws,
    // so the simulation stays.
    LimitDates(w, "05", "03", "2005", "05", "03", "2005");
    // Only the draws of 05.03.2005 are shown. Each delete in the loop gets its own Yes answer.
    const int shown = Model(w)->rowCount();
    QVERIFY(shown >= 1);
    BazaTestSeam::Db(program.Baza()).exec("INSERT INTO WynPorT (Kolejny, A1) VALUES (1, 3)");
    for (int i = 0; i < shown; ++i) {
        program.prompts.questionAnswers << true;
        Trigger(w, "HistoriaUsun");
    }
    QCOMPARE(Model(w)->rowCount(), 0);
    // The simulation row stays, because draws remain outside the range.
    QCOMPARE(program.Baza().RowCount(TableId::WynPor), 1);
    // The status count drops by exactly the number of deleted draws.
    QVERIFY(Panel(w, "Panel8").contains(QStringLiteral(", %1 ciągów").arg(7297 - shown)));
}

void TestHistoryPage::pickersShareTheCurrentDraw() {
    TestProgram program(kKabrimet);
    PutFile(program, QStringLiteral("dl.txt"), Fixture("dl.txt"));
    QVERIFY(program.Start());
    Tokno_glowne& w = program.Window();
    // Grid row 5 becomes the draw the list must open on.
    Grid(w)->selectRow(5);

    // The list opens on the history grid's draw; the grid follows the list.
    WhenModal("Tdialog_histList", [](QDialog& list) {
        auto* grid = Child<QTableView>(list, "Liczby");
        QCOMPARE(grid->currentIndex().row(), 5);
        // Key Down moves the list to row 6, and the main grid must follow it there.
        QTest::keyClick(grid, Qt::Key_Down);
        Child<QAction>(list, "Akceptuj")->trigger();
    });
    const PickedDraw picked = PickOneDraw(w, &w, program.objects->history->HistoryView());
    QCOMPARE(picked.recordNumber, 7);
    // The expected text starts with a space, then has each of A1 to A6 of grid row 6 followed by a
    // space.
    std::string expected = " ";
    for (const char* field : {"A1", "A2", "A3", "A4", "A5", "A6"})
        expected.append(Model(w)->Text(6, field).toStdString()).append(" ");
    QCOMPARE(picked.text, expected);
    QCOMPARE(CurrentRow(w), 6);

    // Marking every draw of a date range from the main window: the main window's grids are
    // frozen for the run and live again afterwards.
    LimitDates(w, "01", "01", "2000", "31", "12", "2000");
    WhenModal("Tdialog_histList", [](QDialog& list) {
        Child<QAction>(list, "zaznacz")->trigger();
        Child<QAction>(list, "Akceptuj")->trigger();
    });
    QVERIFY(PickMarkedDraws(w, &w, program.objects->history->HistoryView()));
    QCOMPARE(MarkedDraws(program.Baza()).size(), static_cast<size_t>(Model(w)->rowCount()));
    QVERIFY(!Model(w)->IsFrozen());
    QVERIFY(!w.GridModel(TableId::Liczba)->IsFrozen());
}

QTEST_MAIN(TestHistoryPage)
#include "tst_history_page.moc"
