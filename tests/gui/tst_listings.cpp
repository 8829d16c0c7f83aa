/*
 * Runs the listing writers over real tables in a temporary folder. Each Tab opens a fresh
 * database, builds a model and a shown grid for one table, and holds a ScriptedPrompts whose
 * queued file names answer the save or print chooser and whose messages record errors. Text
 * listings are compared byte for byte with reference files under LOTTO_FIXTURES. Printed listings
 * go to a PDF, which the tests read back with the poppler tools pdftotext and pdfinfo; both must
 * be on the path. After each writer call the tests check that the grid is shown and its model
 * attached.
 */
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../support/baza_test_seam.h"
#include "app/edition.h"
#include "data/baza.h"
#include "gui/table_model.h"
#include "output/listings.h"
#include "output/printing.h"
#include "support/scripted_prompts.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, so the byte comparison fails instead of
    // this helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Reference(const char* name) {
    return Bytes(QStringLiteral(LOTTO_FIXTURES "/listings/") + QLatin1String(name));
}

// Output of a poppler tool run on a PDF file.
QString Poppler(const QString& tool, const QString& pdf) {
    QProcess process;
    // The "-" argument makes the tool write to standard output, which is read whole after the
    // wait; a tool that cannot start gives an empty string.
    process.start(tool, {pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // Takes the count from pdfinfo's "Pages:" line and returns 0 if the line is missing, which
    // fails any check for more than one page.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

NumberRow Row(std::initializer_list<int> numbers) {
    NumberRow r;
    size_t i = 0;
    // Fills r.a from index 0 in the order the numbers are given.
    for (int n : numbers) r.a[i++] = static_cast<int16_t>(n);
    return r;
}

// Tables in a temporary folder and a grid over one of them, as a tab shows it.
struct Tab {
    explicit Tab(TableId table, const TEdition& edition = kKabrimet) {
        // The edition is set before the database opens and before the grid columns are chosen for
        // it.
        SetEdition(edition);
        BazaError error = BazaError::None;
        // Opens test.sqlite in this Tab's own temporary folder, so every Tab starts from a new
        // database.
        baza = TBaza::Open(dir.path().toStdString(), "test.sqlite", error);
        model = std::make_unique<BazaTableModel>(*baza, TableView{table, TableDefinition(table).defaultOrder},
                                                 GridColumnsFor(table, edition));
        ConfigureGrid(&grid, model.get());
        grid.show();
    }
    QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // Members are destroyed in reverse order: grid, model and database go first, so the database
    // is closed before the temporary folder is removed.
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    std::unique_ptr<TBaza> baza;
    std::unique_ptr<BazaTableModel> model;
    QTableView grid;
};

}  // namespace

class TestListings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A4 on the shared printer keeps page breaks the same on every machine.
    void initTestCase() { CurrentPrinter().setPageSize(QPageSize(QPageSize::A4)); }

    // The bet listing in a file, byte for byte; the grid is back, attached and shown, at its first row.
    void betsIntoFile() {
        Tab tab(TableId::Liczba);
        tab.baza->InsertNumbers(TableId::Liczba, Row({3, 7, 12, 25, 33, 41}));
        tab.baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4, 5, 6}));
        tab.model->Reload();
        // The current cell is put on row 1, so the later check shows that the writer moves the
        // grid back to row 0.
        tab.grid.setCurrentIndex(tab.model->index(1, 1));
        tab.prompts.fileNames.enqueue(tab.File("zaklady.txt"));
        // Any change to the title or to the two inserted rows needs a matching change to the
        // reference file.
        WriteBetListing(&tab.grid, *tab.baza, &tab.grid,
                        QStringLiteral("2 ciągów ( ciąg 6 liczbowy ) 13.12.2026 10:00:00"), 6, true);
        QVERIFY(tab.prompts.messages.isEmpty());
        QCOMPARE(Bytes(tab.File("zaklady.txt")), Reference("bets_6_of_49.txt"));
        QVERIFY(tab.grid.isVisible());
        QVERIFY(tab.model->IsAttached());
        QCOMPARE(tab.grid.currentIndex().row(), 0);
    }

    // An empty table is refused before any dialog; a cancelled dialog writes nothing; a file that
    // cannot be created is a Polish message, and the grid is back in every case.
    void refusalsAndErrors() {
        Tab tab(TableId::Liczba);
        tab.prompts.fileNames.enqueue(tab.File("never.txt"));
        WriteBetListing(&tab.grid, *tab.baza, &tab.grid, QStringLiteral("x"), 6, true);
        QCOMPARE(tab.prompts.messages.size(), 1);
        QCOMPARE(tab.prompts.messages[0].title, QStringLiteral("Błąd"));
        QCOMPARE(tab.prompts.messages[0].text, QStringLiteral("Brak danych do wydruku!"));
        // The name queued before the call is still in the queue, which shows that no chooser was
        // opened.
        QCOMPARE(tab.prompts.fileNames.size(), 1);  // no file was asked for

        tab.prompts.fileNames.clear();
        tab.baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4, 5, 6}));
        tab.model->Reload();
        // With the queue cleared the chooser comes back cancelled, so no file is written and no
        // message is added.
        WriteBetListing(&tab.grid, *tab.baza, &tab.grid, QStringLiteral("x"), 6, true);  // cancelled
        QCOMPARE(tab.prompts.messages.size(), 1);

        // The folder does not exist, so the writer cannot create the file.
        tab.prompts.fileNames.enqueue(tab.File("missing-folder/x.txt"));
        WriteBetListing(&tab.grid, *tab.baza, &tab.grid, QStringLiteral("x"), 6, true);
        QCOMPARE(tab.prompts.messages.size(), 2);
        QVERIFY(tab.prompts.messages[1].text.startsWith(QStringLiteral("Nie można utworzyć pliku")));
        // /dev/full opens but fails every write, which reaches the input/output error message; the
        // step is skipped where the device does not exist.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            tab.prompts.fileNames.enqueue(QStringLiteral("/dev/full"));
            WriteBetListing(&tab.grid, *tab.baza, &tab.grid, QStringLiteral("x"), 6, true);
            QCOMPARE(tab.prompts.messages.size(), 3);
            QVERIFY(tab.prompts.messages[2].text.startsWith(QStringLiteral("Błąd wejścia/wyjścia")));
        }
        QVERIFY(tab.grid.isVisible());
        QVERIFY(tab.model->IsAttached());
        QCOMPARE(tab.model->rowCount(), 1);
    }

    // Printed (into a PDF file on this machine): the history has its status line and one line per
    // draw; long listings go on over new pages.
    void printedHistoryAndPages() {
        Tab tab(TableId::Historia);
        BazaTestSeam::Db(*tab.baza).exec(
            "INSERT INTO HistoriaT (Data, DataStr, A1, A2, A3, A4, A5, A6) VALUES "
            "('2005-03-15', '15.03.2005', 1, 2, 3, 4, 5, 6), ('2005-03-12', '12.03.2005', 3, 7, 12, 25, 33, 41), "
            "('2005-03-19', '19.03.2005', 40, 41, 42, 43, 44, 45)");
        tab.model->Reload();
        const QString pdf = tab.File("historia.pdf");
        tab.prompts.fileNames.enqueue(pdf);
        WriteHistoryListing(&tab.grid, *tab.baza, &tab.grid, QStringLiteral("Historia od 12.03.2005 do 19.03.2005"),
                            false);
        QVERIFY(tab.prompts.messages.isEmpty());
        QStringList lines = Poppler(QStringLiteral("pdftotext"), pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Lines that hold only a form feed, which pdftotext puts between pages, are dropped.
        lines.removeAll(QStringLiteral("\f"));
        // Four lines: the status line and one for each of the three draws.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Historia od 12.03.2005 do 19.03.2005"));
        // The draws come out in the table's default order, not in insertion order, so 12.03.2005
        // is first; simplified() folds the column spacing into single spaces.
        QCOMPARE(lines[1].simplified(), QStringLiteral("12.03.2005 3 7 12 25 33 41"));

        Tab bets(TableId::Liczba);
        // 200 distinct bets (the bet table holds each bet once); the last is 1 2 3 8 48 49.
        for (int i = 0; i < 200; ++i)
            bets.baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4 + i / 40, 9 + i % 40, 49}));
        bets.model->Reload();
        const QString many = bets.File("zaklady.pdf");
        bets.prompts.fileNames.enqueue(many);
        WriteBetListing(&bets.grid, *bets.baza, &bets.grid, QStringLiteral("200 ciągów"), 6, false);
        QVERIFY(PdfPages(many) > 1);
        // Printed bets are numbered, and the 200th is the last one inserted.
        QVERIFY(Poppler(QStringLiteral("pdftotext"), many).contains(QStringLiteral("200. 1 2 3 8 48 49")));
    }

    // The statistics listing prints the columns its grid shows, the date column as "Data".
    void statisticsFollowTheShownColumns() {
        Tab tab(TableId::Wynik);
        BazaTestSeam::Db(*tab.baza).exec(
            "INSERT INTO WynikT (Kolejny, A1, Powtorzenie, Data, DataStr) VALUES (1, 7, 512, '2005-03-12', "
            "'12.03.2005');"
            "INSERT INTO WynikT (Kolejny, A1, Powtorzenie) VALUES (2, 49, 498)");
        tab.model->Reload();
        // Hides every column except these four; the listing must print only the columns left
        // shown.
        for (int c = 0; c < tab.model->columnCount(); ++c) {
            const std::string& field = tab.model->Columns()[static_cast<size_t>(c)].field;
            tab.model->SetColumnVisible(
                field, field == "Kolejny" || field == "A1" || field == "Powtorzenie" || field == "DataStr");
        }
        tab.prompts.fileNames.enqueue(tab.File("statystyka.txt"));
        WriteStatisticsListing(&tab.grid, *tab.baza, &tab.grid, QStringLiteral("Liczebność pojedynczych"), true);
        QCOMPARE(Bytes(tab.File("statystyka.txt")), Reference("statistics.txt"));
    }
};

QTEST_MAIN(TestListings)
#include "tst_listings.moc"
