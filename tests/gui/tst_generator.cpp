/*
 * Tests the bet generator of the main window end to end: the number pool and favourites dialog,
 * the count and price labels, the LiczbaT bet grid, state kept across Restart, each edition's bet
 * size, and the bonus numbers of the bonus edition. Commands that open a modal dialog block until
 * it closes, so WhenShown is armed first and does the dialog's clicks from a timer inside that
 * dialog's event loop. Generator gathers the lookups by object name and the action triggers, and a
 * new one is taken after each Restart.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "data/draw_date.h"
#include "data/table_defs.h"
#include "dialogs/d_ceny.h"
#include "dialogs/d_legen.h"
#include "dialogs/d_pola.h"
#include "generator/generator_page.h"
#include "gui/d_oblicz.h"
#include "gui/table_model.h"
#include "history/history_page.h"
#include "stats/statistics_page.h"
#include "support/program_machine.h"

// Lets an edition pointer be a QTest data column.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// Runs `step` inside the next modal dialog `dialog` shows, then lets the caller's command go on.
void WhenShown(QDialog* dialog, std::function<void()> step) {
    // The timer is a child of the dialog, so it dies with it, and the connection uses the dialog
    // as context. It polls because the caller is about to block in the dialog's modal loop.
    // deleteLater rather than delete keeps the running lambda and the step it holds alive until
    // the call ends. step must close the dialog, or the command that opened it never returns.
    auto* poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, step = std::move(step)] {
        if (!dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start();
}

struct Generator {
    // Holds references into the program, so a Generator is usable only while that program's
    // objects and window live; the tests scope each one and build another after Restart.
    explicit Generator(const TestProgram& program) : o(*program.objects), w(program.Window()) {}

    template <typename T>
    T* Get(const char* name) const {
        return Child<T>(w, name);
    }
    QString Text(const char* label) const { return Get<QLabel>(label)->text(); }
    QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }
    // Triggers the action synchronously; the tests read results straight after Run, so they rely
    // on the command finishing within the trigger.
    void Run(const char* action) const { w.Action(QLatin1String(action))->trigger(); }
    BazaTableModel& Bets() const { return *w.GridModel(TableId::Liczba); }

    // Clicks on boxes of the number dialog ("Liczba7", "Numerek3").
    void Click(const QString& box, Qt::MouseButton button = Qt::LeftButton) const {
        // A missing box stops the test with qFatal naming it, instead of a null pointer reaching
        // mouseClick.
        auto* widget = o.pola->findChild<QWidget*>(box);
        if (!widget) qFatal("no box %s", qPrintable(box));
        QTest::mouseClick(widget, button);
    }
    void ClickRange(const char* prefix, int from, int to) const {
        for (int n = from; n <= to; ++n) Click(QLatin1String(prefix) + QString::number(n));
    }
    // SpeedButton2 clears the dialog's free numbers so choose starts from none, and SpeedButton1
    // then closes the dialog, which lets the blocked command return.
    void ClearAndClose(const std::function<void()>& choose) const {
        QTest::mouseClick(o.pola->findChild<QToolButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
        choose();
        QTest::mouseClick(o.pola->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    }
    // Runs Pola or UlubioneA with the dialog's free numbers cleared and `choose` picking new ones.
    void EditNumbers(const char* action, const std::function<void()>& choose) const {
        // WhenShown is armed before Run because Run does not return while the dialog is open.
        WhenShown(o.pola.get(), [this, choose] { ClearAndClose(choose); });
        Run(action);
    }
    // QSpinBox::setValue clamps to the box's range, so a count above the current maximum (70 with
    // the favourites below) becomes that maximum.
    void Generate(int count) const {
        Spin("SpinEdit3")->setValue(count);
        Run("Generuj");
    }
    // The bets of LiczbaT as the grid shows them: "A1 A2 ... A6" (the fields in use).
    QStringList Rows(int fields = 6) const { return NumberRows(Bets(), fields); }

    ProgramObjects& o;
    Tokno_glowne& w;
};

// Today's date as FormatDrawDate writes it, the form used in the set description.
QString TodayText() { return QString::fromStdString(FormatDrawDate(Today())); }

}  // namespace

class TestGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A Polish default locale makes numbers read "13 983 816" and "100,00", and lets the price
    // field take "2,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Pool of 10, two favourites (one at 50%), generation, price, restart, new set.
    void poolFavouritesGenerationPriceAndRestart() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start(11));
        {
            const Generator g(program);
            // With the full pool the count is C(49, 6) = 13 983 816, and SpinEdit3 starts at
            // 500000.
            QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 13 983 816"));
            QCOMPARE(g.Spin("SpinEdit3")->value(), 500000);

            g.EditNumbers("Pola", [&] { g.ClickRange("Liczba", 1, 10); });
            QCOMPARE(g.o.pola->windowTitle(), QStringLiteral("Liczby biorące udział w zakładach"));
            QCOMPARE(g.Text("LZIlu"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 "));
            // A pool of 10 gives C(10, 6) = 210 possible bets.
            QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 210"));

            bool outsideLocked = false;
            bool menuShown = false;
            g.EditNumbers("UlubioneA", [&] {
                // Numbers outside the pool are disabled while favourites are picked. The right
                // click on Liczba7 opens PopupMenu1, whose N501 action sets 7 to 50%, as the label
                // below shows.
                outsideLocked = !g.o.pola->findChild<QWidget*>(QStringLiteral("Liczba11"))->isEnabled();
                g.Click(QStringLiteral("Liczba3"));
                g.Click(QStringLiteral("Liczba7"));
                g.Click(QStringLiteral("Liczba7"), Qt::RightButton);
                auto* menu = g.o.pola->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
                menuShown = menu->isVisible();
                menu->findChild<QAction*>(QStringLiteral("N501"))->trigger();
                menu->hide();
            });
            QVERIFY(outsideLocked);
            QVERIFY(menuShown);
            QCOMPARE(g.Text("LUlubione"), QStringLiteral(" 3(100%) 7(50%) "));
            // With 3 and 7 fixed, the other 4 numbers come from the remaining 8 of the pool: C(8,
            // 4) = 70. SpinEdit3 is capped there, so its 500000 falls to 70.
            QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: min. 70"));
            QCOMPARE(g.Spin("SpinEdit3")->maximum(), 70);
            QCOMPARE(g.Spin("SpinEdit3")->value(), 70);

            // A price set through the prices dialog reaches the label once there are bets.
            WhenShown(g.o.ceny.get(), [&] {
                auto* field = g.o.ceny->findChild<QLineEdit*>(QStringLiteral("Edit8"));
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("2,5"));
                QTest::mouseClick(g.o.ceny->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            });
            g.Run("Ceny");
            // There are no bets yet, so the price reads 0,00; after the 40 bets below it is 40 ×
            // 2,5 = 100,00.
            QCOMPARE(g.Text("Label3"), QStringLiteral("Cena zakładów wynosi 0,00"));

            g.Generate(40);
            const QStringList rows = g.Rows();
            QCOMPARE(rows.size(), 40);
            // The 40 rows are distinct, each holds 3, and every number lies in the pool 1..10.
            QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), 40);
            for (const QString& row : rows) {
                const QStringList numbers = row.split(QLatin1Char(' '));
                QVERIFY2(numbers.contains(QStringLiteral("3")), qPrintable(row));  // weight 100: in every bet
                for (const QString& n : numbers) QVERIFY2(n.toInt() >= 1 && n.toInt() <= 10, qPrintable(row));
            }
            // Date and time: "dd.mm.yyyy" and the Polish long time format without a time zone.
            const QRegularExpression description(QStringLiteral("^40 ciągów \\( ciąg 6 liczbowy \\) ") +
                                                 QRegularExpression::escape(TodayText()) +
                                                 QStringLiteral(" \\d\\d:\\d\\d:\\d\\d$"));
            QVERIFY2(description.match(g.Text("Panel9")).hasMatch(), qPrintable(g.Text("Panel9")));
            // SetDescription returns the same text as Panel9.
            QCOMPARE(g.o.generator->SetDescription(), g.Text("Panel9"));
            QCOMPARE(g.Text("Label3"), QStringLiteral("Cena zakładów wynosi 100,00"));
            QVERIFY(g.w.Grid(TableId::Liczba)->isVisibleTo(&g.w));
            // After generation the bet grid is visible in the window with its first row current.
            QCOMPARE(g.w.Grid(TableId::Liczba)->currentIndex().row(), 0);
        }

        // Pool, favourites, weights, bets and prices survive a restart.
        QVERIFY(program.Restart());
        {
            const Generator g(program);
            QCOMPARE(g.Text("LZIlu"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 "));
            QCOMPARE(g.Text("LUlubione"), QStringLiteral(" 3(100%) 7(50%) "));
            QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: min. 70"));
            QCOMPARE(g.Bets().rowCount(), 40);
            QCOMPARE(g.Text("Label3"), QStringLiteral("Cena zakładów wynosi 100,00"));
            QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("40 ciągów ( ciąg 6 liczbowy ) ")));

            // "Nowyplik" clears the set and resets the page: no favourites, the full pool ending
            // in 48 49, 6 marks per bet, 500000 as the count and the edition's title.
            g.Run("Nowyplik");
            QCOMPARE(g.Bets().rowCount(), 0);
            QCOMPARE(g.Text("Panel9"), QStringLiteral("Brak wygenerowanych ciągów "));
            QCOMPARE(g.o.generator->SetDescription(), g.Text("Panel9"));
            QCOMPARE(g.Text("Label3"), QString());
            QCOMPARE(g.Text("LUlubione"), QStringLiteral(" "));
            QVERIFY(g.Text("LZIlu").endsWith(QStringLiteral(" 48 49 ")));
            QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 13 983 816"));
            QCOMPARE(g.Spin("SpinEdit2")->value(), 6);
            QCOMPARE(g.Spin("SpinEdit3")->value(), 500000);
            QCOMPARE(g.w.windowTitle(), QStringLiteral("Kabrimet 4.0"));
            // The weight of a former favourite is back to 100.
            QCOMPARE(g.o.generator->State().Main.FavouriteWeights[7], 100);
        }
        QVERIFY(program.prompts.messages.isEmpty());
    }

    // Every edition generates the asked number of distinct bets of its default size.
    void generationPerEdition_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("description");
        QTest::newRow("Kabrimet") << &kKabrimet << 6 << QStringLiteral("25 ciągów ( ciąg 6 liczbowy ) ");
        QTest::newRow("Quendrafel") << &kQuendrafel << 5 << QStringLiteral("25 ciągów ( ciąg 5 liczbowy ) ");
        QTest::newRow("Pelisort") << &kPelisort << 4 << QStringLiteral("25 ciągów ( ciąg 4 liczbowy z numerkiem) ");
    }
    void generationPerEdition() {
        QFETCH(const TEdition*, edition);
        QFETCH(int, fields);
        QFETCH(QString, description);
        TestProgram program(*edition);
        QVERIFY(program.Start(3));
        const Generator g(program);
        g.Generate(25);
        // Rows is read with the edition's field count and empty parts are skipped, so each row
        // must hold exactly that many numbers; today's date follows the description directly.
        const QStringList rows = g.Rows(fields);
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), 25);
        for (const QString& row : rows) QCOMPARE(row.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), fields);
        QVERIFY2(g.Text("Panel9").startsWith(description + TodayText()), qPrintable(g.Text("Panel9")));
        QVERIFY(program.prompts.messages.isEmpty());
    }

    // The bet grid shows every number of the bets after a generation and at the next start, and the
    // usual columns again after "Nowy zbiór"; the bonus edition shows the main numbers and "N" only.
    void betGridShowsEveryNumber_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("usual");
        const QString six = QStringLiteral("A1 A2 A3 A4 A5 A6");
        const QString bonus = QStringLiteral("A1 A2 A3 A4 A6=N");
        // 8 marks add A7 and A8 to the six usual columns, 3 marks still show all six, and 12 marks
        // show A1..A12; the bonus edition keeps one layout both after generation and after
        // "Nowyplik".
        QTest::newRow("Kabrimet 8") << &kKabrimet << 8 << six + QStringLiteral(" A7 A8") << six;
        QTest::newRow("Kabrimet 3") << &kKabrimet << 3 << six << six;
        QTest::newRow("Quendrafel 12") << &kQuendrafel << 12 << six + QStringLiteral(" A7 A8 A9 A10 A11 A12") << six;
        QTest::newRow("Pelisort 3") << &kPelisort << 3 << bonus << bonus;
    }
    void betGridShowsEveryNumber() {
        QFETCH(const TEdition*, edition);
        QFETCH(int, marks);
        QFETCH(QString, generated);
        QFETCH(QString, usual);
        TestProgram program(*edition);
        QVERIFY(program.Start());
        {
            const Generator g(program);
            // SpinEdit2 sets the marks per bet; the value must survive Restart as MarksPerBet, and
            // only "Nowyplik" brings the usual columns back.
            g.Spin("SpinEdit2")->setValue(marks);
            g.Generate(20);
            QCOMPARE(g.Bets().rowCount(), 20);
            QCOMPARE(ShownNumberFields(g.w, TableId::Liczba), generated);
        }
        QVERIFY(program.Restart());
        const Generator g(program);
        QCOMPARE(g.o.generator->State().MarksPerBet, marks);
        QCOMPARE(ShownNumberFields(g.w, TableId::Liczba), generated);
        g.Run("Nowyplik");
        QCOMPARE(ShownNumberFields(g.w, TableId::Liczba), usual);
    }

    // A pool too small for a bet: no possible bets, and generation leaves an empty set without a
    // message. The pool dialog also opens by a double click on the pool label, and its "Kolory pól"
    // shows the legend editor.
    void poolTooSmallAndLegendFromPoolDialog() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Generator g(program);
        bool legendShown = false;
        // The pool step arms a second WhenShown for the legend before clicking SpeedButton3, since
        // that click blocks while the legend editor is open. The legend step closes it with
        // SpeedButton1, and then the pool is cut to 1..5 and closed.
        WhenShown(g.o.pola.get(), [&] {
            WhenShown(g.o.legen.get(), [&] {
                legendShown = true;
                QCOMPARE(g.o.legen->windowTitle(), QStringLiteral("Oznaczenia liczb"));
                QTest::mouseClick(g.o.legen->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
            });
            QTest::mouseClick(g.o.pola->findChild<QToolButton*>(QStringLiteral("SpeedButton3")), Qt::LeftButton);
            g.ClearAndClose([&] { g.ClickRange("Liczba", 1, 5); });
        });
        // A double click on the pool label opens the pool dialog.
        QTest::mouseDClick(g.Get<QLabel>("LZIlu"), Qt::LeftButton);
        QVERIFY(legendShown);
        QVERIFY(!g.o.legen->isVisible());
        QCOMPARE(g.Text("LZIlu"), QStringLiteral("1 2 3 4 5 "));
        // Five numbers cannot fill a 6-number bet, so the count is 0; SpinEdit3 keeps 500000
        // rather than dropping to 0, and Generuj makes an empty set with no message.
        QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 0"));
        QCOMPARE(g.Spin("SpinEdit3")->value(), 500000);

        g.Run("Generuj");
        QCOMPARE(g.Bets().rowCount(), 0);
        QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("0 ciągów ( ciąg 6 liczbowy ) ")));
        QVERIFY(g.w.isEnabled());
        QVERIFY(program.prompts.messages.isEmpty());
    }

    // "Przerwij obliczenia" during a long generation keeps the bets made so far.
    void abortKeepsBetsMadeSoFar() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const Generator g(program);
        Tdialog_oblicz& progress = g.w.ProgressWindow();
        auto* button = progress.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        bool disabledWhileRunning = false;
        // The 1 ms poll catches the progress window as soon as it shows during Generate, records
        // that the main window is disabled at that moment, and clicks BitBtn1 to abort; Generate
        // returns once the run has stopped.
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!progress.isVisible()) return;
            poll.stop();
            disabledWhileRunning = !g.w.isEnabled();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        poll.start();
        g.Generate(200000);

        QVERIFY(disabledWhileRunning);
        const int rows = g.Bets().rowCount();
        // Fewer than the 200000 asked for are kept, and the description opens with that same
        // count, so it matches the bets written up to the abort.
        QVERIFY2(rows < 200000, qPrintable(QString::number(rows)));
        QVERIFY2(g.Text("Panel9").startsWith(QString::number(rows) + QStringLiteral(" ciągów ( ciąg 6 liczbowy ) ")),
                 qPrintable(g.Text("Panel9")));
        QVERIFY(g.w.isEnabled());
        QVERIFY(!progress.isVisible());
        QVERIFY(g.w.Grid(TableId::Liczba)->isVisibleTo(&g.w));
        QVERIFY(g.Bets().IsAttached());
    }

    // Bonus numbers come from the bonus pool; new ones are asked for before they replace old ones.
    void bonusNumbers() {
        TestProgram program(kPelisort);
        QVERIFY(program.Start(5));
        const Generator g(program);
        QVERIFY(g.Get<QRadioButton>("RadioButton1")->isChecked());

        // Without a bonus number the bonus pool does not multiply the possible bets.
        QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 5 363 820"));
        // RadioButton2, the choice without bonus numbers as the end of this test shows, gives
        // C(45, 4) = 148 995; each switch recomputes the label.
        QTest::mouseClick(g.Get<QRadioButton>("RadioButton2"), Qt::LeftButton);
        QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 148 995"));
        QTest::mouseClick(g.Get<QRadioButton>("RadioButton1"), Qt::LeftButton);
        QCOMPARE(g.Text("Label1"), QStringLiteral("Liczba możliwych losowań: 5 363 820"));

        // GenerujN on an empty bet list does nothing.
        g.Run("GenerujN");
        QVERIFY(program.prompts.questions.isEmpty());

        g.EditNumbers("Pola", [&] {
            g.ClickRange("Liczba", 1, 45);
            g.ClickRange("Numerek", 1, 5);
        });
        QCOMPARE(g.Text("LZIlu1"), QStringLiteral("1 2 3 4 5 "));
        // C(45, 4) bets, each with one of the 5 bonus numbers.
        QCOMPARE(g.o.generator->State().PossibleBets, uint64_t{148995} * 5);

        g.Generate(60);
        const QStringList rows = g.Rows();
        QCOMPARE(rows.size(), 60);
        for (const QString& row : rows) {
            const QStringList fields = row.split(QLatin1Char(' '));
            QCOMPARE(fields.size(), 6);  // A1..A4, empty A5, A6
            // Each row has six fields: four main numbers, an empty A5 at index 4, and at index 5
            // the bonus, which must come from the pool 1..5.
            QVERIFY2(fields[4].isEmpty() && fields[5].toInt() >= 1 && fields[5].toInt() <= 5, qPrintable(row));
        }

        // "Nie": nothing changes.
        g.Run("GenerujN");
        QCOMPARE(program.prompts.questions.size(), 1);
        QCOMPARE(program.prompts.questions[0].title, QStringLiteral("UWAGA"));
        QCOMPARE(program.prompts.questions[0].text, QStringLiteral("Czy na pewno wygenerować nowe liczby numerka?"));
        QCOMPARE(g.Rows(), rows);

        // "Tak": new bonus numbers from the bonus pool, the main numbers stay.
        g.EditNumbers("Pola", [&] {
            g.ClickRange("Liczba", 1, 45);
            g.ClickRange("Numerek", 30, 31);
        });
        program.prompts.questionAnswers.enqueue(true);
        g.Run("GenerujN");
        QCOMPARE(program.prompts.questions.size(), 2);
        const QStringList renumbered = g.Rows();
        QCOMPARE(renumbered.size(), 60);
        for (int r = 0; r < 60; ++r) {
            // Sections 0 to 3 are the main numbers and must match the earlier rows one by one;
            // section 5 is the new bonus.
            QCOMPARE(renumbered[r].section(QLatin1Char(' '), 0, 3), rows[r].section(QLatin1Char(' '), 0, 3));
            const int bonus = renumbered[r].section(QLatin1Char(' '), 5, 5).toInt();
            QVERIFY(bonus == 30 || bonus == 31);
        }
        QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("60 ciągów ( ciąg 4 liczbowy z numerkiem) ")));

        // Bets without bonus numbers get them without a question.
        QTest::mouseClick(g.Get<QRadioButton>("RadioButton2"), Qt::LeftButton);
        g.Generate(10);
        QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("10 ciągów ( ciąg 4 liczbowy ) ")));
        // A row without a bonus ends in two spaces: the separators before the empty A5 and before
        // the empty A6.
        QVERIFY(g.Rows().first().endsWith(QStringLiteral("  ")));  // empty A5 and A6
        g.Run("GenerujN");
        // The question count stays at 2, because filling in missing bonus numbers asks nothing.
        QCOMPARE(program.prompts.questions.size(), 2);
        for (const QString& row : g.Rows()) {
            const int bonus = row.section(QLatin1Char(' '), 5, 5).toInt();
            QVERIFY2(bonus == 30 || bonus == 31, qPrintable(row));
        }
        QVERIFY(g.Text("Panel9").startsWith(QStringLiteral("10 ciągów ( ciąg 4 liczbowy z numerkiem) ")));
        QVERIFY(program.prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestGenerator)
#include "tst_generator.moc"
