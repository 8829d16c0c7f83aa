/*
 * Drives the simulation tab of a running program the way a player would, then checks the grids,
 * the status lines and the recorded prompts. Each test starts its own TestProgram for one edition,
 * and the Simulation wrapper reaches the tab's widgets by object name through that program's
 * window. A command that opens a modal dialog only returns once the dialog closes, so WhenModal
 * has to be armed before the command runs. It then acts inside the dialog from a polling timer.
 * Messages and questions are not shown on screen; they are read back from program.prompts.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "dialogs/d_pola.h"
#include "gui/d_oblicz.h"
#include "gui/table_model.h"
#include "simulation/d_szanse.h"
#include "support/program_machine.h"

namespace {

// The simulation tab of a running program, driven as a player does.
struct Simulation {
    // Keeps references to the program and to the window it had at construction, so a Simulation
    // must not outlive the program or be reused after a restart.
    explicit Simulation(TestProgram& program) : p(program), w(program.Window()) {}

    QString Text(const char* label) const { return Child<QLabel>(w, label)->text(); }
    void Run(const char* action) const { w.Action(QLatin1String(action))->trigger(); }
    // Types a number into a spin box as a player does: select all, type, leave the field.
    void Type(const char* spin, int value) const {
        QSpinBox* box = Child<QSpinBox>(w, spin);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        // Tab moves the focus out of the box, as a player leaving the field would, so anything
        // tied to finishing the edit happens before the next command runs.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The count goes into SpinEdit3 before "Generuj" is triggered, so the command reads the new
    // value.
    void GenerateBets(int count) const {
        Type("SpinEdit3", count);
        Run("Generuj");
    }
    // Same pattern as GenerateBets, with SpinEdit4 and "SymulGen" making simulated draws.
    void GenerateDraws(int count) const {
        Type("SpinEdit4", count);
        Run("SymulGen");
    }
    BazaTableModel& Model(TableId table) const { return *w.GridModel(table); }

    TestProgram& p;
    Tokno_glowne& w;
};

// Runs `step` once the next modal widget of type T is up.
template <typename T>
void WhenModal(QObject* context, std::function<void(T&)> step) {
    // The timer is a child of context, so it is destroyed with context even if no matching modal
    // ever appears; it polls every 5 ms.
    auto* poll = new QTimer(context);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, context, [poll, step = std::move(step)] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        // No modal yet, a modal of a different type, or one not yet shown: keep polling, so the
        // step always lands on the next visible T.
        if (!modal || !modal->isVisible()) return;
        // Stopping before the step runs means the step runs exactly once, even if the timer could
        // fire again while the step works inside the dialog's event loop.
        poll->stop();
        poll->deleteLater();
        step(*modal);
    });
    poll->start();
}

}  // namespace

class TestSimulation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Generated draws, a run with its balance lines, and the grids they fill.
    void runShowsBalanceLines() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Simulation s(program);
        s.w.CurrentPrices().BetPrices[0] = 20000;  // 2 zł
        s.GenerateBets(10);
        Child<QComboBox>(s.w, "ComboBox1")->setCurrentIndex(0);  // list every bet with a hit
        s.GenerateDraws(3);
        // Three generated draws give three comparison rows before any run, and the status still
        // says nothing has been computed.
        QCOMPARE(s.Model(TableId::WynPor).rowCount(), 3);
        QCOMPARE(s.Text("Panel7"), QStringLiteral("Symulacja nie obliczona "));

        s.Run("SymulRun");
        QVERIFY2(s.Text("Panel7").startsWith(QStringLiteral("Symulację obliczono ")), qPrintable(s.Text("Panel7")));
        // Row 2 is the third and last draw, which the balance line quotes as step 3.
        const QString balance = s.Model(TableId::WynPor).Text(2, "Saldo");
        QCOMPARE(s.Text("Panel10"),
                 QStringLiteral("Szacowany bilans pieniężny zakładów = %1 ( w ostatnim 3 kroku )").arg(balance));
        // Min and Max are each a signed amount with two digits after a decimal comma, then a step
        // from 1 to 3.
        QVERIFY2(QRegularExpression(QStringLiteral("^Skrajne przypadki: Min= -?\\d+,\\d\\d zł w kroku [123]; "
                                                   "Max= -?\\d+,\\d\\d zł w kroku [123]$"))
                     .match(s.Text("Panel11"))
                     .hasMatch(),
                 qPrintable(s.Text("Panel11")));
        // Every pair with a hit is counted: the totals add up to at most 10 bets x 3 draws.
        int pairs = 0;
        for (int r = 0; r < s.Model(TableId::Traf).rowCount(); ++r)
            pairs += s.Model(TableId::Traf).Text(r, "Ile").toInt();
        // Each of the 10 bets can hit each of the 3 draws at most once, so the totals are between
        // 1 and 30.
        QVERIFY(pairs > 0 && pairs <= 30);
        QVERIFY(program.prompts.messages.isEmpty());

        // "Sortowanie wynikiem" lists the best hits first.
        BazaTableModel& hitBets = s.Model(TableId::WynTraf);
        // The ordering is only worth checking with two or more rows.
        if (hitBets.rowCount() > 1) {
            Child<QComboBox>(s.w, "ComboBox2")->setCurrentIndex(1);
            for (int r = 1; r < hitBets.rowCount(); ++r)
                QVERIFY(hitBets.Text(r - 1, "Powtorzenie").toInt() >= hitBets.Text(r, "Powtorzenie").toInt());
        }

        // The lines are there again after a restart.
        const QString line10 = s.Text("Panel10");
        // A new Simulation is built after the restart instead of reusing s, whose window reference
        // was taken before it.
        QVERIFY(program.Restart());
        QCOMPARE(Simulation(program).Text("Panel10"), line10);
    }

    // "Przerwij obliczenia" stops the run: the status says so and the hit totals stay empty.
    void abortLeavesTotalsEmpty() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Simulation s(program);
        // 100 000 bets against 10 000 draws keep the run going long enough for the progress window
        // to appear and be clicked.
        s.GenerateBets(100000);
        s.GenerateDraws(10000);
        Tdialog_oblicz& progress = s.w.ProgressWindow();
        // The timer lives on the stack for the whole test, because Run blocks while the progress
        // window is up and the click comes from inside that wait.
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!progress.isVisible()) return;
            poll.stop();
            QTest::mouseClick(progress.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        poll.start();
        s.Run("SymulRun");
        QCOMPARE(s.Text("Panel7"), QStringLiteral("Symulację przerwano "));
        QCOMPARE(s.Model(TableId::Traf).rowCount(), 0);
        // After the abort the main window is enabled again and the DBGrid3 grid is not left
        // hidden.
        QVERIFY(s.w.isEnabled());
        QVERIFY(!Child<QTableView>(s.w, "DBGrid3")->isHidden());
    }

    // A draw typed by hand, the clearing question, and the refusals with their messages.
    void handEntryClearAndRefusals() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Simulation s(program);
        // A fresh program has no historical draws, so this command is refused with an error.
        s.Run("SymulHist");
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages[0].title, QStringLiteral("Błąd"));
        QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Brak wyników historycznych."));

        // Armed before "SymulKey", because the manual entry dialog is modal and Run only returns
        // after SpeedButton1 closes it.
        WhenModal<Tdialog_pola>(this, [](Tdialog_pola& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Wprowadź ręcznie"));
            for (int n : {3, 9, 17, 22, 40, 49})
                QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("Liczba%1").arg(n)), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        });
        s.Run("SymulKey");
        QCOMPARE(s.Model(TableId::WynPor).rowCount(), 1);
        QCOMPARE(s.Model(TableId::WynPor).Text(0, "A1"), QStringLiteral("3"));
        QCOMPARE(s.Model(TableId::WynPor).Text(0, "A6"), QStringLiteral("49"));

        // No answer is queued, so the question is answered No and the row stays.
        s.Run("SymulClear");  // answered No
        QCOMPARE(program.prompts.questions.last().text,
                 QStringLiteral("Czy na pewno usunąć wszystkie wyniki symulacji?"));
        QCOMPARE(s.Model(TableId::WynPor).rowCount(), 1);
        // The next question takes this queued Yes, so the second clear empties the table and
        // resets the status.
        program.prompts.questionAnswers.enqueue(true);
        s.Run("SymulClear");
        QCOMPARE(s.Model(TableId::WynPor).rowCount(), 0);
        QCOMPARE(s.Text("Panel7"), QStringLiteral("Symulacja nie obliczona "));
    }

    void bonusEditionNeedsBonusNumbers() {
        TestProgram program(kPelisort);
        QVERIFY(program.Start());
        const Simulation s(program);
        QTest::mouseClick(Child<QRadioButton>(s.w, "RadioButton2"), Qt::LeftButton);  // bets without bonus numbers
        s.GenerateBets(5);
        s.GenerateDraws(2);
        // The generated draws still carry a value in A6.
        QCOMPARE(s.Model(TableId::WynPor).Text(0, "A6").isEmpty(), false);
        s.Run("SymulRun");
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages[0].title, QStringLiteral("BŁĄD"));
        QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Błędna ilość generowanych liczb lu brak numerka!"));
        QCOMPARE(s.Text("Panel7"), QStringLiteral("Symulacja nie obliczona "));
    }

    // The odds of one bet of six over all 13 983 816 draws.
    void oddsOfTheSet() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Simulation s(program);
        s.w.CurrentPrices().BetPrices[0] = 30000;  // 3 zł
        s.GenerateBets(1);
        QString anyRow, stake;
        WhenModal<Tdialog_szanse>(this, [&](Tdialog_szanse& dialog) {
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("TabelaSzans"));
            // The last row of the odds table is read. With 13 983 816 possible draws and 260 624
            // winning ones, 13 983 816 / 260 624 ≈ 53,66, shown with a Polish decimal comma.
            const int last = table->rowCount() - 1;
            anyRow =
                table->item(last, 0)->text() + "|" + table->item(last, 1)->text() + "|" + table->item(last, 2)->text();
            stake = dialog.findChild<QLabel*>(QStringLiteral("Label3"))->text();
            dialog.accept();
        });
        s.Run("SzanseZestawu");
        QCOMPARE(anyRow, QStringLiteral("Dowolna wygrana|260 624|1 : 53,66"));
        QCOMPARE(stake, QStringLiteral("Stawka na losowanie: 3,00 zł"));
    }
};

QTEST_MAIN(TestSimulation)
#include "tst_simulation.moc"
