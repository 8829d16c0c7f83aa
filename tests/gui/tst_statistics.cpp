/*
 * Runs the statistics commands on a loaded draw history and checks the status line, the result
 * grid, the sort buttons, the chart and the recorded prompts. Stats reaches the window's widgets
 * by object name, and the program objects give it the shared number dialog. LoadHistory writes
 * draws straight into the database, reloads the history grid and opens the statistics tab. Modal
 * dialogs are answered by WhenModal steps, which are armed before the command that opens them.
 * Several tests restart the program to check that the chosen statistic and its settings come back.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "../support/baza_test_seam.h"
#include "../support/history_rows.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "dialogs/d_pola.h"
#include "dialogs/d_poszukiwacz.h"
#include "gui/table_model.h"
#include "stats/d_kon.h"
#include "stats/d_poprzedni.h"
#include "stats/o_wykres.h"
#include "stats/statistics_page.h"
#include "support/modal_script.h"
#include "support/program_machine.h"

namespace {

struct Stats {
    // Holds references to the program's objects and window, so it is rebuilt after each Restart
    // rather than reused.
    explicit Stats(const TestProgram& program) : o(*program.objects), w(program.Window()) {}

    template <typename T>
    T* Get(const char* name) const {
        return Child<T>(w, name);
    }
    QString Status() const { return Get<QLabel>("Panel5")->text(); }
    QString Text(const char* label) const { return Get<QLabel>(label)->text(); }
    void Run(const char* action) const { w.Action(QLatin1String(action))->trigger(); }
    BazaTableModel& Results() const { return *w.GridModel(TableId::Wynik); }
    void Click(const char* button) const { QTest::mouseClick(Get<QAbstractButton>(button), Qt::LeftButton); }
    // A button counts as red only when its active ButtonText colour is exactly Qt::red.
    bool Red(const char* button) const {
        return Get<QPushButton>(button)->palette().color(QPalette::Active, QPalette::ButtonText) == QColor(Qt::red);
    }
    // Which of the three sort buttons are enabled and which is red: "+R +b -b".
    QString SortButtons() const {
        QStringList s;
        for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3"})
            s << QString(Get<QPushButton>(b)->isEnabled() ? "+" : "-") + (Red(b) ? "R" : "b");
        return s.join(' ');
    }
    bool Shown(const char* field) const {
        const int column = Results().ColumnOf(field);
        // A field with no column in the results model gives a negative index and counts as not
        // shown, the same as a hidden column.
        return column >= 0 && !w.Grid(TableId::Wynik)->isColumnHidden(column);
    }
    QString Row(int row, int fields) const {
        QStringList s;
        for (int f = 1; f <= fields; ++f) s << Results().Text(row, NumberFieldName(f));
        // With fields = 1 and a row holding number 1 repeated three times, the result is "1 x3".
        return s.join(' ') + " x" + Results().Text(row, "Powtorzenie");
    }
    // Marks numbers in the number dialog the next command opens ("Liczba7").
    void PickNumbers(const QStringList& boxes) const {
        Tdialog_pola* pola = o.pola.get();
        // The step ignores its argument and searches the dialog held by the program objects. With
        // an empty list it only presses SpeedButton1, which confirms the dialog with nothing
        // marked.
        WhenModal<Tdialog_pola>([pola, boxes](Tdialog_pola&) {
            for (const QString& box : boxes) QTest::mouseClick(pola->findChild<QWidget*>(box), Qt::LeftButton);
            QTest::mouseClick(pola->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        });
    }

    ProgramObjects& o;
    Tokno_glowne& w;
};

void LoadHistory(TestProgram& program, const std::vector<TestDraw>& draws) {
    // The rows go in behind the grid's back, so the history grid is reloaded to show them.
    InsertDraws(program.Baza(), draws);
    program.Window().ReloadGrid(TableId::Historia);
    // The player goes to the statistics tab.
    Child<QTabWidget>(program.Window(), "PageControl1")->setCurrentIndex(2);
}

}  // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Singles over the real history, sorting, the chart, and the statistic as it was after a restart.
    void frequenciesSortChartAndRestart() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        LoadHistory(program, ReadHistoryFixture(LOTTO_FIXTURES "/histories/dl.txt"));
        {
            const Stats s(program);
            s.Run("Liczebosc");
            QCOMPARE(s.Status(), QStringLiteral("Liczebność pojedynczych "));
            // One row per number from 1 to 49; before any sorting the first row holds number 1.
            QCOMPARE(s.Results().rowCount(), 49);
            QCOMPARE(s.SortButtons(), QStringLiteral("+R +b -b"));
            QVERIFY(s.Shown("Powtorzenie"));
            QVERIFY(!s.Shown("Kolejny") && !s.Shown("DataStr") && !s.Shown("Opis"));
            QCOMPARE(s.Results().Text(0, "A1"), QStringLiteral("1"));

            // BitBtn2 sorts by frequency: the red mark moves to it and the counts come out
            // non-increasing.
            s.Click("BitBtn2");
            QCOMPARE(s.SortButtons(), QStringLiteral("+b +R -b"));
            const int most = s.Results().Text(0, "Powtorzenie").toInt();
            QVERIFY(most >= s.Results().Text(1, "Powtorzenie").toInt());
            QVERIFY(most >= s.Results().Text(48, "Powtorzenie").toInt());

            s.Run("Wykres");
            Tokno_wykres* chart = program.objects->statistics->ChartWindow();
            QVERIFY(chart && chart->isVisible());
            QCOMPARE(chart->Chart()->title(), QStringLiteral("Liczebność pojedynczych"));
            QCOMPARE(chart->Chart()->series().size(), 2);  // bars and the expected frequency
            // The file name is queued before the save button is clicked, so the save prompt
            // returns it instead of asking.
            program.prompts.fileNames.enqueue(program.machine.dir.filePath("wykres.png"));
            QTest::mouseClick(Child<QPushButton>(*chart, "BitBtn1"), Qt::LeftButton);
            QVERIFY(QImage(program.machine.dir.filePath("wykres.png")).width() > 100);
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(program.machine.dir.filePath("wykres.pdf"));
            // The chart is printed into a PDF file; a size above 1000 bytes shows that something
            // was drawn.
            chart->PrintTo(printer);
            QVERIFY(QFileInfo(program.machine.dir.filePath("wykres.pdf")).size() > 1000);
        }
        QVERIFY(program.Restart());
        const Stats s(program);
        QCOMPARE(s.Status(), QStringLiteral("Liczebność pojedynczych "));
        QCOMPARE(program.objects->statistics->StatisticsKind(), 1);
        QCOMPARE(s.SortButtons(), QStringLiteral("+b +R -b"));
        QCOMPARE(s.Results().rowCount(), 49);

        // Clearing asks first; No keeps the rows.
        s.Run("ToolButton53");
        // No answer was queued, so the clearing question was answered No and the 49 rows stay.
        QCOMPARE(s.Results().rowCount(), 49);
        program.prompts.questionAnswers.enqueue(true);
        s.Run("ToolButton53");
        QCOMPARE(program.prompts.questions.last().text, QStringLiteral("Czy na pewno usunąć statystykę?"));
        QCOMPARE(s.Results().rowCount(), 0);
        QCOMPARE(s.Status(), QStringLiteral("Statystyka nie obliczona "));
    }

    void pairsWithAFixedGroupAndMultiplicity() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        LoadHistory(program, {{"01.01.2005", {1, 2, 3, 4, 5, 6}},
                              {"08.01.2005", {1, 2, 7, 8, 9, 10}},
                              {"15.01.2005", {1, 7, 12, 13, 14, 15}},
                              {"22.01.2005", {1, 7, 8, 20, 30, 40}}});
        const Stats s(program);
        // With StatCiag checked, the numbers picked next become the fixed group that every counted
        // draw must contain.
        s.Get<QCheckBox>("StatCiag")->setChecked(true);
        s.PickNumbers({QStringLiteral("Liczba7"), QStringLiteral("Liczba12")});
        s.Run("Liczebosc");
        // Only draws 3 holds 7 and 12: nothing is drawn twice among them.
        QCOMPARE(s.Status(), QStringLiteral("Liczebność pojedynczych z ciągiem 7, 12 "));
        QCOMPARE(s.Results().rowCount(), 0);
        QCOMPARE(program.objects->statistics->FixedRun(), (std::vector<int>{7, 12}));

        s.PickNumbers({QStringLiteral("Liczba7")});
        s.Run("Liczebosc");
        QCOMPARE(s.Status(), QStringLiteral("Liczebność pojedynczych z ciągiem 7 "));
        // Draws 2, 3 and 4 hold 7. Among them 1 appears three times and 8 twice, and every other
        // number appears once and is not listed; 7 itself is not listed either.
        QCOMPARE(s.Results().rowCount(), 2);
        QCOMPARE(s.Row(0, 1), QStringLiteral("1 x3"));
        QCOMPARE(s.Row(1, 1), QStringLiteral("8 x2"));

        // No number chosen: nothing changes.
        s.PickNumbers({});
        s.Run("Liczebosc");
        // Confirming with no number picked leaves the previous two rows in place.
        QCOMPARE(s.Results().rowCount(), 2);

        // 1 and 7 together in draws 3 and 4: gaps 0; 1 and 2 in draws 1 and 2.
        QString shown;
        // Both steps are armed before "HistoriaWystap": the number dialog's step and this one each
        // wait for their own dialog type, so they fire in the order the command opens the dialogs.
        WhenModal<Tdialog_poszukiwacz>([&shown](Tdialog_poszukiwacz& d) {
            for (const char* label : {"Label6", "Label7", "Label8", "Label9", "Label10"})
                shown += d.findChild<QLabel*>(QLatin1String(label))->text() + QLatin1Char(' ');
            d.accept();
        });
        s.PickNumbers({QStringLiteral("Liczba1"), QStringLiteral("Liczba7")});
        s.Run("HistoriaWystap");
        QCOMPARE(shown, QStringLiteral("1,7 4 3 0 0 "));
        s.PickNumbers({QStringLiteral("Liczba3")});
        s.Run("HistoriaWystap");
        // Number 3 appears only in draw 1, so it never occurs more than once.
        QCOMPARE(program.prompts.messages.last().text, QStringLiteral("Brak wielokrotnego występowania kombinacji."));
        s.PickNumbers({QStringLiteral("Liczba49")});
        s.Run("HistoriaWystap");
        // Number 49 appears in none of the four draws.
        QCOMPARE(program.prompts.messages.last().text, QStringLiteral("Nie znaleziono."));
    }

    void drawStatistics() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        LoadHistory(program, ReadHistoryFixture(LOTTO_FIXTURES "/histories/dl.txt", 500));
        const Stats s(program);

        s.Run("Prz_NParz");
        QCOMPARE(s.Status(), QStringLiteral("Liczebności parzystych i nieparzystych "));
        QCOMPARE(s.Results().rowCount(), 500);
        QVERIFY(s.Get<QGroupBox>("GroupBox5")->isVisible());
        // Each of the 500 draws has six numbers, and each number is either even or odd, so the two
        // counts add up to 3000.
        QCOMPARE(s.Text("Label11").toInt() + s.Text("Label14").toInt(), 500 * 6);
        QCOMPARE(s.SortButtons(), QStringLiteral("+b +b +R"));
        QVERIFY(s.Shown("Opis") && s.Shown("Kolejny") && !s.Shown("Powtorzenie"));

        // Last digit 3, typed into the dialog.
        WhenModal<Tdialog_kon>([](Tdialog_kon& d) {
            QSpinBox* spin = Child<QSpinBox>(d, "SpinEdit1");
            spin->selectAll();
            QTest::keyClicks(spin, "3");
            QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        s.Run("Koncowki");
        QCOMPARE(s.Status(), QStringLiteral("Liczebności końcówki 3 "));
        QVERIFY(s.Get<QGroupBox>("GroupBox9")->isVisible());
        QVERIFY(!s.Get<QGroupBox>("GroupBox5")->isVisible());
        int sum = 0;
        for (const char* k : {"Kon1", "Kon2", "Kon3", "Kon4", "Kon5", "Kon6", "Kon7", "Kon8", "Kon9", "Kon10"})
            sum += s.Text(k).toInt();
        // The ten labels together account for all 3000 drawn numbers.
        QCOMPARE(sum, 500 * 6);
        // Cancelled: nothing changes.
        WhenModal<Tdialog_kon>(
            [](Tdialog_kon& d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtn2"), Qt::LeftButton); });
        s.Run("Koncowki");
        QCOMPARE(s.Status(), QStringLiteral("Liczebności końcówki 3 "));

        s.Run("Ostatnie");
        QCOMPARE(s.Status(), QStringLiteral("Ostatnie wystąpienia liczb "));
        QCOMPARE(s.Results().rowCount(), 49);
        QCOMPARE(s.SortButtons(), QStringLiteral("+b -b +R"));

        s.Run("HistoriaPrzedzial");
        QCOMPARE(s.Status(), QStringLiteral("Przedział liczb "));
        QCOMPARE(s.Results().rowCount(), 500);

        WhenModal<Tdialog_poprzedni>(
            [](Tdialog_poprzedni& d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton); });
        s.Run("StatPoprzedni");
        QCOMPARE(s.Status(), QStringLiteral("Powtórzanie liczb z wyników poprzedzających "));
        // Each draw is compared with the draw before it, and the first draw has none, so 500 draws
        // give 499 rows, starting at draw 2.
        QCOMPARE(s.Results().rowCount(), 499);
        QCOMPARE(s.Results().Text(0, "Kolejny"), QStringLiteral("2"));

        // A row that cannot be written: the message, an empty table, "Błąd obliczeń".
        BazaTestSeam::Db(program.Baza())
            .exec(
                "CREATE TEMP TRIGGER refuse BEFORE INSERT ON WynikT WHEN NEW.Kolejny = 7 BEGIN SELECT RAISE(ABORT, "
                "'x'); "
                "END");
        // The temporary trigger set up just above aborts the insert of the row whose Kolejny is 7.
        // The command reports the failing record, leaves the results table empty and sets the
        // status to "Błąd obliczeń".
        s.Run("HistoriaPrzedzial");
        QCOMPARE(program.prompts.messages.last().title, QStringLiteral("UWAGA"));
        QCOMPARE(program.prompts.messages.last().text,
                 QStringLiteral("Błąd bazodanowy przy 7 rekordzie!\n\rZmniejsz liczbę wyników historycznych."));
        QCOMPARE(s.Results().rowCount(), 0);
        QCOMPARE(s.Status(), QStringLiteral("Błąd obliczeń"));
    }

    void repeatsDialog() {
        int picks = 0;
        // The picker returns an empty PickedDraw the first time, as a cancelled pick would, and
        // record 3 after that.
        Tdialog_poprzedni dialog([&picks] {
            ++picks;
            return picks == 1 ? PickedDraw{} : PickedDraw{3, " 1 2 3 4 5 6 "};
        });
        dialog.show();
        auto* ok = Child<QPushButton>(dialog, "BitBtn1");
        auto* pick = Child<QToolButton>(dialog, "SpeedButton1");
        QVERIFY(ok->isEnabled() && !pick->isEnabled());
        QTest::mouseClick(Child<QRadioButton>(dialog, "RadioButton2"), Qt::LeftButton);
        // Choosing RadioButton2 needs a draw to be picked, so OK stays disabled until one is.
        QVERIFY(!ok->isEnabled() && pick->isEnabled());
        QTest::mouseClick(pick, Qt::LeftButton);  // cancelled pick: still nothing chosen
        QVERIFY(!ok->isEnabled());
        QTest::mouseClick(pick, Qt::LeftButton);
        QVERIFY(ok->isEnabled());
        QCOMPARE(Child<QLabel>(dialog, "Panel1")->text(), QStringLiteral(" 1 2 3 4 5 6 "));
        QTest::mouseClick(ok, Qt::LeftButton);
        // OK confirms mode 2 with the draw picked on the second try.
        QCOMPARE(dialog.Mode(), 2);
        QCOMPARE(dialog.Chosen().recordNumber, 3);
    }

    void bonusEditionComponents() {
        TestProgram program(kPelisort);
        QVERIFY(program.Start());
        LoadHistory(program, RandomDraws(300, 45, 4, 36, 9));
        const Stats s(program);
        QVERIFY(program.Window().findChild<QGroupBox*>(QStringLiteral("GroupBox12")));

        auto* level = s.Get<QComboBox>("StatLicz");
        // The last entry of StatLicz is the highest level, which the history's numbers alone
        // cannot fill; counting the bonus number as a number allows it.
        level->setCurrentIndex(level->count() - 1);  // "Liczebność piątek"
        s.Run("Liczebosc");
        QCOMPARE(program.prompts.messages.last().text, QStringLiteral("Za mało liczb w wynikach historycznych."));
        s.Click("RadioButton5");  // "z numerkiem jako liczba"
        s.Run("Liczebosc");
        QCOMPARE(s.Status(), QStringLiteral("Liczebność piątek  z numerkiem jako liczba"));

        s.Click("RadioButton4");  // "tylko dla numerka"
        const int messages = program.prompts.messages.size();
        s.Run("Prz_NParz");
        // This command is refused with exactly one information message while only the bonus number
        // is chosen.
        QCOMPARE(program.prompts.messages.size(), messages + 1);
        QCOMPARE(program.prompts.messages.last().title, QStringLiteral("Informacja"));
        QCOMPARE(program.prompts.messages.last().text,
                 QStringLiteral("Dla wybranych składowych statystyki ta funkcja jest niedostępna."));
        level->setCurrentIndex(0);
        s.Run("Liczebosc");
        QCOMPARE(s.Status(), QStringLiteral("Liczebności numerków "));
        QVERIFY(s.Results().rowCount() > 30);

        s.Click("RadioButton6");  // "dla numerka", every value
        s.Run("Ostatnie");
        QCOMPARE(s.Status(), QStringLiteral("Ostatnie wystąpienia liczb dla numerka 1-36 "));
        QVERIFY(!s.Shown("Kolejny"));
        s.Run("Wykres");
        QVERIFY(program.objects->statistics->ChartWindow());

        QVERIFY(program.Restart());
        const Stats again(program);
        // The bonus-number choice and the last statistic both come back after the restart.
        QVERIFY(again.Get<QRadioButton>("RadioButton6")->isChecked());
        QCOMPARE(again.Status(), QStringLiteral("Ostatnie wystąpienia liczb dla numerka 1-36 "));
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
