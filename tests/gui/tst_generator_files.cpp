/*
 * Tests of the generator tab's file and bet-editing features, driven through the main window's
 * actions and the number and import dialogs. Covered are saving, clearing and opening sets for
 * each edition, importing bets from text, adding, editing, searching and deleting bets, bonus
 * numbers, and how a database refusing writes is reported. Page bundles the running TestProgram,
 * its ProgramObjects and the main window. Before an action that opens a dialog, Pick registers a
 * script for that dialog; likewise, file names are queued in program.prompts.fileNames before
 * Zapisz, Otworz or Import. Messages drains the recorded prompts, so each check sees only what
 * appeared since the previous call.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <functional>

#include "../support/baza_test_seam.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "data/table_defs.h"
#include "dialogs/d_pola.h"
#include "files/d_import.h"
#include "generator/generator_page.h"
#include "gui/table_model.h"
#include "simulation/money.h"
#include "support/modal_script.h"
#include "support/program_machine.h"

// Lets QTest::addColumn and QFETCH carry a pointer to an edition as a data-driven test value.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// Accessors over one running program's main window, its generator tab and its prompt recorder; it
// holds references, so the TestProgram must outlive it.
struct Page {
    explicit Page(TestProgram& program) : p(program), o(*program.objects), w(program.Window()) {}

    // Panel9 shows the description of the bet set, such as its count, its size and a time.
    QString Panel9() const { return Child<QLabel>(w, "Panel9")->text(); }
    QSpinBox* Spin(const char* name) const { return Child<QSpinBox>(w, name); }
    QTableView* Grid() const { return Child<QTableView>(w, "LiczbyGrid"); }
    // The model behind the bet grid; rowCount() is the number of bets in the set.
    BazaTableModel& Bets() const { return *w.GridModel(TableId::Liczba); }
    // Fires the window's action by its object name, exactly as a menu or tool button would.
    void Run(const char* action) const { w.Action(QLatin1String(action))->trigger(); }
    bool Enabled(const char* action) const { return w.Action(QLatin1String(action))->isEnabled(); }

    // Runs `action`, and in the number dialog it shows clears the free numbers, clicks the boxes
    // named ("Liczba7", "Numerek3") and closes it.
    void Pick(const char* action, const QStringList& boxes, const std::function<void()>& trigger = {}) const {
        // The script works on the program's own dialog object, captured by pointer, and finds the
        // number boxes in it by object name.
        Tdialog_pola* pola = o.pola.get();
        WhenModal<Tdialog_pola>([pola, boxes](Tdialog_pola&) {
            QTest::mouseClick(pola->findChild<QToolButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
            for (const QString& box : boxes) QTest::mouseClick(pola->findChild<QWidget*>(box), Qt::LeftButton);
            QTest::mouseClick(pola->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        });
        // A caller may pass its own trigger when the dialog is opened some other way, such as the
        // double click in addEditDeleteSearch; `action` is then not run.
        if (trigger)
            trigger();
        else
            Run(action);
    }
    // Bets as the grid shows them: the first `fields` number fields of each row.
    QStringList Rows(int fields) const { return NumberRows(Bets(), fields); }
    // Is -1 when the grid has no current index.
    int CurrentRow() const { return Grid()->currentIndex().row(); }
    // Each entry reads "title|text", e.g. "BŁĄD|Taki wynik już istnieje!". Clearing the recorder
    // makes the next call return only newer messages, so an empty list proves that nothing was
    // reported in between.
    QStringList Messages() const {
        QStringList texts;
        for (const auto& m : p.prompts.messages) texts << m.title + QLatin1Char('|') + m.text;
        p.prompts.messages.clear();
        return texts;
    }

    TestProgram& p;
    ProgramObjects& o;
    Tokno_glowne& w;
};

// Builds object names of number boxes, e.g. Boxes("Numerek", {1, 2, 3}) gives "Numerek1",
// "Numerek2", "Numerek3".
QStringList Boxes(const char* prefix, std::initializer_list<int> numbers) {
    QStringList boxes;
    for (int n : numbers) boxes << QLatin1String(prefix) + QString::number(n);
    return boxes;
}

}  // namespace

class TestGeneratorFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Polish locale gives the decimal comma that the expected price text "37,50" relies on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Save, clear, open: the bets, the description, the marks, the pool and the prices come back;
    // a damaged file and a file that cannot be written change nothing.
    void saveClearOpen_data() {
        // One row per edition, so the same round trip runs for all three.
        QTest::addColumn<const TEdition*>("edition");
        QTest::newRow("Kabrimet") << &kKabrimet;
        QTest::newRow("Quendrafel") << &kQuendrafel;
        QTest::newRow("Pelisort") << &kPelisort;
    }
    // The prices are reset after clearing, so a matching price after opening can only have come
    // from the file.
    void saveClearOpen() {
        QFETCH(const TEdition*, edition);
        TestProgram program(*edition);
        QVERIFY(program.Start());
        Page g(program);
        // Ten main numbers form the pool; editions with a bonus number also get three bonus boxes.
        QStringList pool = Boxes("Liczba", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        if (edition->HasBonus()) pool += Boxes("Numerek", {1, 2, 3});
        g.Pick("Pola", pool);
        // SpinEdit3 asks for 15 bets, so Generuj fills the grid with 15 rows.
        g.Spin("SpinEdit3")->setValue(15);
        g.Run("Generuj");
        g.w.CurrentPrices().BetPrices[0] = 25000;  // 2,50 zł
        const QStringList bets = g.Rows(6);
        const QString description = g.Panel9();
        const QString poolText = Child<QLabel>(g.w, "LZIlu")->text();
        QCOMPARE(bets.size(), 15);

        // The file lives in the test machine's own directory, so each run starts without it.
        const QString file = program.machine.dir.filePath(QStringLiteral("zbior.da3"));
        // The queued name answers the save prompt that Zapisz shows.
        program.prompts.fileNames.enqueue(file);
        g.Run("Zapisz");
        QVERIFY(QFile::exists(file));
        // Nowyplik empties the set, so the rows seen after opening come only from the file.
        g.Run("Nowyplik");
        QCOMPARE(g.Bets().rowCount(), 0);
        g.w.CurrentPrices().BetPrices[0] = 0;

        program.prompts.fileNames.enqueue(file);
        g.Run("Otworz");
        // An empty list means the open reported neither an error nor a warning.
        QCOMPARE(g.Messages(), QStringList());
        QCOMPARE(g.Rows(6), bets);
        QCOMPARE(g.Panel9(), description);
        QCOMPARE(Child<QLabel>(g.w, "LZIlu")->text(), poolText);
        QCOMPARE(g.Spin("SpinEdit2")->value(), edition->DefaultMarks);
        if (edition->GeneratorFileHasPrices) {
            QCOMPARE(g.w.CurrentPrices().BetPrices[0], Money{25000});
            // 15 bets at 2,50 zł each cost 37,50, so the price label proves that the file carried
            // the bet price.
            QCOMPARE(Child<QLabel>(g.w, "Label3")->text(), QStringLiteral("Cena zakładów wynosi 37,50"));
        }
        // After opening, the grid's cursor stands on the first bet.
        QCOMPARE(g.CurrentRow(), 0);

        // A damaged file: the read error, and the bets and Panel9 stay.
        const QString damaged = program.machine.dir.filePath(QStringLiteral("zly.da3"));
        // A description line followed by a line that is not a number, which the reader refuses as
        // a whole.
        std::ofstream(damaged.toStdString()) << "opis\r\nsześć\r\n";
        program.prompts.fileNames.enqueue(damaged);
        g.Run("Otworz");
        QCOMPARE(g.Messages(), QStringList{QStringLiteral("BŁĄD|Nastąpił błąd odczytu. Dane nie zostały wczytane.")});
        QCOMPARE(g.Rows(6), bets);
        QCOMPARE(g.Panel9(), description);

        // A file that cannot be written: the write error.
        program.prompts.fileNames.enqueue(program.machine.dir.filePath(QStringLiteral("brak/zbior.da3")));
        g.Run("Zapisz");
        QCOMPARE(g.Messages(),
                 QStringList{QStringLiteral("BŁĄD|Nastąpił błąd zapisu. Dane nie zostały zapisane do pliku.")});
    }

    // Import through the dialog: the bets and their size replace the set; a refused file changes
    // nothing and says why.
    void importBets() {
        // Only Kabrimet is used here; its bets have six numbers.
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Page g(program);
        // Five generated bets give a known set that the refused imports must leave in place.
        g.Spin("SpinEdit3")->setValue(5);
        g.Run("Generuj");
        const QStringList generated = g.Rows(6);
        const QString description = g.Panel9();

        // The file is written in binary mode, so the "\r\n" line ends reach the file unchanged on
        // every platform.
        auto import = [&](const std::string& text, const QString& separator) {
            const QString file = program.machine.dir.filePath(QStringLiteral("zaklady.txt"));
            std::ofstream(file.toStdString(), std::ios::binary) << text;
            program.prompts.fileNames.enqueue(file);
            // The dialog script clicks BitBtn3, replaces Edit1's text with the separator and
            // confirms with BitBtn1.
            WhenModal<Tdialog_import>([separator](Tdialog_import& d) {
                Tdialog_import* dialog = &d;
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
                edit->selectAll();
                QTest::keyClicks(edit, separator);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            });
            g.Run("Import");
        };

        import("1;2;3;4;5;6\r\n1;2;3;4;5\r\n", QStringLiteral(";"));
        QCOMPARE(g.Messages(), QStringList{QStringLiteral(
                                   "BŁĄD|Różne ilości liczb w wierszach lub powtarzające się liczby! Wiersz nr 2")});
        import("1,2,3,4,5,6\r\n", QStringLiteral(";"));
        QCOMPARE(g.Messages().size(), 1);
        QCOMPARE(g.Rows(6), generated);
        QCOMPARE(g.Panel9(), description);

        import("5;12;33;41;2;19;7\r\n1; 2; 3; 4; 5; 6; 7\r\n7;6;5;4;3;2;1\r\n", QStringLiteral(";"));
        QCOMPARE(g.Messages(), QStringList());
        QCOMPARE(g.Rows(7), (QStringList{QStringLiteral("2 5 7 12 19 33 41"), QStringLiteral("1 2 3 4 5 6 7")}));
        // The set takes the imported size, so the marks spin moves from 6 to 7.
        QCOMPARE(g.Spin("SpinEdit2")->value(), 7);
        QVERIFY(g.Panel9().startsWith(QStringLiteral("2 ciągów ( ciąg 7 liczbowy ) ")));
    }

    // Adding, editing (double click), deleting and searching bets through the number dialog.
    void addEditDeleteSearch() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Page g(program);
        // The set is emptied first, so row numbers below count only the bets added here.
        g.Run("Nowyplik");
        g.Spin("SpinEdit2")->setValue(3);
        // The picks are marked in the order 40, 2, 17 and stored sorted as "2 17 40".
        g.Pick("LiczbaNowy", Boxes("Liczba", {40, 2, 17}));
        QCOMPARE(g.o.pola->windowTitle(), QStringLiteral("Nowy zakład"));
        g.Pick("LiczbaNowy", Boxes("Liczba", {5, 6, 7}));
        g.Pick("LiczbaNowy", Boxes("Liczba", {2, 5, 9}));
        QCOMPARE(g.Rows(3), (QStringList{QStringLiteral("2 17 40"), QStringLiteral("5 6 7"), QStringLiteral("2 5 9")}));
        QVERIFY(g.Panel9().startsWith(QStringLiteral("3 ciągów ( ciąg 3 liczbowy ) ")));
        // The cursor follows the newest bet, the third row.
        QCOMPARE(g.CurrentRow(), 2);
        // The same bet again is refused.
        g.Spin("SpinEdit2")->setValue(6);  // the set keeps its size
        // 7, 6, 5 is the bet "5 6 7" in another order, so it counts as a repeat.
        g.Pick("LiczbaNowy", Boxes("Liczba", {7, 6, 5}));
        QCOMPARE(g.Messages(), QStringList{QStringLiteral("BŁĄD|Taki wynik już istnieje!")});
        QCOMPARE(g.Bets().rowCount(), 3);

        // Double click edits: into another bet is refused, the same numbers again are not.
        const QRect cell = g.Grid()->visualRect(g.Bets().index(1, 1));
        // Changing the second bet into "2 17 40" would duplicate the first bet, so it is refused.
        g.Pick("Edytuj", Boxes("Liczba", {2, 17, 40}), [&] {
            QTest::mouseClick(g.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QCOMPARE(g.o.pola->windowTitle(), QStringLiteral("Edycja zakładu"));
        QCOMPARE(g.Messages(), QStringList{QStringLiteral("BŁĄD|Taki wynik już istnieje!")});
        // Edytuj edits the current row; saving it with its own numbers is no duplicate and passes.
        g.Pick("Edytuj", Boxes("Liczba", {5, 6, 7}));
        QCOMPARE(g.Messages(), QStringList());
        g.Pick("Edytuj", Boxes("Liczba", {5, 6, 8}));
        QCOMPARE(g.Rows(3), (QStringList{QStringLiteral("2 17 40"), QStringLiteral("5 6 8"), QStringLiteral("2 5 9")}));

        // Search for 5: the second bet, then the third, then nothing more.
        QVERIFY(!g.Enabled("HistoriaLiczbaSzukajNext"));
        // Searching for 5 skips "2 17 40" and stops at "5 6 8" in row 1; "next" then finds "2 5 9"
        // in row 2. One more "next" finds nothing, reports it and leaves the cursor where it was.
        g.Pick("HistoriaLiczbaSzukaj", Boxes("Liczba", {5}));
        QCOMPARE(g.CurrentRow(), 1);
        QVERIFY(g.Enabled("HistoriaLiczbaSzukajNext"));
        g.Run("HistoriaLiczbaSzukajNext");
        QCOMPARE(g.CurrentRow(), 2);
        g.Run("HistoriaLiczbaSzukajNext");
        QCOMPARE(g.Messages(), QStringList{QStringLiteral("UWAGA|Nie znaleziono.")});
        QCOMPARE(g.CurrentRow(), 2);
        // A search matches a bet that holds every marked number; only "2 17 40" holds both 17 and
        // 40.
        g.Pick("HistoriaLiczbaSzukaj", Boxes("Liczba", {17, 40}));
        QCOMPARE(g.CurrentRow(), 0);
        g.Pick("HistoriaLiczbaSzukaj", {});  // nothing marked: no search
        QCOMPARE(g.Messages(), QStringList());
        QCOMPARE(g.CurrentRow(), 0);

        // Delete asks; No keeps the bet, Yes deletes it; the last one leaves the empty text.
        g.Run("LiczbaUsun");
        QCOMPARE(program.prompts.questions.size(), 1);
        QCOMPARE(program.prompts.questions[0].text, QStringLiteral("Czy na pewno usunąć wynik z tablicy?"));
        QCOMPARE(g.Bets().rowCount(), 3);
        // Each pass queues one Yes before its delete, so the three bets go one by one.
        for (int i = 0; i < 3; ++i) {
            program.prompts.questionAnswers.enqueue(true);
            g.Run("LiczbaUsun");
        }
        QCOMPARE(g.Bets().rowCount(), 0);
        QCOMPARE(g.Panel9(), QStringLiteral("Brak wygenerowanych ciągów"));
        // The requested count of bets follows the emptied set down to 0.
        QCOMPARE(g.Spin("SpinEdit3")->value(), 0);
    }

    // The bonus edition: a new bet takes its bonus number when "Generuj z numerkiem" is chosen,
    // and the search matches the bonus number too.
    void bonusNumbers() {
        TestProgram program(kPelisort);
        QVERIFY(program.Start());
        Page g(program);
        g.Run("Nowyplik");
        // RadioButton1 selects generating with a bonus number, so new bets keep the marked
        // Numerek.
        Child<QRadioButton>(g.w, "RadioButton1")->click();
        g.Pick("LiczbaNowy", Boxes("Liczba", {1, 2, 3, 4}) + Boxes("Numerek", {9}));
        // The same four numbers with another bonus number make a different bet; repeating the
        // first bet, with bonus 9, is refused.
        g.Pick("LiczbaNowy", Boxes("Liczba", {1, 2, 3, 4}) + Boxes("Numerek", {8}));
        g.Pick("LiczbaNowy", Boxes("Liczba", {1, 2, 3, 4}) + Boxes("Numerek", {9}));
        QCOMPARE(g.Messages(), QStringList{QStringLiteral("BŁĄD|Taki wynik już istnieje!")});
        QCOMPARE(g.Bets().rowCount(), 2);
        // The bonus number is stored in field A6.
        QCOMPARE(g.Bets().Text(1, "A6"), QStringLiteral("8"));
        QVERIFY(g.Panel9().contains(QStringLiteral(" liczbowy z numerkiem) ")));
        // Bonus 8 narrows the search to the second bet, although both bets hold the number 2.
        g.Pick("HistoriaLiczbaSzukaj", Boxes("Liczba", {2}) + Boxes("Numerek", {8}));
        QCOMPARE(g.CurrentRow(), 1);
    }

    // A bet the tables cannot store (not a repeated one) is told as the database's failure,
    // naming the file, and the bets stay as they were.
    void betsTheTablesCannotStoreAreToldWithTheFile() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Page g(program);
        g.Run("Nowyplik");
        g.Spin("SpinEdit2")->setValue(3);
        g.Pick("LiczbaNowy", Boxes("Liczba", {1, 2, 3}));
        BazaTestSeam::Db(*g.o.baza).exec("PRAGMA query_only=ON");
        const QString failure =
            QStringLiteral("Błąd|Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n") +
            QString::fromStdString(g.o.baza->Path()) + QStringLiteral("\nTabele pozostały bez zmian.");
        // Both adding and editing are refused with the same message, which names the database
        // file's path.
        g.Pick("LiczbaNowy", Boxes("Liczba", {4, 5, 6}));
        QCOMPARE(g.Messages(), QStringList{failure});
        g.Pick("Edytuj", Boxes("Liczba", {4, 5, 6}));
        QCOMPARE(g.Messages(), QStringList{failure});
        // Only the bet added before writes were blocked remains, unchanged.
        QCOMPARE(g.Rows(3), QStringList{QStringLiteral("1 2 3")});
    }
};

// Creates the application object and runs each private slot as a test; the moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestGeneratorFiles)
#include "tst_generator_files.moc"
