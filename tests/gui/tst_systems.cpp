/*
 * Drives the main window and its modal dialogs through whole player tasks: systems from the menu,
 * counting, adding a number, merging bets and the consecutive and sum filters, including aborts,
 * read-only tables and the bonus edition. A dialog opened by an action blocks in its own event
 * loop, so each test first queues the answer with OnModal and only then runs the action; the
 * queued timer then fires inside that loop. Page wraps a started TestProgram and reaches widgets,
 * actions and the bet grid by object name. Messages the program would show land in
 * program.prompts, so tests read them there and clear them between steps.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "../support/baza_test_seam.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "data/baza.h"
#include "dialogs/d_pola.h"
#include "dialogs/d_poszukiwacz.h"
#include "generator/d_podobne.h"
#include "generator/d_polacz.h"
#include "generator/d_sumy.h"
#include "generator/generator_page.h"
#include "gui/d_oblicz.h"
#include "gui/table_model.h"
#include "support/program_machine.h"

namespace {

// Runs `step` once the modal dialog named `name` is the active modal window.
void OnModal(const QString& name, std::function<void(QDialog&)> step) {
    // The timer is parented to qApp, not to the caller, so it survives the caller's return and
    // keeps polling inside the dialog's modal loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, name, step = std::move(step)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Another modal window, or the named dialog not yet shown, leaves the timer running, so
        // the next tick 5 ms later checks again.
        if (!dialog || dialog->objectName() != name || !dialog->isVisible()) return;
        // Stopping before `step` runs means a step that itself waits in a nested loop cannot fire
        // this handler a second time; deleteLater defers freeing the timer whose handler is still
        // running.
        poll->stop();
        poll->deleteLater();
        step(*dialog);
    });
    poll->start();
}

void Click(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<QWidget*>(QLatin1String(name));
    // qFatal ends the whole run, because a test that cannot find the widget cannot go on driving
    // the dialog.
    if (!widget) qFatal("no widget %s", name);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Types a new value into a spin box: select all, then the digits, as a player does.
void Type(QSpinBox* spin, int value) {
    // Ctrl+A selects the current text so the typed digits replace it: a box holding 2 that gets 3
    // typed reads 3, not 23.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
}

struct Page {
    // Both members are references, so the TestProgram must outlive the Page.
    explicit Page(const TestProgram& program) : o(*program.objects), w(program.Window()) {}

    QString Text(const char* label) const { return Child<QLabel>(w, label)->text(); }
    QSpinBox* Spin(const char* name) const { return Child<QSpinBox>(w, name); }
    // Actions are found by object name and triggered, the same path a menu click takes.
    void Run(const char* action) const { w.Action(QLatin1String(action))->trigger(); }
    // Generates `count` random bets, typing the count as a player does.
    void Generate(int count) const {
        Type(Spin("SpinEdit3"), count);
        Run("Generuj");
    }
    BazaTableModel& Bets() const { return *w.GridModel(TableId::Liczba); }
    // Each bet comes back as text of its first `fields` numbers separated by single spaces, which
    // is how the comparisons below spell rows.
    QStringList Rows(int fields) const { return NumberRows(Bets(), fields); }
    // Runs `action`, which opens the number dialog: clears it, clicks the numbers (bonus numbers
    // negative) and closes it; `inspect` sees the dialog first.
    void PickNumbers(const char* action, const QList<int>& numbers,
                     const std::function<void(Tdialog_pola&)>& inspect = {}) const {
        // The number dialog is the single instance held in ProgramObjects, so the step reaches it
        // through this reference rather than the QDialog argument.
        Tdialog_pola& pola = *o.pola;
        OnModal(QStringLiteral("Tdialog_pola"), [&pola, numbers, inspect](QDialog&) {
            // `inspect` runs before the clearing click, so it sees the dialog exactly as the
            // action filled it.
            if (inspect) inspect(pola);
            Click(pola, "SpeedButton2");
            for (const int n : numbers) {
                // A positive number maps to a main-grid box and a negative one to a bonus box: 17
                // becomes "Liczba17", -3 becomes "Numerek3".
                const QString box = n > 0 ? QStringLiteral("Liczba%1").arg(n) : QStringLiteral("Numerek%1").arg(-n);
                QTest::mouseClick(pola.findChild<QWidget*>(box), Qt::LeftButton);
            }
            Click(pola, "SpeedButton1");
        });
        // The answer must be queued before this call, since the action blocks until the dialog
        // closes.
        Run(action);
    }

    ProgramObjects& o;
    Tokno_glowne& w;
};

// Eight numbers fed both to system 6/8/4 and to the guarantee check, so both report over the same
// set.
const QList<int> kEight{5, 11, 17, 23, 30, 41, 44, 49};

}  // namespace

class TestSystems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets a Polish default locale so formatted numbers and texts match the expected strings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // ReadRunThreshold opens the dialog itself and blocks; the answer queued before it checks the
    // 2 to 6 range and default 2, types 3 and accepts, so the call returns 3; the second round
    // presses BitBtn2 and the call returns 0.
    void consecutiveDialog() {
        int threshold = -1;
        OnModal(QStringLiteral("Tdialog_podobne"), [](QDialog& d) {
            auto* spin = d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"));
            QCOMPARE(spin->minimum(), 2);
            QCOMPARE(spin->maximum(), 6);
            QCOMPARE(spin->value(), 2);
            QCOMPARE(d.windowTitle(), QStringLiteral("Eliminacja liczb kolejnych"));
            Type(spin, 3);
            Click(d, "BitBtn1");
        });
        threshold = Tdialog_podobne::ReadRunThreshold(nullptr, 6);
        QCOMPARE(threshold, 3);
        OnModal(QStringLiteral("Tdialog_podobne"), [](QDialog& d) { Click(d, "BitBtn2"); });
        QCOMPARE(Tdialog_podobne::ReadRunThreshold(nullptr, 6), 0);
    }

    void sumDialog() {
        const SumRangeLimits limits = SumLimits(kKabrimet);
        // Queues the reply, then calls ReadSumRange, which blocks in the dialog; a successful read
        // yields "low-high", anything else an empty text, so one comparison covers both outcomes.
        const auto answer = [&](int low, int high, const char* button) {
            OnModal(QStringLiteral("Tdialog_sumy"), [low, high, button](QDialog& d) {
                Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")), low);
                Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit2")), high);
                Click(d, button);
            });
            int l = 0, h = 0;
            const bool ok = Tdialog_sumy::ReadSumRange(nullptr, limits, l, h);
            return ok ? QStringLiteral("%1-%2").arg(l).arg(h) : QString();
        };
        QCOMPARE(answer(100, 200, "BitBtn1"), QStringLiteral("100-200"));
        QCOMPARE(answer(100, 100, "BitBtn1"), QString());  // low not below high: nothing
        // BitBtn2 closes without accepting, so no range is returned even for a valid pair.
        QCOMPARE(answer(100, 200, "BitBtn2"), QString());
        // Building the dialog directly, without opening it, shows the range it starts from for
        // this edition's limits: 21 to 279.
        Tdialog_sumy shown(limits);
        QCOMPARE(shown.Low(), 21);
        QCOMPARE(shown.High(), 279);
    }

    void mergeDialogOffersOnlyStorableSizes() {
        // Six-number bets with a limit of 12 offer the sizes 7 to 12, six entries starting at "7",
        // and MergeSize takes the selected first entry.
        Tdialog_polacz six(6, 12);
        auto* list = six.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        QCOMPARE(list->count(), 6);
        QCOMPARE(list->itemText(0), QStringLiteral("7"));
        QCOMPARE(six.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("6"));
        QCOMPARE(six.findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("a jej przerwanie spowoduje cześciową"));
        QCOMPARE(six.MergeSize(), 7);
        // Bonus edition: bets of 3 numbers can only grow to 4.
        Tdialog_polacz three(3, kPelisort.MaxMarks);
        QCOMPARE(three.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 1);
        // Nothing to offer: "Połącz" cannot be pressed.
        Tdialog_polacz none(6, 6);
        QVERIFY(!none.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isEnabled());
        QCOMPARE(none.MergeSize(), 0);
    }

    // A system from the menu: its guarantee under the grid, the bets, the set's guarantee check,
    // counting, adding a number and merging.
    void systemCountAddAndMerge() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Page g(program);
        QString note;
        QString caption;
        // The system action opens the number dialog; the inspect step records its guarantee line
        // and title while it is still shown.
        g.PickNumbers("Sys6_8_4", kEight, [&](Tdialog_pola& pola) {
            note = pola.findChild<QLabel*>(QStringLiteral("Gwarancja"))->text();
            caption = pola.windowTitle();
        });
        QCOMPARE(caption, QStringLiteral("Edycja systemu 6/8/4"));
        QCOMPARE(note, QStringLiteral("Gwarancja: 3 z 3, 4 z 5, 5 z 6"));
        // After closing, the guarantee line is empty again, so it does not carry over into the
        // next use of the shared dialog.
        QVERIFY(g.o.pola->findChild<QLabel*>(QStringLiteral("Gwarancja"))->text().isEmpty());
        // System 6/8/4 turns the eight numbers into four bets of six, in this order.
        QCOMPARE(g.Rows(6), (QStringList{QStringLiteral("5 11 17 23 30 41"), QStringLiteral("5 11 17 23 44 49"),
                                         QStringLiteral("5 11 30 41 44 49"), QStringLiteral("17 23 30 41 44 49")}));
        // SpinEdit2 shows the numbers per bet and SpinEdit3 the bet count, both following the new
        // set.
        QCOMPARE(g.Spin("SpinEdit2")->value(), 6);
        QCOMPARE(g.Spin("SpinEdit3")->value(), 4);
        QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("4 ciągów ( ciąg 6 liczbowy ) ")));

        // Too few numbers: nothing changes.
        g.PickNumbers("Sys6_9_12", {1, 2, 3});
        QCOMPARE(g.Bets().rowCount(), 4);

        // The set's guarantee over the system's numbers, offered again.
        g.PickNumbers("SprawdzGwarancje", kEight);
        // The check reports once, through a message rather than the bet grid.
        QCOMPARE(program.prompts.messages.size(), 1);
        const QString report = program.prompts.messages.takeFirst().text;
        QVERIFY2(report.contains(QStringLiteral("Gwarancja: 3 z 3, 4 z 5, 5 z 6")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("4 z 4: nie, np. ")), qPrintable(report));

        // Counting: 17 is in bets 1, 2 and 4.
        QString shown;
        // Only the first count is expected to open the result dialog; the two counts after it
        // report by message, which the assertions below check.
        OnModal(QStringLiteral("Tdialog_poszukiwacz"), [&](QDialog& d) {
            for (const char* label : {"Label6", "Label7", "Label8", "Label9", "Label10"})
                shown += d.findChild<QLabel*>(QLatin1String(label))->text() + QLatin1Char(' ');
            Click(d, "BitBtn1");
        });
        g.PickNumbers("LiczebnoscLiczba", {17});
        // The five labels are read in order and joined with a trailing space each.
        QCOMPARE(shown, QStringLiteral("17 4 3 0 1 "));
        g.PickNumbers("LiczebnoscLiczba", {5, 30, 44});
        g.PickNumbers("LiczebnoscLiczba", {1});
        QCOMPARE(program.prompts.messages.size(), 2);
        QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Brak wielokrotnego występowania kombinacji."));
        QCOMPARE(program.prompts.messages[1].text, QStringLiteral("Nie znaleziono."));
        QCOMPARE(program.prompts.messages[1].title, QStringLiteral("UWAGA"));
        // Cleared so the next step's message count starts from zero.
        program.prompts.messages.clear();

        // Adding a number some bet holds is refused; a new one widens every bet.
        g.PickNumbers("GenPlusJeden", {44});
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages.takeFirst().text,
                 QStringLiteral("Wybrana liczba zawiera się już w ciągach."));
        // Number 1 is in no bet, so it is added to all four; the first bet, kept sorted, becomes
        // "1 5 11 17 23 30 41".
        g.PickNumbers("GenPlusJeden", {1});
        QCOMPARE(g.Rows(7).first(), QStringLiteral("1 5 11 17 23 30 41"));
        QCOMPARE(g.Spin("SpinEdit2")->value(), 7);
        QCOMPARE(g.o.generator->State().MarksPerBet, 7);

        // Merging the four bets of 7 into bets of 9: the first two share 5 numbers and make one
        // bet of 9, which holds the other two.
        OnModal(QStringLiteral("Tdialog_polacz"), [](QDialog& d) {
            auto* list = d.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            // From bets of 7 the list offers 8 to 12, five entries; one Down key moves the choice
            // from 8 to 9.
            QCOMPARE(list->count(), 5);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            Click(d, "BitBtn1");
        });
        g.Run("Laczenie");
        QCOMPARE(g.o.generator->State().MarksPerBet, 9);
        QCOMPARE(g.Spin("SpinEdit2")->value(), 9);
        QCOMPARE(g.Rows(9), QStringList{QStringLiteral("1 5 11 17 23 30 41 44 49")});
        QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("1 ciągów ( ciąg 9 liczbowy )")));
        QVERIFY(program.prompts.messages.isEmpty());
    }

    void filtersThroughTheMainWindow() {
        TestProgram program(kKabrimet);
        // This test starts the program with 3, as the read-only test does.
        QVERIFY(program.Start(3));
        const Page g(program);
        g.Generate(2000);
        QCOMPARE(g.Bets().rowCount(), 2000);

        // Accepting the consecutive dialog untouched uses its default threshold of 2, as the
        // dialog test showed.
        OnModal(QStringLiteral("Tdialog_podobne"), [](QDialog& d) { Click(d, "BitBtn1"); });
        g.Run("Podobne");
        const QStringList kept = g.Rows(6);
        QVERIFY(kept.size() < 2000 && !kept.isEmpty());
        for (const QString& row : kept) {
            const QStringList n = row.split(QLatin1Char(' '));
            // Rows are ascending, so checking each neighbouring pair is enough to prove that no
            // two numbers in a kept bet follow each other.
            for (int i = 1; i < n.size(); ++i) QVERIFY2(n[i].toInt() != n[i - 1].toInt() + 1, qPrintable(row));
        }
        QVERIFY(g.Text("Panel9").startsWith(QString::number(kept.size()) + QStringLiteral(" ciągów")));
        QCOMPARE(g.Spin("SpinEdit3")->value(), 2000);  // the consecutive filter leaves the count asked for

        // The sum filter keeps bets whose sum lies between the two typed bounds.
        OnModal(QStringLiteral("Tdialog_sumy"), [](QDialog& d) {
            Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")), 120);
            Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit2")), 180);
            Click(d, "BitBtn1");
        });
        g.Run("ASumy");
        for (const QString& row : g.Rows(6)) {
            int sum = 0;
            for (const QString& n : row.split(QLatin1Char(' '))) sum += n.toInt();
            // Both bounds are inclusive: a bet summing to exactly 120 or 180 passes.
            QVERIFY2(sum >= 120 && sum <= 180, qPrintable(row));
        }

        // The history filter needs a history first.
        g.Run("LiczbaHistWyt");
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages.first().text, QStringLiteral("Brak wyników historycznych."));
        // The refusal comes as a titled error message, with no change to the bets.
        QCOMPARE(program.prompts.messages.first().title, QStringLiteral("Błąd"));
    }

    // Tables that refuse writes: merging and filtering tell the player and leave the bets, their
    // size and the description above them as they were.
    void reworkingCommandsOnReadOnlyTablesKeepTheSet() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start(3));
        const Page g(program);
        g.Generate(200);
        const QStringList before = g.Rows(7);
        const QString description = g.Text("Panel9");
        // query_only makes SQLite refuse every write on this connection while reads still work.
        BazaTestSeam::Db(program.Baza()).exec("PRAGMA query_only=ON");
        // The description carries the time of the set to the second: a refresh would show.
        QTest::qWait(1100);

        // Merge accepted at its first offered size; the write must fail.
        OnModal(QStringLiteral("Tdialog_polacz"), [](QDialog& d) { Click(d, "BitBtn1"); });
        g.Run("Laczenie");
        OnModal(QStringLiteral("Tdialog_sumy"), [](QDialog& d) {
            Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")), 140);
            Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit2")), 160);
            Click(d, "BitBtn1");
        });
        g.Run("ASumy");
        // One error per command, both with the same title and the same text start, which the loop
        // checks.
        QCOMPARE(program.prompts.messages.size(), 2);
        for (const auto& shown : program.prompts.messages) {
            QCOMPARE(shown.title, QStringLiteral("Błąd"));
            QVERIFY2(shown.text.startsWith(QStringLiteral("Nie udało się zapisać zakładów.\nBaza danych jest tylko do "
                                                          "odczytu: nie można zapisać zmian w pliku\n")),
                     qPrintable(shown.text));
        }
        QCOMPARE(g.Rows(7), before);
        QCOMPARE(g.Text("Panel9"), description);
        // The bet size stays at 6 in the generator state and in the spin box after the refused
        // merge.
        QCOMPARE(g.o.generator->State().MarksPerBet, 6);
        QCOMPARE(g.Spin("SpinEdit2")->value(), 6);
    }

    // "Przerwij obliczenia" during the sum filter: the window comes back with the grid showing the table.
    void abortedSumFilterShowsTheTable() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start(5));
        const Page g(program);
        // 300000 bets make the sum filter run long enough for its progress window to appear.
        g.Generate(300000);
        const int before = g.Bets().rowCount();
        Tdialog_oblicz& progress = g.w.ProgressWindow();
        // A 1 ms poll on the test's stack that clicks the progress window's abort button as soon
        // as that window is visible.
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!progress.isVisible()) return;
            poll.stop();
            QTest::mouseClick(progress.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        OnModal(QStringLiteral("Tdialog_sumy"), [&poll](QDialog& d) {
            Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")), 149);
            Type(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit2")), 151);
            // Started inside the sum dialog's step, just before accepting, so the poll can only
            // hit the progress window of this filter.
            poll.start();
            Click(d, "BitBtn1");
        });
        g.Run("ASumy");
        QVERIFY(g.w.isEnabled());
        QVERIFY(!progress.isVisible());
        // After the abort the grid's rows match the table's count, and the filter can only have
        // removed bets, never added any.
        QCOMPARE(g.Bets().rowCount(), static_cast<int>(program.Baza().RowCount(TableId::Liczba)));
        QVERIFY(g.Bets().rowCount() <= before);
        // The grid must be visible inside the main window again, not left hidden behind the
        // progress display.
        QVERIFY(g.w.Grid(TableId::Liczba)->isVisibleTo(&g.w));
        QVERIFY(g.Text("Panel9").startsWith(QString::number(g.Bets().rowCount()) + QStringLiteral(" ciągów")));
    }

    // The bonus edition: systems without the bonus grid replace a set with bonus numbers; merging
    // such a set is refused.
    void bonusEditionSystemsAndMerge() {
        TestProgram program(kPelisort);
        // The bonus edition is started with 9.
        QVERIFY(program.Start(9));
        const Page g(program);
        g.Generate(50);
        QVERIFY(g.Bets().rowCount() > 0);
        QCOMPARE(g.Text("Panel9").contains(QStringLiteral("z numerkiem")), true);

        // The set holds bonus numbers, so merge refuses before any dialog opens; that is why no
        // answer is queued.
        g.Run("Laczenie");
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages.first().title, QStringLiteral("Informacja"));
        QCOMPARE(program.prompts.messages.first().text,
                 QStringLiteral("Nie mozna łączyć wyników z wygenerowanym Numerkiem."));

        bool bonusGridShown = true;
        // System 3/7/9 takes seven main numbers; the inspect step records whether the bonus grid
        // is shown.
        g.PickNumbers("Sys3_7_9", {2, 4, 6, 8, 10, 12, 14}, [&](Tdialog_pola& pola) {
            bonusGridShown = pola.findChild<QWidget*>(QStringLiteral("GroupBox2"))->isVisible();
        });
        QVERIFY(!bonusGridShown);
        QCOMPARE(g.Bets().rowCount(), 9);
        QCOMPARE(g.Rows(3).first(), QStringLiteral("2 4 6"));
        // Column A6, which the bonus edition titles "N" in its grids, is empty: the system's bets
        // carry no bonus number.
        QCOMPARE(g.Bets().Text(0, "A6"), QString());
        QCOMPARE(g.Spin("SpinEdit2")->value(), 3);

        // Bets of 3 without bonus numbers merge into bets of 4, the largest the edition holds.
        OnModal(QStringLiteral("Tdialog_polacz"), [](QDialog& d) {
            // Bets of 3 can grow only to 4 here, so the list has one entry.
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 1);
            Click(d, "BitBtn1");
        });
        g.Run("Laczenie");
        QCOMPARE(g.o.generator->State().MarksPerBet, 4);
        for (const QString& row : g.Rows(4)) QCOMPARE(row.split(QLatin1Char(' ')).size(), 4);
        // With bets of 4, A5 stays empty, so no bonus value is left over from the merge.
        QCOMPARE(g.Bets().Text(0, "A5"), QString());
    }
};

// QTEST_MAIN builds the QApplication the widgets need; the moc include supplies the Q_OBJECT code
// for a class declared in this .cpp.
QTEST_MAIN(TestSystems)
#include "tst_systems.moc"
