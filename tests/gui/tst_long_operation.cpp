/*
 * Checks LongOperation, which runs a work function that reports through a ProgressSink. Meanwhile
 * the progress window Tdialog_oblicz shows "Gotowe n z total", and its button sets the shared
 * abort flag. Run blocks until the work returns, while Start returns at once and later calls a
 * finish callback with any exception the work threw. In the tested runs the main window is
 * disabled during the run; afterwards its earlier enabled state comes back, the progress window is
 * hidden and the flag is cleared. Each test gets a fresh main window and progress window from
 * init(), and timers fire during a run to click and read state. Steps stands in for a core loop.
 */
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gui/d_oblicz.h"
#include "gui/long_operation.h"

namespace {

// Counts the queued calls that reach the progress window (each is one update of its texts).
class QueuedCallCounter final : public QObject {
public:
    int calls = 0;
    // Counts every event that reaches the watched object and returns false so that each one is
    // still delivered.
    bool eventFilter(QObject*, QEvent* event) override {
        // Queued calls reach the receiver as QEvent::MetaCall events.
        if (event->type() == QEvent::MetaCall) {
            ++calls;
        }
        return false;
    }
};

// The shape of every long core loop: ask before each step, report after it.
void Steps(ProgressSink& sink, int total, std::vector<int>& done, std::atomic<int>& doneCount,
           std::chrono::microseconds pause) {
    // The total is given before any step and becomes the bar's maximum.
    sink.Start(total);
    for (int i = 0; i < total; ++i) {
        // Checked before each step, so an abort stops before the next step begins and keeps the
        // steps already done.
        if (sink.AbortRequested()) {
            return;
        }
        if (pause.count() > 0) {
            std::this_thread::sleep_for(pause);
        }
        done.push_back(i);
        // Atomic so that the timer callbacks can read it while the work is under way.
        doneCount = i + 1;
        sink.StepDone(i + 1);
    }
}

}  // namespace

class TestLongOperation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void init() {
        m_main = std::make_unique<QWidget>();
        m_main->resize(300, 200);
        // Shown so that enabling, disabling and modality act on a real window.
        m_main->show();
        // Owned by the main window, as in the program: disabling the main window must not disable it.
        m_progress = new Tdialog_oblicz(m_abort, m_main.get());
    }
    // Resetting the main window also deletes the progress window it owns, so m_progress dangles
    // until the next init().
    void cleanup() { m_main.reset(); }

    void progressWindowLayout() {
        QCOMPARE(m_progress->size(), QSize(359, 97));
        QVERIFY(m_progress->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(m_progress->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(Label2()->text(), QStringLiteral("Rozpoczęcie obliczeń..."));
        QCOMPARE(Bar()->maximum(), 100);
        QCOMPARE(Button()->text(), QStringLiteral("Przerwij obliczenia"));
        // With no operation running, the button only sets m_abort.
        QTest::mouseClick(Button(), Qt::LeftButton);
        QVERIFY(m_abort);
    }

    void normalRunEndsAtTotal() {
        std::vector<int> done;
        std::atomic<int> count = 0;
        // Run returns only after the work has returned; these are 1000 steps with no pause.
        LongOperation(m_main.get(), *m_progress, m_abort).Run([&](ProgressSink& sink) {
            Steps(sink, 1000, done, count, {});
        });
        QCOMPARE(int(done.size()), 1000);
        QCOMPARE(Label2()->text(), QStringLiteral("Gotowe 1000 z 1000"));
        QCOMPARE(Bar()->maximum(), 1000);
        QCOMPARE(Bar()->value(), 1000);
        QVERIFY(m_main->isEnabled());
        QVERIFY(!m_progress->isVisible());
    }

    void abortStopsBeforeNextStepAndKeepsWork() {
        std::vector<int> done;
        std::atomic<int> count = 0;
        int countAtClick = -1;
        bool disabledWhileRunning = false;
        bool progressShownAndLive = false;
        QString labelWhileRunning;

        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            // Waits for at least 50 steps, so the label already shows real progress.
            if (count < 50) {
                return;
            }
            poll.stop();
            disabledWhileRunning = !m_main->isEnabled();
            progressShownAndLive = m_progress->isVisible() && Button()->isEnabled();
            labelWhileRunning = Label2()->text();
            QTest::mouseClick(Button(), Qt::LeftButton);
            // Read after the click: from here on at most the step under way can still finish.
            countAtClick = count;
        });
        poll.start();
        LongOperation(m_main.get(), *m_progress, m_abort).Run([&](ProgressSink& sink) {
            Steps(sink, 1000, done, count, std::chrono::milliseconds(1));
        });

        QVERIFY(disabledWhileRunning);
        QVERIFY(progressShownAndLive);
        QVERIFY2(labelWhileRunning.startsWith(QStringLiteral("Gotowe ")) &&
                     labelWhileRunning.endsWith(QStringLiteral(" z 1000")),
                 qPrintable(labelWhileRunning));
        // The step under way when the button was pressed may finish; no further one starts.
        QVERIFY2(int(done.size()) >= countAtClick && int(done.size()) <= countAtClick + 1,
                 qPrintable(QStringLiteral("%1 steps, %2 at the click").arg(done.size()).arg(countAtClick)));
        // The kept steps are in order with none skipped.
        for (int i = 0; i < int(done.size()); ++i) {
            QCOMPARE(done[i], i);
        }
        QCOMPARE(Label2()->text(), QStringLiteral("Gotowe %1 z 1000").arg(done.size()));
        QVERIFY(m_main->isEnabled());
        QVERIFY(!m_progress->isVisible());
        // The flag is cleared after the run, so the next operation does not stop at once.
        QVERIFY(!m_abort);
    }

    void exceptionReachesCallerWithWindowEnabled() {
        std::vector<int> done;
        std::atomic<int> count = 0;
        LongOperation operation(m_main.get(), *m_progress, m_abort);
        // The exception leaves Run only after the main window is enabled again and the progress
        // window hidden.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, operation.Run([&](ProgressSink& sink) {
            Steps(sink, 10, done, count, {});
            throw std::runtime_error("disk full");
        }));
        QCOMPARE(int(done.size()), 10);
        QVERIFY(m_main->isEnabled());
        QVERIFY(!m_progress->isVisible());

        // The next operation runs normally.
        LongOperation(m_main.get(), *m_progress, m_abort).Run([&](ProgressSink& sink) {
            // done keeps growing across both runs; only the label is checked for this one.
            Steps(sink, 5, done, count, {});
        });
        QCOMPARE(Label2()->text(), QStringLiteral("Gotowe 5 z 5"));
    }

    // Start returns at once; until the work has returned the window stays disabled with the
    // progress window up, then `finished` gets what the work threw. StopAndWait ends a run now.
    void startCallsBackWhenTheWorkHasReturned() {
        std::atomic<int> count = 0;
        std::vector<int> done;
        std::exception_ptr error;
        bool finished = false;
        const auto finish = [&](std::exception_ptr e) {
            finished = true;
            error = e;
        };
        LongOperation(m_main.get(), *m_progress, m_abort)
            .Start(
                [&](ProgressSink& sink) {
                    Steps(sink, 20, done, count, std::chrono::milliseconds(1));
                    throw std::runtime_error("disk full");
                },
                finish);
        // Start has returned while the work is still running.
        QVERIFY(!finished);
        QVERIFY(!m_main->isEnabled());
        QVERIFY(m_progress->isVisible());
        // QTRY_VERIFY keeps the event loop running until its timeout, which lets the work end and
        // finish be called.
        QTRY_VERIFY(finished);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(error));
        QCOMPARE(int(done.size()), 20);
        QVERIFY(m_main->isEnabled());
        QVERIFY(!m_progress->isVisible());

        finished = false;
        done.clear();
        // Start hands back a LongRun; StopAndWait returns only after finish has run, here with no
        // error, because Steps returns normally on abort.
        LongRun* run =
            LongOperation(m_main.get(), *m_progress, m_abort)
                .Start([&](ProgressSink& sink) { Steps(sink, 100000, done, count, std::chrono::milliseconds(1)); },
                       finish);
        run->StopAndWait();
        QVERIFY(finished);
        QVERIFY(!error);
        // 100000 steps at 1 ms each would take far longer, so fewer steps done shows that the stop
        // took effect.
        QVERIFY(int(done.size()) < 100000);
        QVERIFY(m_main->isEnabled());
        QVERIFY(!m_progress->isVisible());
        QVERIFY(!m_abort);
    }

    void windowDisabledBeforeStaysDisabled() {
        // LongOperation puts back the enabled state it found rather than always enabling the
        // window.
        m_main->setEnabled(false);
        LongOperation(m_main.get(), *m_progress, m_abort).Run([](ProgressSink& sink) { sink.Start(1); });
        QVERIFY(!m_main->isEnabled());
    }

    // While the operation runs only the progress window takes input: another
    // window's button, Esc on the progress window and a close request do nothing.
    void onlyTheProgressWindowTakesInput() {
        QPushButton other(QStringLiteral("Inne okno"));
        other.show();
        bool otherClicked = false;
        connect(&other, &QPushButton::clicked, this, [&] { otherClicked = true; });
        bool stillVisibleAfterEsc = false;
        std::atomic<int> count = 0;
        std::vector<int> done;

        // Fires 30 ms into the run; the last click on the progress button ends the run early
        // instead of waiting for every step.
        QTimer::singleShot(30, this, [&] {
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::keyClick(m_progress, Qt::Key_Escape);
            QCloseEvent close;
            // Marked spontaneous so that it counts as a close request from the window system, not
            // one made by code.
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::sendEvent(&other, &close);
            stillVisibleAfterEsc = m_progress->isVisible();
            QTest::mouseClick(Button(), Qt::LeftButton);
        });
        LongOperation(m_main.get(), *m_progress, m_abort).Run([&](ProgressSink& sink) {
            Steps(sink, 100000, done, count, std::chrono::milliseconds(1));
        });
        QVERIFY(!otherClicked);
        // The close request was refused while the operation ran.
        QVERIFY(other.isVisible());
        QVERIFY(stillVisibleAfterEsc);
        QVERIFY(int(done.size()) < 100000);

        // Once the run is over, the other window takes clicks again.
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(otherClicked);
    }

    // A modal dialog that runs an operation disables itself; the progress window,
    // owned by the main window, must still be clickable past the dialog's modality.
    void operationStartedByModalDialog() {
        QDialog dialog(m_main.get());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.resize(200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        std::atomic<int> count = 0;
        std::vector<int> done;
        bool parentWhileRunning = false;

        QTimer::singleShot(30, this, [&] {
            // During the run the progress window is moved under the widget passed to
            // LongOperation, here the dialog; afterwards it is back under the main window.
            parentWhileRunning = m_progress->parentWidget() == &dialog;
            // Through the window system, where modality blocking applies.
            const QPoint centre = Button()->mapTo(m_progress, Button()->rect().center());
            // A click sent to the window handle goes through the window system, where modality
            // blocking applies, unlike a direct widget click.
            QTest::mouseClick(m_progress->windowHandle(), Qt::LeftButton, {}, centre);
        });
        QTimer failSafe;
        failSafe.setSingleShot(true);
        // If the click is lost, the abort flag is set after 3 s, so the run still ends and the
        // elapsed-time check fails instead of the test hanging.
        connect(&failSafe, &QTimer::timeout, this, [&] { m_abort = true; });
        failSafe.start(3000);
        QElapsedTimer clock;
        clock.start();
        LongOperation(&dialog, *m_progress, m_abort).Run([&](ProgressSink& sink) {
            Steps(sink, 100000, done, count, std::chrono::milliseconds(1));
        });
        QVERIFY(parentWhileRunning);
        QVERIFY2(clock.elapsed() < 2500, "the click on the progress window did not get through");
        QCOMPARE(m_progress->parentWidget(), m_main.get());
        QVERIFY(dialog.isEnabled());
        QVERIFY(!m_progress->isVisible());
    }

    // 500 000 cheap steps: the window hears of them a few dozen times a second, not per step.
    void progressUpdatesAreThrottled() {
        QueuedCallCounter counter;
        // Every queued update aimed at the progress window passes through the counter's filter.
        m_progress->installEventFilter(&counter);
        std::atomic<int> count = 0;
        std::vector<int> done;
        done.reserve(500000);
        QElapsedTimer clock;
        clock.start();
        LongOperation(m_main.get(), *m_progress, m_abort).Run([&](ProgressSink& sink) {
            Steps(sink, 500000, done, count, {});
        });
        const qint64 elapsed = clock.elapsed();
        qInfo("500000 steps in %lld ms, %d progress updates", elapsed, counter.calls);
        // Allows at most one update per 15 ms plus three; for example, a 300 ms run allows at most
        // 300/15 + 3 = 23.
        QVERIFY2(counter.calls <= elapsed / 15 + 3, qPrintable(QString::number(counter.calls)));
        QCOMPARE(Label2()->text(), QStringLiteral("Gotowe 500000 z 500000"));
    }

private:
    // Each helper looks its control up by object name on every call, because the progress window
    // is rebuilt for each test.
    QLabel* Label2() const { return m_progress->findChild<QLabel*>(QStringLiteral("Label2")); }
    QProgressBar* Bar() const { return m_progress->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")); }
    QPushButton* Button() const { return m_progress->findChild<QPushButton*>(QStringLiteral("BitBtn1")); }

    // Declared before m_main, so it outlives the main window and the progress window that init()
    // hands it to.
    std::atomic<bool> m_abort = false;
    std::unique_ptr<QWidget> m_main;
    Tdialog_oblicz* m_progress = nullptr;
};

QTEST_MAIN(TestLongOperation)
#include "tst_long_operation.moc"
