/*
 * Drives the window that steps through every 6-number combination of 1..49, both as a window the
 * test owns and as the modal window opened from the main window's action. GenWindow finds the
 * controls by object name and wraps the clicks. Idle and Busy read the running flag together with
 * the enabled state of the controls, so after Start returns while the run goes on, tests poll Idle
 * under a long timeout. ScriptedPrompts supplies the file names the dialogs ask for and collects
 * the message boxes shown. File output is read back by ReadFiles, which adds up lines over x_1.txt
 * to x_44.txt.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "generator/o_gen.h"
#include "support/program_machine.h"
#include "support/scripted_prompts.h"

// Lets an edition pointer be a QTest data column in openedFromTheMainWindow_data.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// Milliseconds allowed for every wait on a run: the QTRY timeouts, qWaitFor and the pdftotext
// process.
constexpr int kRunTimeout = 60000;
// Panel text after a full run: the last combination in order, with a space around each number, the
// same form as a line in the files without its "\r\n".
const QString kLast = QStringLiteral(" 44 45 46 47 48 49 ");

// The window with its controls: a window of the test's own, shown as the command shows it, or
// the one the main window opened.
struct GenWindow {
    // m_owned is declared before window, so it is built first and window can bind to the object it
    // holds; swapping the two fields would bind window through a pointer not yet set.
    GenWindow() : m_owned(std::make_unique<Tokno_gen>()), window(*m_owned) {
        window.show();
        FindControls();
    }
    // Wraps a window owned elsewhere: m_owned stays empty, so nothing here deletes it, and the
    // window is not shown again.
    explicit GenWindow(Tokno_gen& opened) : window(opened) { FindControls(); }
    // Each lookup is by object name and gives null for a missing or renamed control; Complete
    // reports that before other members dereference the pointers.
    void FindControls() {
        panel = window.findChild<QLabel*>("Panel1");
        count = window.findChild<QLabel*>("Label2");
        exclusion = window.findChild<QComboBox*>("ComboBox1");
        start = window.findChild<QPushButton*>("Button1");
        stop = window.findChild<QPushButton*>("Button2");
        group = window.findChild<QGroupBox*>("GroupBox1");
        onlyCount = window.findChild<QRadioButton*>("RadioButton1");
        toFiles = window.findChild<QRadioButton*>("RadioButton2");
        toPrinter = window.findChild<QRadioButton*>("RadioButton3");
    }
    bool Complete() const {
        return panel && count && exclusion && start && stop && group && onlyCount && toFiles && toPrinter;
    }
    // Chooses the exclusion by typing it into the closed list, as a player does with the keyboard.
    void Exclude(const QString& item) const { QTest::keyClicks(exclusion, item); }
    // A real mouse click emits the button's clicked signal and lets the radio group uncheck the
    // others, which setChecked would not do in the same way.
    void Choose(QRadioButton* target) const { QTest::mouseClick(target, Qt::LeftButton); }
    void Start() const { QTest::mouseClick(start, Qt::LeftButton); }
    // "Do zbioru *.txt", Start, and `fileName` chosen in the file dialog.
    void StartFiles(ScriptedPrompts& prompts, const QString& fileName) const {
        // The file name is queued before Start, because the file dialog is asked for from within
        // the Start click.
        Choose(toFiles);
        prompts.fileNames.enqueue(fileName);
        Start();
    }
    // Idle and Busy each require all five conditions to agree, so a window caught between states,
    // such as running with Start still enabled, satisfies neither.
    bool Idle() const {
        return !window.Running() && start->isEnabled() && !stop->isEnabled() && exclusion->isEnabled() &&
               group->isEnabled();
    }
    bool Busy() const {
        return window.Running() && !start->isEnabled() && stop->isEnabled() && !exclusion->isEnabled() &&
               !group->isEnabled();
    }

    std::unique_ptr<Tokno_gen> m_owned;
    Tokno_gen& window;
    QLabel* panel;
    QLabel* count;
    QComboBox* exclusion;
    QPushButton* start;
    QPushButton* stop;
    QGroupBox* group;
    QRadioButton* onlyCount;
    QRadioButton* toFiles;
    QRadioButton* toPrinter;
};

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines in x_1.txt .. x_44.txt, and the last line written (without its line end).
struct FilesSeen {
    qint64 lines = 0;
    QByteArray lastLine;
    int files = 0;
};

// For a base ".../x", checks x_1.txt to x_44.txt and skips absent ones. lines adds up the '\n' of
// every file, while lastLine is overwritten by each later file, so it ends as the last line of the
// highest-numbered file that ends in "\r\n".
FilesSeen ReadFiles(const QString& base) {
    FilesSeen seen;
    for (int i = 1; i <= 44; ++i) {
        const QString name = QStringLiteral("%1_%2.txt").arg(base).arg(i);
        if (!QFile::exists(name)) continue;
        ++seen.files;
        const QByteArray text = ReadFile(name);
        seen.lines += text.count('\n');
        // Example: "a\r\nbc\r\n" has size 7; the search for '\n' starts at index 4 and finds index
        // 2, so start is 3 and mid(3, 7-2-3) is "bc". A one-line file finds no '\n', which gives
        // start 0.
        if (text.endsWith("\r\n")) {
            const qsizetype start = text.lastIndexOf('\n', text.size() - 3) + 1;
            seen.lastLine = text.mid(start, text.size() - 2 - start);
        }
    }
    return seen;
}

}  // namespace

class TestGen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutAndTexts();
    void countsForExclusions_data();
    void countsForExclusions();
    void writesTheFortyFourFiles();
    void stopThenStartAfresh();
    void outputErrors_data();
    void outputErrors();
    void printsLinesIntoAPdfWithoutAPrinter();
    void closingDuringARunStopsIt();
    void openedFromTheMainWindow_data();
    void openedFromTheMainWindow();
};

// Checks the texts and first state of a fresh window, and that the exclusion list returns to its
// first item on each showing.
void TestGen::layoutAndTexts() {
    GenWindow w;
    QVERIFY(w.Complete());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Generator wszystkich możliwych 6"));
    QCOMPARE(w.panel->text(), QStringLiteral("Generowana"));
    QVERIFY(w.panel->font().bold());
    QCOMPARE(w.panel->font().pointSize(), 16);
    QCOMPARE(w.window.findChild<QLabel*>("Label1")->text(), QStringLiteral("Aktualnie jest wyników:"));
    QCOMPARE(w.count->text(), QStringLiteral("0"));
    QCOMPARE(w.window.findChild<QLabel*>("Label3")->text(), QStringLiteral("Wyklucz"));
    QCOMPARE(w.window.findChild<QLabel*>("Label4")->text(), QStringLiteral("kolejne i wiecej"));
    QStringList items;
    for (int i = 0; i < w.exclusion->count(); ++i) items << w.exclusion->itemText(i);
    QCOMPARE(items, QStringList({"0", "2", "3", "4", "5", "6"}));
    QCOMPARE(w.exclusion->currentIndex(), 0);
    QCOMPARE(w.start->text(), QStringLiteral("Start"));
    QCOMPARE(w.stop->text(), QStringLiteral("Stop"));
    QCOMPARE(w.group->title(), QStringLiteral(" Co z wynikami ? "));
    QCOMPARE(w.onlyCount->text(), QStringLiteral("Tylko licz"));
    QCOMPARE(w.toFiles->text(), QStringLiteral("Do zbioru *.txt"));
    QCOMPARE(w.toPrinter->text(), QStringLiteral("Na drukarkę"));
    QVERIFY(w.onlyCount->isChecked());
    QVERIFY(w.Idle());

    // Every showing selects the first item again.
    w.Exclude("4");
    // Typing into the closed list selects by keyboard search, so currentText confirms the keys
    // reached the combo before the hide and show.
    QCOMPARE(w.exclusion->currentText(), QStringLiteral("4"));
    w.window.hide();
    w.window.show();
    QCOMPARE(w.exclusion->currentIndex(), 0);
}

// Expected counts of 6 of 49: 13 983 816 with nothing left out; with "2", sets holding no two
// consecutive numbers, C(44, 6) = 7 059 052; with "6", all but the 44 runs of six from 1..6 to
// 44..49, giving 13 983 772.
void TestGen::countsForExclusions_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("counted");
    QTest::newRow("none") << "0"
                          << "13983816";
    QTest::newRow("2") << "2"
                       << "7059052";
    QTest::newRow("6") << "6"
                       << "13983772";
}

// Start returns at once with the window Busy and the count still "0"; the result is read only
// after Idle.
void TestGen::countsForExclusions() {
    QFETCH(QString, item);
    QFETCH(QString, counted);
    ScriptedPrompts prompts;
    GenWindow w;
    w.Exclude(item);
    w.Start();
    QVERIFY(w.Busy());
    QCOMPARE(w.count->text(), QStringLiteral("0"));
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    QCOMPARE(w.panel->text(), kLast);
    QCOMPARE(w.count->text(), counted);
    QVERIFY(prompts.messages.isEmpty());

    // A second run starts again and ends on the same values.
    w.Start();
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    QCOMPARE(w.count->text(), counted);
}

// The first Start, with nothing queued for the file dialog, must leave the window idle, the panel
// untouched and the folder empty.
void TestGen::writesTheFortyFourFiles() {
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    GenWindow w;
    w.Choose(w.toFiles);

    // A cancelled file dialog runs nothing.
    w.Start();
    QVERIFY(w.Idle());
    QCOMPARE(w.panel->text(), QStringLiteral("Generowana"));
    QVERIFY(QDir(dir.path()).isEmpty());

    // The name "x.txt" gives the base "x": exactly 44 files x_1.txt .. x_44.txt are written, and
    // the entry count below confirms that no other file appears.
    w.StartFiles(prompts, dir.filePath("x.txt"));
    QVERIFY(w.Busy());
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(w.panel->text(), kLast);
    QCOMPARE(w.count->text(), QStringLiteral("13983816"));

    const FilesSeen seen = ReadFiles(dir.filePath("x"));
    QCOMPARE(seen.files, 44);
    QCOMPARE(seen.lines, 13983816);
    // x_1.txt starts with the first combination, 15 bytes with its "\r\n"; x_44.txt holds only the
    // single combination that starts at 44.
    QCOMPARE(ReadFile(dir.filePath("x_1.txt")).left(15), QByteArray(" 1 2 3 4 5 6 \r\n"));
    QCOMPARE(ReadFile(dir.filePath("x_44.txt")), QByteArray(" 44 45 46 47 48 49 \r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 44);
}

// After a Stop, the written lines must equal the shown count, so the display and the files have to
// be in step at the moment the run ends.
void TestGen::stopThenStartAfresh() {
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    GenWindow w;
    w.StartFiles(prompts, dir.filePath("x.txt"));
    // The display follows the run while it goes on.
    QTRY_VERIFY_WITH_TIMEOUT(w.count->text() != QLatin1String("0"), kRunTimeout);
    QVERIFY(w.window.Running());
    QTest::mouseClick(w.stop, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    QVERIFY(prompts.messages.isEmpty());

    // The display shows where the run stopped, and the files hold exactly what was counted.
    const qint64 counted = w.count->text().toLongLong();
    // The bounds show the stop came mid-run; the panel then equals the last line in the files, so
    // it shows the last combination written.
    QVERIFY(counted > 0 && counted < 13983816);
    QVERIFY(w.panel->text() != kLast);
    const FilesSeen seen = ReadFiles(dir.filePath("x"));
    QCOMPARE(seen.lines, counted);
    QCOMPARE(QString::fromLatin1(seen.lastLine), w.panel->text());

    // Start again, counting only: from 1 2 3 4 5 6 with the count from 0, so it ends on the full count.
    w.Choose(w.onlyCount);
    w.Start();
    // The count reads "0" straight after the click, before any event runs, so Start resets it
    // synchronously.
    QCOMPARE(w.count->text(), QStringLiteral("0"));
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    QCOMPARE(w.count->text(), QStringLiteral("13983816"));
    QCOMPARE(w.panel->text(), kLast);
}

void TestGen::outputErrors_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("fullDevice");  // the first file is a link to it
    QTest::addColumn<QString>("message");
    // "no folder" points into a subfolder that does not exist, so opening fails before anything
    // runs. "disk full" links x_1.txt to /dev/full so that writes to the first file fail, and the
    // row is skipped where that device is absent.
    QTest::newRow("no folder") << "missing/x.txt" << QString() << QStringLiteral("Błąd otwarcia urządzenia wyjścia!");
    QTest::newRow("disk full") << "x.txt" << QStringLiteral("/dev/full") << QStringLiteral("Błąd zapisu!");
}

void TestGen::outputErrors() {
    QFETCH(QString, fileName);
    QFETCH(QString, fullDevice);
    QFETCH(QString, message);
    if (!fullDevice.isEmpty() && !QFile::exists(fullDevice)) QSKIP("no full device");
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    if (!fullDevice.isEmpty()) QVERIFY(QFile::link(fullDevice, dir.filePath("x_1.txt")));
    GenWindow w;
    w.StartFiles(prompts, dir.filePath(fileName));
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    // Each failure shows exactly one error message titled "Błąd" and then returns the window to
    // Idle.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Błąd"));
    QCOMPARE(prompts.messages[0].text, message);
    QVERIFY(prompts.messages[0].icon == Prompts::Icon::Error);
    if (fullDevice.isEmpty()) QCOMPARE(w.panel->text(), QStringLiteral("Generowana"));  // nothing ran
}

// With "2" excluded and the printer choice, output goes into a PDF named by the queued file name;
// the first Start, with nothing queued, must run nothing.
void TestGen::printsLinesIntoAPdfWithoutAPrinter() {
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    GenWindow w;
    w.Exclude("2");
    w.Choose(w.toPrinter);

    // Without a printer the lines go into a PDF file; cancelling its dialog runs nothing.
    w.Start();
    QVERIFY(w.Idle());

    const QString pdf = dir.filePath("wydruk.pdf");
    prompts.fileNames.enqueue(pdf);
    w.Start();
    QVERIFY(w.Busy());
    // Waits for more than 200 combinations before Stop, so the PDF has a good number of lines to
    // compare.
    QTRY_VERIFY_WITH_TIMEOUT(w.count->text().toLongLong() > 200, kRunTimeout);
    QTest::mouseClick(w.stop, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), kRunTimeout);
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(ReadFile(pdf).startsWith("%PDF"));

    // pdftotext is looked up on the path; "-layout" keeps each line's numbers together and "-"
    // sends the text to standard output.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess convert;
    convert.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(convert.waitForFinished(kRunTimeout));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(convert.readAllStandardOutput()).split('\n')) {
        // simplified() collapses the spacing to single spaces, and 0x0C is the form feed pdftotext
        // puts between pages; blank lines are dropped so only combinations are counted.
        const QString numbers = line.simplified().remove(QChar(0x0C));
        if (!numbers.isEmpty()) lines << numbers;
    }
    // Every kept combination up to the stop is on paper (the panel may show a left-out one).
    QCOMPARE(lines.size(), w.count->text().toLongLong());
    // With no two consecutive numbers allowed, the first kept combination is 1 3 5 7 9 11.
    QCOMPARE(lines.first(), QStringLiteral("1 3 5 7 9 11"));
}

// After Escape the window is hidden and Idle with no wait, so closing must end the run before
// returning; the files then hold exactly the shown count of lines.
void TestGen::closingDuringARunStopsIt() {
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    GenWindow w;
    w.StartFiles(prompts, dir.filePath("x.txt"));
    QVERIFY(w.Busy());
    QTest::keyClick(&w.window, Qt::Key_Escape);
    QVERIFY(!w.window.isVisible());
    QVERIFY(w.Idle());
    QCOMPARE(ReadFiles(dir.filePath("x")).lines, w.count->text().toLongLong());
}

void TestGen::openedFromTheMainWindow_data() {
    QTest::addColumn<const TEdition*>("edition");
    QTest::newRow("Kabrimet") << &kKabrimet;
    QTest::newRow("Pelisort") << &kPelisort;
    QTest::newRow("Quendrafel") << &kQuendrafel;
}

// NotBuilt editions have no "Wszystkie" action. For the others the action exists, but it and a
// visible tool button show only when Offered; a hidden action is made visible here so the window
// can still be opened and checked.
void TestGen::openedFromTheMainWindow() {
    QFETCH(const TEdition*, edition);
    TestProgram program(*edition);
    QVERIFY(program.Start());
    Tokno_glowne& main = program.Window();
    QAction* all = main.Action(QStringLiteral("Wszystkie"));
    if (edition->AllCombinations == AllCombinationsWindow::NotBuilt) {
        QVERIFY(!all);
        return;
    }
    QVERIFY(all);
    QCOMPARE(all->text(), QStringLiteral("Wszystkie możliwe"));
    const bool offered = edition->AllCombinations == AllCombinationsWindow::Offered;
    QCOMPARE(all->isVisible(), offered);
    QToolButton* button = nullptr;
    for (QToolBar* bar : main.findChildren<QToolBar*>()) {
        if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(all)); tool && tool->isVisible())
            button = tool;
    }
    QCOMPARE(button != nullptr, offered);
    // A hidden action cannot be triggered; shown, it opens the same window.
    if (!offered) all->setVisible(true);
    QVERIFY(all->isEnabled());

    // The window is modal over the main window: count with "2" excluded, then close it.
    bool modal = false;
    QString counted, shown;
    // The click or trigger below blocks in the modal window's event loop, so this zero-delay timer
    // runs inside it, does the whole count there and closes the window with Escape to let the
    // click return. If no Tokno_gen is the active modal widget, it returns and the checks after
    // the click fail.
    QTimer::singleShot(0, this, [&] {
        auto* opened = qobject_cast<Tokno_gen*>(QApplication::activeModalWidget());
        if (!opened) return;
        modal = opened->isModal() && opened->parentWidget() == &main;
        GenWindow w(*opened);
        w.Exclude("2");
        w.Start();
        if (!QTest::qWaitFor([&w] { return w.Idle(); }, kRunTimeout)) qWarning("the run did not end");
        counted = w.count->text();
        shown = w.panel->text();
        QTest::mouseClick(w.toFiles, Qt::LeftButton);
        QTest::keyClick(opened, Qt::Key_Escape);
    });
    if (button) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        all->trigger();
    }
    QVERIFY(modal);
    QCOMPARE(counted, QStringLiteral("7059052"));
    QCOMPARE(shown, kLast);
    // The window, a child of the main window while open, must be deleted on close, so no Tokno_gen
    // child remains.
    QVERIFY(!main.findChild<Tokno_gen*>());  // freed when closed
    QVERIFY(program.prompts.messages.isEmpty());
}

QTEST_MAIN(TestGen)
#include "tst_gen.moc"
