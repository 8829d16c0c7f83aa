// The frame's long work: the worker owns the database connection for the run, grids stay visible
// and scroll without running SQL, the work's value (or error) comes back to the handler.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "../support/baza_test_seam.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "gui/d_oblicz.h"
#include "gui/table_model.h"
#include "history/history_page.h"
#include "support/program_machine.h"

Q_DECLARE_METATYPE(const TEdition*)

namespace {

// Counts the statements that the GUI thread runs on a connection while `watching` is set.
struct GuiStatementWatch {
    std::thread::id gui = std::this_thread::get_id();
    std::atomic<bool> watching{false};
    std::atomic<int> guiStatements{0};
    std::atomic<int> workerStatements{0};

    static int Trace(unsigned, void* context, void*, void*) {
        auto* self = static_cast<GuiStatementWatch*>(context);
        if (!self->watching) return 0;
        if (std::this_thread::get_id() == self->gui)
            ++self->guiStatements;
        else
            ++self->workerStatements;
        return 0;
    }
};

void FillHistory(TBaza& baza, int draws) {
    SQLite::Transaction transaction(BazaTestSeam::Db(baza));
    SQLite::Statement insert(BazaTestSeam::Db(baza),
                             "INSERT INTO HistoriaT (Data, DataStr, A1, A2, A3, A4, A5, A6) "
                             "VALUES ('2000-01-01', '01.01.2000', 1, 2, 3, 4, 5, ?)");
    for (int i = 0; i < draws; ++i) {
        insert.bind(1, 6 + i % 40);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

}  // namespace

class TestFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { SetEdition(kKabrimet); }

    // The history grid is shown and scrolled while long work writes the bets: it keeps showing
    // the rows it had read, and nothing on the GUI thread runs SQL on the worker's connection.
    void gridScrollsDuringLongWriteWithoutGuiSql() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        FillHistory(program.Baza(), 5000);
        Tokno_glowne& w = program.Window();
        w.ReloadGrid(TableId::Historia);
        Child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        QTableView* grid = program.objects->history->HistoryGrid();
        QTest::qWait(50);
        QVERIFY(grid->isVisible());
        const QString firstRowBefore = w.GridModel(TableId::Historia)->Text(0, "A6");

        GuiStatementWatch watch;
        sqlite3_trace_v2(BazaTestSeam::Db(program.Baza()).getHandle(), SQLITE_TRACE_STMT, &GuiStatementWatch::Trace,
                         &watch);
        int scrolls = 0;
        QTimer scroller;
        scroller.setInterval(5);
        QObject::connect(&scroller, &QTimer::timeout, [&] {
            if (!watch.watching) return;
            QScrollBar* bar = grid->verticalScrollBar();
            bar->setValue((bar->value() + 700) % std::max(1, bar->maximum()));
            grid->viewport()->repaint();
            ++scrolls;
        });
        scroller.start();

        TBaza& baza = program.Baza();
        const auto result = w.RunLongOperation([&baza, &watch](ProgressSink& progress) {
            watch.watching = true;
            progress.Start(40);
            SQLite::Transaction transaction(BazaTestSeam::Db(baza));
            SQLite::Statement insert(BazaTestSeam::Db(baza),
                                     "INSERT INTO LiczbaT (A1, A2, A3, A4) VALUES (?, ?, ?, ?)");
            // Distinct bets (the table holds each bet once): 4-number combinations of 1..49 in order.
            int bet[4] = {1, 2, 3, 4};
            auto next = [&bet] {
                int k = 3;
                while (bet[k] == 46 + k) --k;
                ++bet[k];
                for (int j = k + 1; j < 4; ++j) bet[j] = bet[j - 1] + 1;
            };
            for (int step = 0; step < 40; ++step) {
                for (int i = 0; i < 500; ++i) {
                    for (int f = 0; f < 4; ++f) insert.bind(f + 1, bet[f]);
                    next();
                    insert.exec();
                    insert.reset();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                progress.StepDone(step + 1);
            }
            transaction.commit();
            watch.watching = false;
            return 20000;
        });
        scroller.stop();
        sqlite3_trace_v2(BazaTestSeam::Db(program.Baza()).getHandle(), 0, nullptr, nullptr);

        QVERIFY(result.Ok());
        QCOMPARE(*result.value, 20000);
        QVERIFY2(scrolls > 5, qPrintable(QString::number(scrolls)));
        QVERIFY(grid->isVisible());
        QVERIFY(watch.workerStatements > 0);
        QCOMPARE(watch.guiStatements.load(), 0);
        // After the run every grid reads the tables again.
        QCOMPARE(w.GridModel(TableId::Historia)->Text(0, "A6"), firstRowBefore);
        QCOMPARE(w.GridModel(TableId::Liczba)->rowCount(), 20000);
    }

    // At the window's default size every tool button of every tab shows, with no chevron.
    void toolBarsFitTheDefaultWindow_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::newRow("kabrimet") << &kKabrimet;
        QTest::newRow("quendrafel") << &kQuendrafel;
        QTest::newRow("pelisort") << &kPelisort;
    }
    void toolBarsFitTheDefaultWindow() {
        QFETCH(const TEdition*, edition);
        SetEdition(*edition);
        TestProgram program(*edition);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        auto* tabs = Child<QTabWidget>(w, "PageControl1");
        for (int tab = 0; tab < 4; ++tab) {
            tabs->setCurrentIndex(tab);
            SettleLayouts();
            const auto* bar = Child<QToolBar>(w, qPrintable(QStringLiteral("ToolBar%1").arg(tab + 1)));
            const auto* chevron = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY2(!chevron || !chevron->isVisible(), qPrintable(bar->objectName()));
            for (QAction* action : bar->actions()) {
                if (action->isSeparator() || !action->isVisible()) continue;
                QWidget* button = bar->widgetForAction(action);
                QVERIFY2(button && button->isVisible(), qPrintable(bar->objectName() + " " + action->objectName()));
                if (const auto* tool = qobject_cast<QToolButton*>(button)) QVERIFY(!tool->icon().isNull());
            }
        }
    }

    // An exception thrown by the work comes back as the result's error, a failure of the engine
    // naming the database file; the window is usable.
    void workErrorComesBackAsAValue() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        const auto result = w.RunLongOperation(
            [](ProgressSink&) -> int { throw SQLite::Exception("database or disk is full", SQLITE_FULL); });
        QVERIFY(!result.Ok());
        QCOMPARE(result.ErrorText(), QStringLiteral("Brak miejsca na dysku: nie udało się zapisać danych w pliku\n") +
                                         QString::fromStdString(program.Baza().Path()) +
                                         QStringLiteral("\nTabele pozostały bez zmian."));
        QVERIFY(w.isEnabled());
        QVERIFY(!w.ProgressWindow().isVisible());
        QVERIFY(!w.GridModel(TableId::Historia)->IsFrozen());
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
