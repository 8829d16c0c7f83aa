// Coupon printing and the listings of every tab, driven through the real main window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "../support/baza_test_seam.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "base/text_codec.h"
#include "generator/generator_page.h"
#include "output/d_druk.h"
#include "output/printing.h"
#include "support/program_machine.h"

namespace {

// Fills `a` from index 0 in the given order and writes the bonus at `kBonusField - 1` only when it
// is nonzero. For example, Row({3, 7, 12, 25}, 14) sets a[0..3] to 3, 7, 12, 25 and puts 14 in the
// bonus slot, and any other field keeps its NumberRow default.
NumberRow Row(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow r;
    size_t i = 0;
    for (int n : numbers) r.a[i++] = static_cast<int16_t>(n);
    if (bonus) r.a[kBonusField - 1] = static_cast<int16_t>(bonus);
    return r;
}

// The lines of a text file the program wrote (Windows-1250, CR LF), in UTF-8.
QStringList FileLines(const QString& path) {
    QFile file(path);
    // A missing file or a missing trailing CR LF returns a one-line marker instead of the lines,
    // so the QCOMPARE that follows fails and shows the reason. An empty file passes the CR LF
    // check.
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no file>")};
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n")) return {QStringLiteral("<no CR LF at the end>")};
    QStringList lines;
    for (const auto& line : SplitLines(Cp1250ToUtf8(bytes.toStdString()))) lines << QString::fromStdString(line);
    return lines;
}

QString PdfText(const QString& pdf) {
    QProcess process;
    // Runs pdftotext with "-" as the output, which sends the text to standard output, and waits up
    // to 60 seconds. If the tool is absent or fails, the text comes back empty and every
    // contains() check on it fails.
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void Trigger(Tokno_glowne& w, const QString& action) {
    QAction* a = w.Action(action);
    // A missing action aborts the whole run with qFatal, because no later step could work without
    // it. A disabled action is recorded as a test failure before the action is triggered.
    if (!a) qFatal("no action %s", qPrintable(action));
    QVERIFY(a->isEnabled());
    a->trigger();
}

void Click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    if (!button) qFatal("no button %s", name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A program whose bet table holds `bets` when it starts, as a run before left it.
bool StartWithBets(TestProgram& program, const std::vector<NumberRow>& bets) {
    // The bets are inserted while the program runs, and the restart then makes the new window load
    // them from the table at startup.
    if (!program.Start()) return false;
    for (const NumberRow& bet : bets) program.Baza().InsertNumbers(TableId::Liczba, bet);
    return program.Restart();
}

}  // namespace

class TestOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Fixes the page size and resolution before any test, so page-dependent output does not
        // follow whatever printer the host has.
        CurrentPrinter().setPageSize(QPageSize(QPageSize::A4));
        CurrentPrinter().setResolution(300);
    }

    // "Drukuj" opens the coupon dialog only when there are bets; it prints a coupon per print job.
    void couponsFromTheGeneratorTab() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        bool opened = false;
        // A zero-delay timer fires only once the event loop runs, which happens inside a modal
        // exec if Trigger opened one. With an empty bet table no modal widget appears, so `opened`
        // stays false; qWait(10) gives the timer its chance to fire.
        QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
        Trigger(w, QStringLiteral("Drukuj"));
        QTest::qWait(10);
        QVERIFY(!opened);

        std::vector<NumberRow> bets;
        // Nine six-number bets, where i = 0 gives 1 11 21 31 40 49 and i = 8 gives 9 19 29 39 40
        // 49.
        for (int i = 0; i < 9; ++i) bets.push_back(Row({1 + i, 11 + i, 21 + i, 31 + i, 40, 49}));
        for (const NumberRow& bet : bets) program.Baza().InsertNumbers(TableId::Liczba, bet);
        QVERIFY(program.Restart());
        Tokno_glowne& again = program.Window();
        const QString pdf = program.machine.dir.filePath(QStringLiteral("kupon.pdf"));
        // Answers the program's file-name prompt in advance. The coupons then come out as
        // kupon_1.pdf and kupon_2.pdf, one per print job, named after this queued name.
        program.prompts.fileNames.enqueue(pdf);
        QString coupons;
        // Runs while the coupon dialog is modal. It reads the coupon-count label before clicking
        // BitBtn2, then closes the dialog so that Trigger can return. Any other modal widget is
        // left alone.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!qobject_cast<Tdialog_druk*>(dialog)) return;
            coupons = dialog->findChild<QLabel*>(QStringLiteral("Label10"))->text();
            Click(dialog, "BitBtn2");
            dialog->close();
        });
        Trigger(again, QStringLiteral("Drukuj"));
        // Nine bets are expected to fit on at most two coupons, and the two files checked below
        // match that count.
        QCOMPARE(coupons, QStringLiteral("Max ilość kuponów: 2"));
        QVERIFY(QFile::exists(program.machine.dir.filePath(QStringLiteral("kupon_1.pdf"))));
        QVERIFY(QFile::exists(program.machine.dir.filePath(QStringLiteral("kupon_2.pdf"))));
        QVERIFY(program.prompts.messages.isEmpty());
    }

    // The bet listing: the set description, then one line per bet; printed and into a file.
    void betListings() {
        TestProgram program(kPelisort);
        // Each Pelisort bet has four main numbers and one bonus number (14 and 36 here), and the
        // bonus is listed after them.
        QVERIFY(StartWithBets(program, {Row({3, 7, 12, 25}, 14), Row({1, 2, 3, 4}, 36)}));
        Tokno_glowne& w = program.Window();
        const QString file = program.machine.dir.filePath(QStringLiteral("zaklady.txt"));
        program.prompts.fileNames.enqueue(file);
        Trigger(w, QStringLiteral("GenPlik"));
        const QStringList lines = FileLines(file);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], program.objects->generator->SetDescription());
        // Each bet line is its 1-based position, a dot, and every number followed by a space,
        // which includes a trailing space.
        QCOMPARE(lines[1], QStringLiteral("1. 3 7 12 25 14 "));
        QCOMPARE(lines[2], QStringLiteral("2. 1 2 3 4 36 "));

        const QString pdf = program.machine.dir.filePath(QStringLiteral("zaklady.pdf"));
        program.prompts.fileNames.enqueue(pdf);
        Trigger(w, QStringLiteral("DrukGen"));
        // The check omits the file lines' trailing space, because the PDF text is read back
        // through pdftotext.
        QVERIFY(PdfText(pdf).contains(QStringLiteral("2. 1 2 3 4 36")));
        // Printing the listing is expected to leave the bet grid visible in the window.
        QVERIFY(w.Grid(TableId::Liczba)->isVisibleTo(&w));
        QVERIFY(program.prompts.messages.isEmpty());
    }

    // The history in a file (the 5 of 42 game names its file actions ...Zapis); the tabs whose
    // tables are empty refuse with "Brak danych do wydruku!".
    void historyFileAndEmptyTabs() {
        TestProgram program(kQuendrafel);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        // This edition names its history file action HistZapis, so HistPlik is expected not to
        // exist.
        QVERIFY(!w.Action(QStringLiteral("HistPlik")));
        // Writes history rows straight into the table through the test seam, and the restart that
        // follows loads them. Only DataStr and the five numbers are expected in the listing.
        BazaTestSeam::Db(program.Baza())
            .exec(
                "INSERT INTO HistoriaT (Data, DataStr, A1, A2, A3, A4, A5) VALUES "
                "('2005-03-12', '12.03.2005', 3, 7, 12, 25, 33), ('2005-03-15', '15.03.2005', 1, 2, 3, 4, 42)");
        QVERIFY(program.Restart());
        Tokno_glowne& again = program.Window();
        const QString file = program.machine.dir.filePath(QStringLiteral("historia.txt"));
        program.prompts.fileNames.enqueue(file);
        Trigger(again, QStringLiteral("HistZapis"));
        QCOMPARE(FileLines(file), (QStringList{QStringLiteral("1. 12.03.2005 3,7,12,25,33"),
                                               QStringLiteral("2. 15.03.2005 1,2,3,4,42")}));

        // Messages are cleared before each action, so the count of 1 means each of the four
        // actions shows exactly one error on its own.
        for (const char* action : {"WydrukStat", "StatZapis", "WydrukSym", "SymZapis"}) {
            program.prompts.messages.clear();
            Trigger(again, QLatin1String(action));
            QCOMPARE(program.prompts.messages.size(), 1);
            QCOMPARE(program.prompts.messages[0].title, QStringLiteral("Błąd"));
            QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Brak danych do wydruku!"));
        }
    }

    // The statistics and the simulation list what their grids show, after their status lines;
    // the simulation keeps its headings when no bet hit.
    void statisticsAndSimulationFiles() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        // Two statistic rows and one simulation row are inserted. The listing is expected to show
        // the Saldo of -200000 as "-20,00 zł".
        BazaTestSeam::Db(program.Baza())
            .exec(
                "INSERT INTO WynikT (Kolejny, A1, Powtorzenie) VALUES (1, 7, 512), (2, 49, 498);"
                "INSERT INTO WynPorT (Kolejny, A1, A2, A3, A4, A5, A6, Saldo, Wygrana) "
                "VALUES (1, 3, 7, 12, 25, 33, 41, -200000, 0)");
        QVERIFY(program.Restart());
        Tokno_glowne& w = program.Window();
        const QString stats = program.machine.dir.filePath(QStringLiteral("statystyka.txt"));
        program.prompts.fileNames.enqueue(stats);
        Trigger(w, QStringLiteral("StatPlik"));
        QStringList lines = FileLines(stats);
        // A status line and two grid rows, where the row for number 7 ends with its repeat count
        // of 512.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Statystyka nie obliczona "));
        QVERIFY2(lines[1].startsWith(QStringLiteral("7 ")) && lines[1].endsWith(QStringLiteral(" 512 ")),
                 qPrintable(lines[1]));

        const QString sim = program.machine.dir.filePath(QStringLiteral("symulacja.txt"));
        program.prompts.fileNames.enqueue(sim);
        Trigger(w, QStringLiteral("SymPlik"));
        lines = FileLines(sim);
        // Nine lines: the status line, then three headed sections. Each heading is still written
        // even though the sections for hits have no rows.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("Symulacja nie obliczona "));
        QCOMPARE(lines[2], QStringLiteral("Wyniki do porównania"));
        QVERIFY2(lines[4].startsWith(QStringLiteral("1 3 7 12 25 33 41 ")) &&
                     lines[4].endsWith(QStringLiteral("-20,00 zł 0,00 zł ")),
                 qPrintable(lines[4]));
        QCOMPARE(lines[5], QStringLiteral("Ogólna liczba trafień"));
        QCOMPARE(lines[7], QStringLiteral("Trafione zakłady"));
        QVERIFY(program.prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
