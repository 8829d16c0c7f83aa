/*
 * Drives the history dialogs through Qt Test the way a player would. Each test arms a WhenModal
 * script keyed by the dialog's class name and then calls the entry function that opens that dialog
 * modally. The script runs while the dialog is up and ends by closing it. A WhenModal call made
 * inside a script handles a dialog opened from within another. init gives every test a fresh
 * SQLite store in a temporary directory, an in-memory settings backend, scripted prompts, a
 * Tdialog_legen/Tdialog_pola pair for the current edition and a test host. After each dialog
 * returns, the tests check the stored rows, the marks and the prompt messages.
 */
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "../support/baza_test_seam.h"
#include "../support/history_entries.h"
#include "app/edition.h"
#include "app/settings_store.h"
#include "dialogs/d_legen.h"
#include "dialogs/d_pola.h"
#include "gui/d_oblicz.h"
#include "gui/table_model.h"
#include "history/d_daty.h"
#include "history/d_histList.h"
#include "history/d_kalendarz.h"
#include "history/d_nowy.h"
#include "history/history_pickers.h"
#include "history/history_store.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "support/test_host.h"

namespace {

// Searches all descendants by objectName. On a miss it logs the name and returns null, so the log
// shows which widget was absent before any later check fails.
template <typename T>
T* Find(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) qWarning("no child %s", name);
    return child;
}

// Clicks only when the button exists, so a missing name leaves just the warning and the test's
// later checks report the failure.
void Click(QObject& parent, const char* name) {
    if (auto* button = Find<QAbstractButton>(parent, name)) QTest::mouseClick(button, Qt::LeftButton);
}

// Falls back to an empty QString when the label is missing, so a comparison fails on text instead
// of dereferencing null.
QString Text(QObject& parent, const char* name) {
    auto* label = Find<QLabel>(parent, name);
    return label ? label->text() : QString();
}

}  // namespace

class TestHistoryDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the Polish locale as the default once, before any widget is built, so locale-dependent
    // text in the dialogs is the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void init();
    void cleanup();

    void calendarConfirmsOrKeepsTheDate();
    void newDrawInAnEmptyHistory();
    void newDrawMustMatchTheHistory();
    void editKeepsTheMarks();
    void pelisortDrawWithItsBonusNumber();
    void dateRangeDialog();
    void markingDrawsInTheList();
    void markAllRunsAsALongOperation();
    void failedMarkAllIsTold();
    void pickOneDraw();

private:
    // Rebuilds the picker pair for an edition. Tests may call it again after init, as the
    // bonus-number test does with kPelisort.
    void StartDialogs(const TEdition& edition);
    // Reads every stored row through a default-constructed HistoryView, the same view most tests
    // pass to the pickers.
    std::vector<HistoryRow> Rows() { return ReadHistoryRows(*m_baza, HistoryView()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TBaza> m_baza;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // The backend that was active before init, put back in cleanup so the memory backend does not
    // outlive the test.
    std::shared_ptr<SettingsBackend> m_previousSettings;
    NumberStyles m_styles{};
    std::unique_ptr<Tdialog_legen> m_legen;
    std::unique_ptr<Tdialog_pola> m_pola;
};

void TestHistoryDialogs::init() {
    // Swapped in first, so any settings the dialogs read or write during the test stay in memory.
    m_previousSettings = SetSettingsBackend(std::make_shared<MemorySettingsBackend>());
    m_dir = std::make_unique<QTemporaryDir>();
    BazaError error;
    // Open reports failure through error and a null result, which the QVERIFY below turns into a
    // failed init.
    m_baza = TBaza::Open(m_dir->path().toStdString(), "test.sqlite", error);
    QVERIFY(m_baza);
    m_prompts = std::make_unique<ScriptedPrompts>();
    StartDialogs(kKabrimet);
    m_host = std::make_unique<TestHost>(*m_baza);
}

// Sets the edition before building the dialogs, because they are constructed under whatever
// edition is active.
void TestHistoryDialogs::StartDialogs(const TEdition& edition) {
    SetEdition(edition);
    // m_pola is built around a reference to *m_legen, so it must go before the assignment below
    // destroys the old m_legen.
    m_pola.reset();
    m_legen = std::make_unique<Tdialog_legen>(m_styles);
    m_pola = std::make_unique<Tdialog_pola>(m_styles, *m_legen);
}

// Tears down in dependency order: m_pola before the m_legen it refers to, and the host before the
// store it was built on. The store closes before the temporary directory holding its file is
// removed.
void TestHistoryDialogs::cleanup() {
    m_pola.reset();
    m_legen.reset();
    m_prompts.reset();
    m_host.reset();
    m_baza.reset();
    m_dir.reset();
    SetSettingsBackend(m_previousSettings);
    // Restores the default edition so a test that switched editions does not affect the next one.
    SetEdition(kKabrimet);
}

// Runs four scripts from 5 March 2005, one per way of closing the dialog. Enter and SpeedButton1
// return the moved date, 6 or 4 March. Escape and SpeedButton2 return the start date unchanged.
void TestHistoryDialogs::calendarConfirmsOrKeepsTheDate() {
    const DrawDate start = Date(2005, 3, 5);
    // Keys in the calendar: Right moves one day, Enter confirms; Escape keeps the old date.
    WhenModal("TKalendarz", [](QDialog& calendar) {
        QVERIFY(calendar.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(calendar.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(calendar.windowTitle(), QStringLiteral("Kalendarz"));
        auto* kal = Find<QCalendarWidget>(calendar, "Kal");
        // Arrow and Return keys go to the QTableView inside QCalendarWidget, because the day grid
        // is the widget that moves the selection.
        QWidget* days = kal->findChild<QTableView*>();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
    });
    QCOMPARE(PickDate(nullptr, start), Date(2005, 3, 6));
    WhenModal("TKalendarz", [](QDialog& calendar) {
        QTest::keyClick(Find<QCalendarWidget>(calendar, "Kal")->findChild<QTableView*>(), Qt::Key_Right);
        // Escape is sent to the dialog itself, not to the day grid.
        QTest::keyClick(&calendar, Qt::Key_Escape);
    });
    QCOMPARE(PickDate(nullptr, start), start);
    WhenModal("TKalendarz", [](QDialog& calendar) {
        QTest::keyClick(Find<QCalendarWidget>(calendar, "Kal")->findChild<QTableView*>(), Qt::Key_Left);
        QCOMPARE(Find<QToolButton>(calendar, "SpeedButton1")->toolTip(), QStringLiteral("Zatwierdź zaznaczoną datę"));
        Click(calendar, "SpeedButton1");
    });
    QCOMPARE(PickDate(nullptr, start), Date(2005, 3, 4));
    WhenModal("TKalendarz", [](QDialog& calendar) {
        QTest::keyClick(Find<QCalendarWidget>(calendar, "Kal")->findChild<QTableView*>(), Qt::Key_Left);
        QCOMPARE(Find<QToolButton>(calendar, "SpeedButton2")->toolTip(), QStringLiteral("Anuluj zmianę daty"));
        Click(calendar, "SpeedButton2");
    });
    QCOMPARE(PickDate(nullptr, start), start);
}

// Adds a first draw to an empty store, where HistoryDrawSize gets no current draw and so takes the
// open one-to-six range.
void TestHistoryDialogs::newDrawInAnEmptyHistory() {
    // With no draws, from one up to six numbers; OK stays off until a number is chosen.
    WhenModal("Tdialog_nowy", [this](QDialog& nowy) {
        QCOMPARE(nowy.windowTitle(), QStringLiteral("Nowy wynik"));
        QCOMPARE(Text(nowy, "Panel1"), QString::fromStdString(FormatDrawDate(Today())));
        QCOMPARE(Text(nowy, "Panel3"), QString());
        QVERIFY(!Find<QPushButton>(nowy, "BitBtn3")->isEnabled());
        WhenModal("Tdialog_pola", [](QDialog& pola) {
            QCOMPARE(pola.windowTitle(), QStringLiteral("Nowy wynik"));
            Click(pola, "SpeedButton1");  // nothing chosen: closes at once
        });
        Click(nowy, "BitBtn2");
        QVERIFY(!Find<QPushButton>(nowy, "BitBtn3")->isEnabled());
        // The numbers are picked out of order; Panel3 below shows them sorted, each wrapped in
        // spaces.
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {40, 3, 11}); });
        Click(nowy, "BitBtn2");
        QCOMPARE(Text(nowy, "Panel3"), QStringLiteral(" 3 11 40 "));
        // One day left of today, confirmed, replaces the date in Panel1, and the stored row must
        // carry that date.
        WhenModal("TKalendarz", [](QDialog& calendar) {
            QTest::keyClick(Find<QCalendarWidget>(calendar, "Kal")->findChild<QTableView*>(), Qt::Key_Left);
            Click(calendar, "SpeedButton1");
        });
        Click(nowy, "BitBtn1");
        QCOMPARE(Text(nowy, "Panel1"),
                 QString::fromStdString(FormatDrawDate(FromQDate(QDate::currentDate().addDays(-1)))));
        QVERIFY(Find<QPushButton>(nowy, "BitBtn3")->isEnabled());
        Click(nowy, "BitBtn3");
    });
    // The first row in an empty store gets record key 1.
    const auto key = AddDrawResult(nullptr, *m_baza, *m_pola, HistoryDrawSize(kKabrimet, std::nullopt));
    QCOMPARE(key, std::optional<int64_t>(1));
    const auto rows = Rows();
    QCOMPARE(rows.size(), size_t{1});
    // Only the numbers are compared here; the date is checked separately on the next line.
    QCOMPARE(rows[0].numbers, Draw(Today(), {3, 11, 40}).numbers);
    QCOMPARE(rows[0].date, FromQDate(QDate::currentDate().addDays(-1)));
    // No prompt was raised, unlike the refused four-number pick in the next test.
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestHistoryDialogs::newDrawMustMatchTheHistory() {
    QVERIFY(Stored(ReplaceHistory(*m_baza, {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5})})));
    // The current draw has five numbers, so a new one needs exactly five.
    const int drawSize = HistoryDrawSize(kKabrimet, Rows().front().numbers);
    QCOMPARE(drawSize, 5);
    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        WhenModal("Tdialog_pola", [](QDialog& pola) {
            // The refusal raises one prompt, which is checked after the dialog closes.
            PickNumbers(pola, {7, 8, 9, 10});  // four: the exact mode refuses to close
            QCOMPARE(pola.isVisible(), true);
            PickNumbers(pola, {49});
        });
        Click(nowy, "BitBtn2");
        QCOMPARE(Text(nowy, "Panel3"), QStringLiteral(" 7 8 9 10 49 "));
        QVERIFY(Find<QPushButton>(nowy, "BitBtn3")->isEnabled());
        Click(nowy, "BitBtn3");
    });
    // The new row is the second in the store, so its key is 2.
    QCOMPARE(AddDrawResult(nullptr, *m_baza, *m_pola, drawSize), std::optional<int64_t>(2));
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages[0].text, QStringLiteral("Za mało wybranych liczb!"));
    QCOMPARE(Rows().size(), size_t{2});

    // Cancelled: nothing written.
    WhenModal("Tdialog_nowy", [](QDialog& nowy) { Click(nowy, "BitBtn4"); });
    QCOMPARE(AddDrawResult(nullptr, *m_baza, *m_pola, drawSize), std::nullopt);
    QCOMPARE(Rows().size(), size_t{2});
}

// Editing record 1 opens with its stored date and numbers, and OK is off until the numbers change.
void TestHistoryDialogs::editKeepsTheMarks() {
    QVERIFY(Stored(ReplaceHistory(*m_baza, {Draw(Date(2005, 3, 5), {3, 11, 17, 25, 40, 48})})));
    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        QCOMPARE(Text(nowy, "Panel1"), QStringLiteral("05.03.2005"));
        QCOMPARE(Text(nowy, "Panel3"), QStringLiteral(" 3 11 17 25 40 48 "));
        QVERIFY(!Find<QPushButton>(nowy, "BitBtn3")->isEnabled());
        // Picking 48 and 49 toggles them: 48, already chosen, drops out and 49 comes in, giving 3
        // 11 17 25 40 49.
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {48, 49}); });
        Click(nowy, "BitBtn2");
        QCOMPARE(Text(nowy, "Panel3"), QStringLiteral(" 3 11 17 25 40 49 "));
        Click(nowy, "BitBtn3");
    });
    // The date is untouched, so it stays 5 March while only the numbers are rewritten.
    QVERIFY(EditDrawResult(nullptr, *m_baza, *m_pola, 1, 6));
    const auto rows = Rows();
    QCOMPARE(rows[0].numbers, Draw(Date(2005, 3, 5), {3, 11, 17, 25, 40, 49}).numbers);
    QCOMPARE(rows[0].date, Date(2005, 3, 5));
}

// The second list given to PickNumbers works on the bonus number shown after N=. Here main 1 gives
// way to 2 and bonus 12 becomes 36, while the main 12 stays.
void TestHistoryDialogs::pelisortDrawWithItsBonusNumber() {
    StartDialogs(kPelisort);
    QVERIFY(Stored(ReplaceHistory(*m_baza, {Draw(Date(2005, 3, 5), {1, 12, 30, 45}, 12)})));
    WhenModal("Tdialog_nowy", [](QDialog& nowy) {
        QCOMPARE(Text(nowy, "Panel3"), QStringLiteral(" 1 12 30 45 N=12 "));
        WhenModal("Tdialog_pola", [](QDialog& pola) { PickNumbers(pola, {1, 2}, {12, 36}); });
        Click(nowy, "BitBtn2");
        QCOMPARE(Text(nowy, "Panel3"), QStringLiteral(" 2 12 30 45 N=36 "));
        Click(nowy, "BitBtn3");
    });
    QVERIFY(EditDrawResult(nullptr, *m_baza, *m_pola, 1, 4));
    QCOMPARE(Rows()[0].numbers, Draw(Date(2005, 3, 5), {2, 12, 30, 45}, 36).numbers);
}

void TestHistoryDialogs::dateRangeDialog() {
    // Built directly rather than through WhenModal, because its range is read back while it is
    // still open.
    Tdialog_daty daty;
    QCOMPARE(daty.windowTitle(), QStringLiteral("Pokazuj wyniki"));
    QVERIFY(daty.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* from = Find<QDateEdit>(daty, "DateTimePicker1");
    auto* to = Find<QDateEdit>(daty, "DateTimePicker2");
    QCOMPARE(from->date(), QDate::currentDate());
    daty.SetRange({Date(2005, 3, 1), Date(2005, 3, 31)});
    QCOMPARE(from->text(), QStringLiteral("01-03-2005"));
    QCOMPARE(to->text(), QStringLiteral("31-03-2005"));
    // The player types a new year into the first picker.
    from->setFocus();
    from->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(from, QStringLiteral("2004"));
    // Range() reflects the edit straight away, without any accept step.
    QCOMPARE(daty.Range().from, Date(2004, 3, 1));
    QCOMPARE(daty.Range().to, Date(2005, 3, 31));
}

// Trace over rows 0 to 3: a double click marks row 1. Down then Shift+Down marks row 2 and moves
// to row 3. Shift+Down on the last row marks row 3 in place. Up then Shift+Up unmarks row 2 and
// ends on row 1. Rows 1 and 3, dated 8 and 15 March, are left marked.
void TestHistoryDialogs::markingDrawsInTheList() {
    QVERIFY(Stored(ReplaceHistory(
        *m_baza,
        {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6}), Draw(Date(2005, 3, 8), {7, 8, 9, 10, 11, 12}),
         Draw(Date(2005, 3, 12), {13, 14, 15, 16, 17, 18}), Draw(Date(2005, 3, 15), {19, 20, 21, 22, 23, 24})})));
    WhenModal("Tdialog_histList", [](QDialog& list) {
        QCOMPARE(list.windowTitle(), QStringLiteral("Wyniki historyczne"));
        auto* grid = Find<QTableView>(list, "Liczby");
        // Assumes the grid's model is a BazaTableModel, which supplies ColumnOf and Text by column
        // name.
        auto* model = static_cast<BazaTableModel*>(grid->model());
        QCOMPARE(model->headerData(model->ColumnOf("Data"), Qt::Horizontal).toString(), QStringLiteral("Data"));
        QCOMPARE(model->Text(0, "Data"), QStringLiteral("05.03.2005"));
        QVERIFY(grid->isColumnHidden(model->ColumnOf("Zaz")));
        QVERIFY(!grid->isColumnHidden(model->ColumnOf("A7")));
        QVERIFY(grid->isColumnHidden(model->ColumnOf("A8")));
        // A marked row shows red and an unmarked one black in the foreground of column 1.
        const auto colour = [&](int row) {
            return model->data(model->index(row, 1), Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(colour(0), QColor(Qt::black));
        // Double click on the second row marks it; Shift with an arrow toggles the row it leaves.
        const QRect cell = grid->visualRect(model->index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(colour(1), QColor(Qt::red));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex().row(), 3);
        QCOMPARE(colour(2), QColor(Qt::red));
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);  // on the last row: marks it, stays
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);  // unmarks the third row again
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(colour(2), QColor(Qt::black));
        QCOMPARE(colour(3), QColor(Qt::red));
        Find<QAction>(list, "Akceptuj")->trigger();
    });
    // Returns true only when the list was closed with Akceptuj.
    QVERIFY(PickMarkedDraws(*m_host, nullptr, HistoryView()));
    auto marked = MarkedDraws(*m_baza);
    QCOMPARE(marked.size(), size_t{2});
    QCOMPARE(marked[0].date, Date(2005, 3, 8));
    QCOMPARE(marked[1].date, Date(2005, 3, 15));

    // "Anuluj": not accepted (the marks made stay in the table).
    WhenModal("Tdialog_histList", [](QDialog& list) { Find<QAction>(list, "Koniec")->trigger(); });
    QVERIFY(!PickMarkedDraws(*m_host, nullptr, HistoryView()));
}

void TestHistoryDialogs::markAllRunsAsALongOperation() {
    // Loads a full history from the fixture file so that marking everything has many rows to
    // process.
    QVERIFY(Stored(ReplaceHistory(*m_baza, ReadHistoryFile(LOTTO_FIXTURES "/histories/dl.txt", kKabrimet).draws)));
    const auto year2000 = HistoryView(HistoryDateRange{Date(2000, 1, 1), Date(2000, 12, 31)});
    // zaznacz marks every row in the view, so the marked count must equal the row count of the
    // 2000 range.
    const size_t inYear = ReadHistoryRows(*m_baza, year2000).size();
    WhenModal("Tdialog_histList", [](QDialog& list) {
        Find<QAction>(list, "zaznacz")->trigger();
        auto* grid = Find<QTableView>(list, "Liczby");
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->model()->data(grid->model()->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        Find<QAction>(list, "Akceptuj")->trigger();
    });
    QVERIFY(PickMarkedDraws(*m_host, nullptr, year2000));
    QCOMPARE(MarkedDraws(*m_baza).size(), inYear);

    // odznacz, run on the unfiltered view, clears every mark, including any outside that year.
    WhenModal("Tdialog_histList", [](QDialog& list) {
        Find<QAction>(list, "odznacz")->trigger();
        Find<QAction>(list, "Akceptuj")->trigger();
    });
    QVERIFY(PickMarkedDraws(*m_host, nullptr, HistoryView()));
    QVERIFY(MarkedDraws(*m_baza).empty());
}

void TestHistoryDialogs::failedMarkAllIsTold() {
    QVERIFY(Stored(ReplaceHistory(
        *m_baza, {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6}), Draw(Date(2005, 3, 8), {7, 8, 9, 10, 11, 12})})));
    // A read-only connection makes the mark-all write fail while reading still works.
    BazaTestSeam::Db(*m_baza).exec("PRAGMA query_only=ON");  // every write is refused from now on
    bool listBack = false;
    int messagesMeanwhile = -1;
    // Captures by reference so the state seen while the list is open can be checked after it
    // closes.
    WhenModal("Tdialog_histList", [&](QDialog& list) {
        Find<QAction>(list, "zaznacz")->trigger();
        // The list is back with its rows, the player told why nothing was marked.
        listBack = Find<QTableView>(list, "Liczby")->isVisible() && list.isEnabled();
        // Counted before Koniec, which shows the error prompt appears while the list is still
        // open.
        messagesMeanwhile = int(m_prompts->messages.size());
        Find<QAction>(list, "Koniec")->trigger();
    });
    QVERIFY(!PickMarkedDraws(*m_host, nullptr, HistoryView()));
    QVERIFY(listBack);
    QCOMPARE(messagesMeanwhile, 1);
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages[0].title, QStringLiteral("Błąd"));
    QVERIFY(!m_prompts->messages[0].text.isEmpty());
    QVERIFY(MarkedDraws(*m_baza).empty());
    // The progress window from the long operation must be hidden again after the failure.
    QVERIFY(!m_host->ProgressWindow().isVisible());
}

void TestHistoryDialogs::pickOneDraw() {
    QVERIFY(Stored(
        ReplaceHistory(*m_baza, {Draw(Date(2005, 3, 5), {1, 2, 3, 4, 5, 6}), Draw(Date(2005, 3, 8), {7, 8, 9, 10, 11}),
                                 Draw(Date(2005, 3, 12), {13, 14, 15, 16, 17, 18})})));
    // Down, Shift+Down, then Up leaves the cursor on row 1; Shift changes nothing in this mode.
    WhenModal("Tdialog_histList", [](QDialog& list) {
        auto* grid = Find<QTableView>(list, "Liczby");
        QTest::keyClick(grid, Qt::Key_Down);
        // No marks in single-pick mode, and no mark colours.
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Up);
        // An empty QVariant means no mark colour is given at all, not just black.
        QCOMPARE(grid->model()->data(grid->model()->index(1, 1), Qt::ForegroundRole), QVariant());
        Find<QAction>(list, "Akceptuj")->trigger();
    });
    const PickedDraw picked = PickOneDraw(*m_host, nullptr, HistoryView());
    // Row 1 is the second stored draw, the one with five numbers, so its record number is 2.
    QCOMPARE(picked.recordNumber, 2);
    QCOMPARE(picked.text, std::string(" 7 8 9 10 11  "));
    QVERIFY(MarkedDraws(*m_baza).empty());

    WhenModal("Tdialog_histList", [](QDialog& list) { Find<QAction>(list, "Koniec")->trigger(); });
    const PickedDraw cancelled = PickOneDraw(*m_host, nullptr, HistoryView());
    // Closing with Koniec yields record number 0 and empty text.
    QCOMPARE(cancelled.recordNumber, 0);
    QCOMPARE(cancelled.text, std::string());
}

// QTEST_MAIN creates the QApplication the widgets need. The moc include supplies the Q_OBJECT code
// for a class declared in this .cpp file.
QTEST_MAIN(TestHistoryDialogs)
#include "tst_history_dialogs.moc"
