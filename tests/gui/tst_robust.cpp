// The programs with bad files, a full disk, a read-only database and typed input: every command
// either works or says in Polish what went wrong, and nothing is lost.
#include <SQLiteCpp/Database.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "../support/baza_test_seam.h"
#include "../support/read_only_file.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "data/baza.h"
#include "dialogs/d_pola.h"
#include "generator/generator_page.h"
#include "gui/application.h"
#include "gui/help.h"
#include "gui/table_model.h"
#include "support/program_machine.h"

Q_DECLARE_METATYPE(const TEdition*)

namespace {

QSpinBox* Spin(const Tokno_glowne& w, const char* name) { return Child<QSpinBox>(w, name); }
QString Panel9(const Tokno_glowne& w) { return Child<QLabel>(w, "Panel9")->text(); }

// Types into a spin box as a player does: select what is there, type, leave the keyboard there.
void Type(QSpinBox* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

void Run(const Tokno_glowne& w, const char* action) { w.Action(QLatin1String(action))->trigger(); }

// The bets as the grid shows them, one text per row.
QStringList Bets(const Tokno_glowne& w) {
    const BazaTableModel& model = *w.GridModel(TableId::Liczba);
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int f = 1; f <= 12; ++f) row << model.Text(r, NumberFieldName(f));
        rows << row.join(QLatin1Char(' '));
    }
    return rows;
}

int MarksOfFirstBet(const Tokno_glowne& w) {
    int marks = 0;
    for (int f = 1; f <= 12; ++f) marks += !w.GridModel(TableId::Liczba)->Text(0, NumberFieldName(f)).isEmpty();
    return marks;
}

QByteArray Contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database file of the machine, its path as the messages name it.
QString DatabaseFile(const ProgramMachine& machine) {
    return machine.dir.filePath(QString::fromStdString(machine.edition.DatabaseFileName));
}

// The file may not grow beyond its pages now: the next write needing a page fails as on a full disk.
void FillDisk(TBaza& baza) {
    const int pages = BazaTestSeam::Db(baza).execAndGet("PRAGMA page_count").getInt();
    BazaTestSeam::Db(baza).exec("PRAGMA max_page_count=" + std::to_string(pages));
}

}  // namespace

class TestRobust : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Typing a number of marks outside 1..MaxMarks and pressing "Generuj" generates with the nearest
    // allowed number, which the box then shows.
    void typedMarksAreBroughtIntoRange_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("marks");
        QTest::newRow("Kabrimet 0") << &kKabrimet << "0" << 1;
        QTest::newRow("Kabrimet 13") << &kKabrimet << "13" << 12;
        QTest::newRow("Pelisort 5") << &kPelisort << "5" << 4;
    }
    void typedMarksAreBroughtIntoRange() {
        QFETCH(const TEdition*, edition);
        QFETCH(QString, typed);
        QFETCH(int, marks);
        TestProgram program(*edition);
        QVERIFY(program.Start());
        const Tokno_glowne& w = program.Window();
        Type(Spin(w, "SpinEdit2"), typed);
        Type(Spin(w, "SpinEdit3"), QStringLiteral("20"));
        Run(w, "Generuj");
        QCOMPARE(Spin(w, "SpinEdit2")->text(), QString::number(marks));
        QCOMPARE(Bets(w).size(), 20);
        QCOMPARE(MarksOfFirstBet(w) - (edition->HasBonus() ? 1 : 0), marks);
        QVERIFY(program.prompts.messages.isEmpty());
    }

    // A full disk stops the generation: the previous bets, their size and their description stay,
    // and the message says so in Polish with the file. The same for new bonus numbers.
    void fullDiskKeepsThePreviousSet() {
        TestProgram program(kPelisort);
        QVERIFY(program.Start());
        const Tokno_glowne& w = program.Window();
        Child<QRadioButton>(w, "RadioButton2")->click();  // bets without a bonus number
        Type(Spin(w, "SpinEdit3"), QStringLiteral("2000"));
        Run(w, "Generuj");
        const QStringList before = Bets(w);
        const QString description = Panel9(w);
        QCOMPARE(before.size(), 2000);
        FillDisk(program.Baza());

        Child<QRadioButton>(w, "RadioButton1")->click();
        Type(Spin(w, "SpinEdit2"), QStringLiteral("3"));
        Type(Spin(w, "SpinEdit3"), QStringLiteral("50000"));
        Run(w, "Generuj");
        QCOMPARE(program.prompts.messages.size(), 1);
        const auto& shown = program.prompts.messages[0];
        QCOMPARE(shown.title, QStringLiteral("Błąd"));
        QVERIFY2(
            shown.text.startsWith(QStringLiteral("Nie udało się zapisać zakładów.\nBrak miejsca na dysku: nie udało "
                                                 "się zapisać danych w pliku\n") +
                                  DatabaseFile(program.machine) + QStringLiteral("\nTabele pozostały bez zmian.")),
            qPrintable(shown.text));
        QCOMPARE(Bets(w), before);
        QCOMPARE(Panel9(w), description);
        QCOMPARE(program.objects->generator->State().MarksPerBet, 4);

        Run(w, "GenerujN");
        QCOMPARE(program.prompts.messages.size(), 2);
        QVERIFY(program.prompts.messages[1].text.contains(QStringLiteral("Brak miejsca na dysku")));
        QCOMPARE(Bets(w), before);
    }

    // "Nowy zbiór" on tables that refuse writes: the message, the bets still there, the program
    // going on; closing it still saves the settings.
    void newSetOnReadOnlyTables() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Type(Spin(program.Window(), "SpinEdit3"), QStringLiteral("30"));
        Run(program.Window(), "Generuj");
        const QString description = Panel9(program.Window());
        BazaTestSeam::Db(program.Baza()).exec("PRAGMA query_only=ON");
        Run(program.Window(), "Nowyplik");
        QCOMPARE(program.prompts.messages.size(), 1);
        QVERIFY2(program.prompts.messages[0].text.startsWith(
                     QStringLiteral("Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n") +
                     DatabaseFile(program.machine)),
                 qPrintable(program.prompts.messages[0].text));
        QCOMPARE(Bets(program.Window()).size(), 30);
        QCOMPARE(Panel9(program.Window()), description);
        QVERIFY(program.Window().isVisible());
        BazaTestSeam::Db(program.Baza()).exec("PRAGMA query_only=OFF");
        QVERIFY(program.Restart());
        QCOMPARE(Panel9(program.Window()), description);
    }

    // An exception that escapes an event handler reaches the last-resort guard: the player is told,
    // the settings are saved at once, and the program goes on.
    void lastResortGuardSavesTheSettings() {
        auto* app = qobject_cast<ProgramApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Type(Spin(program.Window(), "SpinEdit3"), QStringLiteral("5"));
        Run(program.Window(), "Generuj");
        app->SetFailureHook([&program] { program.Window().SaveSettings(); });
        QTimer::singleShot(0, &program.Window(), [] { throw std::runtime_error("awaria testowa"); });
        QTRY_COMPARE(program.prompts.messages.size(), 1);
        app->SetFailureHook(nullptr);
        // The exception's own words are the program's, not the player's.
        QCOMPARE(program.prompts.messages[0].text,
                 QStringLiteral("Wystąpił nieoczekiwany błąd:\nPolecenie nie zostało wykonane: nieznany błąd.\n"
                                "Ustawienia programu zostały zapisane.\nProgram działa dalej."));
        QVERIFY(Contents(program.machine.iniFile).contains(Panel9(program.Window()).toUtf8()));
        QVERIFY(program.Window().isVisible());
    }

    // Files that are not our tables are refused with the reason and left as they were.
    void foreignDatabaseIsRefusedUntouched_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text") << QByteArray("1 2 3 4 5 6\r\n") << "Plik nie jest bazą danych tego programu.";
    }
    void foreignDatabaseIsRefusedUntouched() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        TestProgram program(kKabrimet);
        const QString file = DatabaseFile(program.machine);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        QVERIFY(!program.Start());
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages[0].text,
                 QStringLiteral("Nie można otworzyć bazy danych programu:\n") + file + QStringLiteral("\n") + reason);
        QCOMPARE(Contents(file), contents);
    }

    void betsWithoutAFieldAreRefused() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        program.Stop();
        {
            SQLite::Database db(DatabaseFile(program.machine).toStdString(), SQLite::OPEN_READWRITE);
            // The bet key is computed from A2: it goes first.
            db.exec("DROP INDEX IF EXISTS LiczbaT_Klucz");
            db.exec("ALTER TABLE LiczbaT DROP COLUMN Klucz");
            db.exec("ALTER TABLE LiczbaT DROP COLUMN A2");
        }
        const QByteArray before = Contents(DatabaseFile(program.machine));
        QVERIFY(!program.Start());
        QCOMPARE(program.prompts.messages.size(), 1);
        QVERIFY(program.prompts.messages[0].text.endsWith(QStringLiteral("\nW tabeli LiczbaT brakuje pola A2.")));
        QCOMPARE(Contents(DatabaseFile(program.machine)), before);
    }

    // A read-only database: told at start, then every command that writes is refused with a message.
    void readOnlyDatabaseIsToldAtStart() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Type(Spin(program.Window(), "SpinEdit3"), QStringLiteral("10"));
        Run(program.Window(), "Generuj");
        const QStringList before = Bets(program.Window());
        program.Stop();
        ReadOnlyFile readOnly(DatabaseFile(program.machine).toStdString());
        if (!readOnly.Ok()) QSKIP("the file system cannot make a file read-only for root");
        QVERIFY(program.Start());
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages[0].title, QStringLiteral("UWAGA"));
        QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Baza danych programu jest tylko do odczytu:\n") +
                                                       DatabaseFile(program.machine) +
                                                       QStringLiteral("\nPlik jest tylko do odczytu; zmiany nie "
                                                                      "zostaną zapisane."));
        QCOMPARE(Bets(program.Window()), before);
        Run(program.Window(), "Generuj");
        QCOMPARE(program.prompts.messages.size(), 2);
        QVERIFY(program.prompts.messages[1].text.contains(QStringLiteral("tylko do odczytu")));
        QCOMPARE(Bets(program.Window()), before);
        program.Stop();
    }

    // Settings that cannot be read (a folder where the file should be; file permissions do not stop
    // root): told once at start, the store left as it was, and told once at close that nothing was saved.
    void unreadableSettingsAreToldOnce() {
        TestProgram program(kKabrimet);
        QVERIFY(QDir().mkpath(program.machine.iniFile));
        QVERIFY(program.Start());
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages[0].text, QStringLiteral("Nie można odczytać ustawień programu z pliku:\n") +
                                                       program.machine.iniFile +
                                                       QStringLiteral("\nProgram użyje ustawień domyślnych."));
        program.Stop();
        QCOMPARE(program.prompts.messages.size(), 2);
        QCOMPARE(program.prompts.messages[1].text, QStringLiteral("Nie można zapisać ustawień programu do pliku:\n") +
                                                       program.machine.iniFile +
                                                       QStringLiteral("\nZmienione ustawienia nie zostaną zachowane."));
        QVERIFY(QFileInfo(program.machine.iniFile).isDir());
    }

    void unwritableSettingsAreToldAtClose() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        program.Stop();
        ReadOnlyFile readOnly(program.machine.iniFile.toStdString());
        if (!readOnly.Ok()) QSKIP("the file system cannot make a file read-only for root");
        QVERIFY(program.Start());
        QVERIFY(program.prompts.messages.isEmpty());
        program.Stop();
        QCOMPARE(program.prompts.messages.size(), 1);
        QVERIFY(program.prompts.messages[0].text.startsWith(QStringLiteral("Nie można zapisać ustawień programu")));
    }

    // Keys written by hand or by another program stay once each; ours are found whatever their case.
    void foreignSettingsKeysStayAsTheyAre() {
        TestProgram program(kKabrimet);
        {
            QFile f(program.machine.iniFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[General]\nLabGen=Zbior z pliku\nObcyKlucz=1\n\n[Inny]\nUstawienie=tak\n");
        }
        QVERIFY(program.Start());
        QCOMPARE(Panel9(program.Window()), QStringLiteral("Zbior z pliku"));
        program.Stop();
        const QString text = QString::fromUtf8(Contents(program.machine.iniFile));
        QCOMPARE(text.count(QStringLiteral("LabGen="), Qt::CaseInsensitive), 1);
        QCOMPARE(text.count(QStringLiteral("ObcyKlucz=1")), 1);
        QCOMPARE(text.count(QStringLiteral("Ustawienie=tak")), 1);
    }

    // F1 in the number dialog opens its own topic.
    void numberDialogHelpContext() {
        TestProgram program(kKabrimet);
        const QString document = QString::fromStdString(kKabrimet.HelpDocumentName());
        QVERIFY(QFile::copy(QStringLiteral(LOTTO_BINARY_DIR "/") + document, program.machine.dir.filePath(document)));
        QVERIFY(program.Start());
        Tdialog_pola* dialog = program.objects->pola.get();
        QString fragment;
        QTimer::singleShot(0, dialog, [&] {
            QTest::keyClick(dialog, Qt::Key_F1);
            auto* browser = HelpViewerWindow()->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
            fragment = browser->source().fragment();
            dialog->reject();
        });
        Run(program.Window(), "Pola");
        QCOMPARE(fragment, QStringLiteral("pomoc9"));
    }
};

int main(int argc, char** argv) {
    ProgramApplication app(argc, argv);
    TestRobust test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_robust.moc"
