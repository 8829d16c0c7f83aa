/*
 * Tests of the main window as a whole, across the three editions. They cover what a first start
 * shows, what a restart brings back from the settings and the database, how unusable settings fall
 * back, each edition's menus, the tab chosen when a menu opens, the about window, the bet-count
 * limit, Pelisort's bonus layout and whether the generator panel fits. They also cover the status
 * line of the history tab, the refusal of a second copy and the behaviour of the ini-file settings
 * backend. Each test starts a TestProgram for one edition, finds widgets by object name through
 * Widgets or Child, and checks them. Restart, or Stop followed by Start, shows what the program
 * kept.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "../support/baza_test_seam.h"
#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/program_objects.h"
#include "app/settings_store.h"
#include "dialogs/o_moje.h"
#include "generator/generator_page.h"
#include "gui/application.h"
#include "gui/help.h"
#include "gui/number_label.h"
#include "gui/qsettings_backend.h"
#include "gui/table_model.h"
#include "history/history_page.h"
#include "stats/statistics_page.h"
#include "support/program_machine.h"

// Lets the data-driven tests carry an edition pointer as a column value.
Q_DECLARE_METATYPE(const TEdition*)

namespace {

// Object names of a menu's entries: "-" for a separator, the submenu's name for a submenu.
QStringList Entries(const QMenu* menu) {
    // Lists each entry in order, so the comparisons check both the entries and their order,
    // separators included.
    QStringList names;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            names << QStringLiteral("-");
        else if (a->menu())
            names << a->menu()->objectName();
        else
            names << a->objectName();
    }
    return names;
}

// The window's widgets by their object names, as the layout names them.
struct Widgets {
    // Holds the window by reference and looks widgets up by object name; each getter goes through
    // Child, so a call names one specific widget.
    explicit Widgets(Tokno_glowne& window) : w(window) {}
    template <typename T>
    T* Get(const char* name) const {
        return Child<T>(w, name);
    }
    QLabel* Label(const char* name) const { return Get<QLabel>(name); }
    QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }
    QComboBox* Combo(const char* name) const { return Get<QComboBox>(name); }
    QGroupBox* Group(const char* name) const { return Get<QGroupBox>(name); }
    QRadioButton* Radio(const char* name) const { return Get<QRadioButton>(name); }
    QTabWidget* Pages() const { return Get<QTabWidget>("PageControl1"); }
    Tokno_glowne& w;
};

// Empty parts are dropped, so doubled or trailing spaces add no entry, e.g. "Pomoc - Oprogramie"
// gives "Pomoc", "-", "Oprogramie".
QStringList Split(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }
QStringList Split(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Menus whose entries differ between the editions only by the last word of the text-file actions
// ("Plik" or "Zapis").
const char* const kHistoryMenu =
    "HistoriaOtworz GetInternet - HistoriaNowy HistoriaUsun - HistoriaSzukaj HistoriaSzukajNext - HistoriaWystap - "
    "HistoriaFiltr - WydrukHist Hist%1";
const char* const kStatisticsMenu =
    "Liczebosc Prz_NParz Koncowki Ostatnie HistoriaPrzedzial StatPoprzedni - Wykres - WydrukStat Stat%1";
const char* const kSimulationMenu = "SymulGen SymulHist SymulKey - SymulRun SymulClear SzanseZestawu - WydrukSym Sym%1";

// The generator panel's controls, each in the panel's coordinates; hidden ones are left out.
QList<QPair<QString, QRect>> PanelControls(const QWidget& panel) {
    // The controls of the panel's right side, whose sizes and positions are compared pairwise in
    // generatorPanelFits.
    static const char* const names[] = {"GroupBox1",    "GroupBox6",   "GroupBox2", "GroupBox7", "GroupBox3",
                                        "LUlubione",    "LUlubione1",  "LZIlu",     "LZIlu1",    "Label2",
                                        "SpinEdit2",    "Label4",      "SpinEdit3", "Label1",    "Label3",
                                        "RadioButton1", "RadioButton2"};
    QList<QPair<QString, QRect>> controls;
    for (const char* name : names) {
        const QWidget* control = Child<QWidget>(panel, name);
        // Controls that an edition hides, such as RadioButton1 in Kabrimet, take no space and are
        // left out.
        if (control->isVisibleTo(&panel))
            controls.append({QLatin1String(name), QRect(control->mapTo(&panel, QPoint(0, 0)), control->size())});
    }
    return controls;
}

// A group box holds its own controls: two controls overlap only when one is the other's group.
bool Contains(const QWidget& panel, const QString& outer, const QString& inner) {
    // isAncestorOf also holds for deeper nesting, so a control inside an inner box still counts as
    // contained by the outer one.
    return Child<QWidget>(panel, qPrintable(outer))->isAncestorOf(Child<QWidget>(panel, qPrintable(inner)));
}

}  // namespace

class TestGlowne : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Polish locale is what gives the decimal comma checked in firstStartShowsDefaults.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // A program started with no saved settings: the window, the status labels and the spins show
    // their defaults.
    void firstStartShowsDefaults() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        const Widgets ui(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Kabrimet 4.0"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kabrimet w.4.0"));
        // Qt's own "Cancel" comes back in Polish, so the standard dialog texts are translated too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(w.size(), QSize(595, 468));
        QCOMPARE(w.minimumSize(), QSize(400, 400));
        QCOMPARE(ui.Label("Panel9")->text(), QStringLiteral("Brak wygenerowanych ciągów "));
        QCOMPARE(ui.Label("Panel8")->text(), QStringLiteral("Brak zbioru historycznego "));
        QCOMPARE(ui.Label("Panel5")->text(), QStringLiteral("Statystyka nie obliczona "));
        QCOMPARE(ui.Label("Panel7")->text(), QStringLiteral("Symulacja nie obliczona "));
        QCOMPARE(ui.Spin("SpinEdit2")->value(), 6);
        QCOMPARE(ui.Spin("SpinEdit2")->maximum(), 12);
        QCOMPARE(program.objects->generator->State().MarksPerBet, 6);
        QCOMPARE(ui.Spin("SpinEdit4")->value(), 100);
        QCOMPARE(ui.Combo("ComboBox1")->currentIndex(), 2);
        QCOMPARE(ui.Combo("ComboBox2")->currentIndex(), 0);
        QCOMPARE(ui.Combo("StatLicz")->currentIndex(), 0);
        QCOMPARE(ui.Combo("StatLicz")->itemText(5), QStringLiteral("Liczebność szóstek"));
        QCOMPARE(program.objects->statistics->StatisticsSort(), 1);
        QVERIFY(ui.Group("GroupBox5")->isHidden() && ui.Group("GroupBox9")->isHidden());
        QVERIFY(ui.Radio("RadioButton1")->isHidden() && ui.Group("GroupBox10")->isHidden());
        // Pool flags are indexed from 1 to PoolSize, and at first start every number takes part.
        for (int n = 1; n <= kKabrimet.PoolSize; ++n) QVERIFY(program.objects->generator->State().Main.PoolFlags[n]);
        QCOMPARE(ShownNumberFields(w, TableId::Liczba), QStringLiteral("A1 A2 A3 A4 A5 A6"));
        QCOMPARE(ShownNumberFields(w, TableId::Historia), QStringLiteral("A1 A2 A3 A4 A5 A6 A7"));

        const QStringList tabs = {QStringLiteral("Ge&nerator"), QStringLiteral("Baza &wyników historycznych"),
                                  QStringLiteral("S&tatystyka historii"), QStringLiteral("S&ymulacja")};
        QCOMPARE(ui.Pages()->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(ui.Pages()->tabText(i), tabs[i]);
            // The four tabs get help contexts 2 to 5, and the window itself gets 1.
            QCOMPARE(HelpContext(ui.Pages()->widget(i)), i + 2);
            // The tool bars ToolBar1 to ToolBar4 exist, and each starts with Koniec.
            auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar%1").arg(i + 1));
            QVERIFY(bar);
            QCOMPARE(bar->actions().first()->objectName(), QStringLiteral("Koniec"));
        }
        QCOMPARE(HelpContext(&w), 1);
        QVERIFY(w.Action(QStringLiteral("Koniec"))->isEnabled());
        QVERIFY(w.Action(QStringLiteral("Pomoc"))->isEnabled());
        QVERIFY(w.Action(QStringLiteral("Oprogramie"))->isEnabled());
        QVERIFY(w.Action(QStringLiteral("Generuj"))->isEnabled());
        // Coupon printing is bound at start with the long-lived coupon dialog.
        QVERIFY(w.Action(QStringLiteral("Drukuj"))->isEnabled());
        // The systems drop-down follows its systems, which are available.
        QVERIFY(w.findChild<QToolButton*>(QStringLiteral("ToolButtonSystemy"))->isEnabled());
        QCOMPARE(w.Action(QStringLiteral("Koniec"))->toolTip(), QStringLiteral("Wyjście z programu"));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("ToolButton51")));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("ToolButton53")));
        QVERIFY(program.prompts.messages.isEmpty());

        // Koniec closes the window and the close saves the settings without asking.
        w.Action(QStringLiteral("Koniec"))->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(ReadSetting("LabGen"), std::string("Brak wygenerowanych ciągów "));
        QCOMPARE(ReadSetting("Tablica49"), std::string("1"));
        QVERIFY(program.prompts.questions.isEmpty());
    }

    // Changes made through the widgets and the database must all come back after a restart.
    void restartRestoresStateAndBets() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        {
            Tokno_glowne& w = program.Window();
            const Widgets ui(w);
            // 20 bets of 8 numbers each, where bet b holds b+1, b+6, …, b+36; e.g. bet 0 is "1 6
            // 11 16 21 26 31 36".
            for (int b = 0; b < 20; ++b) {
                NumberRow row;
                for (int i = 0; i < 8; ++i) row.a[i] = static_cast<int16_t>(b + 1 + i * 5);
                program.Baza().InsertNumbers(TableId::Liczba, row);
            }
            ui.Label("Panel9")->setText(QStringLiteral("20 ciągów ( ciąg 8 liczbowy ) 13.12.2026 10:00:00"));
            ui.Label("Panel5")->setText(QStringLiteral("Liczebności końcówki 3 "));
            ui.Label("Panel7")->setText(QStringLiteral("Symulacja zakończona "));
            ui.Label("Panel10")->setText(QStringLiteral("Koszt: 30,50 zł"));
            ui.Spin("SpinEdit4")->setValue(250);
            ui.Combo("ComboBox1")->setCurrentIndex(4);
            ui.Combo("ComboBox2")->setCurrentIndex(1);
            ui.Combo("StatLicz")->setCurrentIndex(3);
            ui.Get<QCheckBox>("StatCiag")->setChecked(true);
            ui.Label("Label12")->setText(QStringLiteral("5"));
            ui.Label("Kon4")->setText(QStringLiteral("123"));
            // Statistics kind 6 shows GroupBox9 and hides the Opis column of the result grid, as
            // checked after the restart.
            program.objects->statistics->ApplyStatisticsLayout(6);
            program.objects->statistics->SetStatisticsSort(2);
            program.objects->generator->State().Main.PoolFlags[13] = false;
            w.CurrentPrices().BetPrices[0] = 35000;
        }
        QVERIFY(program.Restart());
        Tokno_glowne& w = program.Window();
        const Widgets ui(w);
        // The marks per bet come from the kept bets, 8 here, not from the default of 6.
        QCOMPARE(program.objects->generator->State().MarksPerBet, 8);
        QCOMPARE(ui.Spin("SpinEdit2")->value(), 8);
        QCOMPARE(w.GridModel(TableId::Liczba)->rowCount(), 20);
        // The bet grid opens with every number of the kept bets.
        QCOMPARE(ShownNumberFields(w, TableId::Liczba), QStringLiteral("A1 A2 A3 A4 A5 A6 A7 A8"));
        QCOMPARE(ui.Label("Panel9")->text(), QStringLiteral("20 ciągów ( ciąg 8 liczbowy ) 13.12.2026 10:00:00"));
        // The generator's stored description and the label agree, so the text was restored on both
        // sides.
        QCOMPARE(program.objects->generator->SetDescription(), ui.Label("Panel9")->text());
        QCOMPARE(ui.Label("Panel5")->text(), QStringLiteral("Liczebności końcówki 3 "));
        QCOMPARE(ui.Label("Panel7")->text(), QStringLiteral("Symulacja zakończona "));
        QCOMPARE(ui.Label("Panel10")->text(), QStringLiteral("Koszt: 30,50 zł"));
        QCOMPARE(ui.Spin("SpinEdit4")->value(), 250);
        QCOMPARE(ui.Combo("ComboBox1")->currentIndex(), 4);
        QCOMPARE(ui.Combo("ComboBox2")->currentIndex(), 1);
        // With ComboBox2 at index 1, the WynTraf grid is ordered by idx_powtorzenie.
        QCOMPARE(w.GridModel(TableId::WynTraf)->View().order, std::string("idx_powtorzenie"));
        QCOMPARE(ui.Combo("StatLicz")->currentIndex(), 3);
        QVERIFY(ui.Get<QCheckBox>("StatCiag")->isChecked());
        QCOMPARE(ui.Label("Label12")->text(), QStringLiteral("5"));
        QCOMPARE(ui.Label("Kon4")->text(), QStringLiteral("123"));
        QCOMPARE(program.objects->statistics->StatisticsKind(), 6);
        QVERIFY(!ui.Group("GroupBox9")->isHidden());
        // Looks a field's column up by name in the Wynik grid, so the checks do not rely on column
        // positions.
        const auto hidden = [&w](const char* field) {
            return w.Grid(TableId::Wynik)->isColumnHidden(w.GridModel(TableId::Wynik)->ColumnOf(field));
        };
        QVERIFY(!hidden("Kolejny") && !hidden("Powtorzenie") && !hidden("DataStr") && hidden("Opis"));
        QCOMPARE(program.objects->statistics->StatisticsSort(), 2);
        // Sort 2 orders the Wynik grid by idx_powtorzenie.
        QCOMPARE(w.GridModel(TableId::Wynik)->View().order, std::string("idx_powtorzenie"));
        QVERIFY(!program.objects->generator->State().Main.PoolFlags[13]);
        QCOMPARE(w.CurrentPrices().BetPrices[0], Money{35000});
    }

    // The settings are written before the first start, so the program reads them when it opens.
    void invalidSettingsFallBack() {
        TestProgram program(kKabrimet);
        {
            QSettingsBackend backend(program.machine.iniFile, kKabrimet.RegistryRoot);
            backend.Write(kKabrimet.RegistryRoot + "SymGen", "abc");
            backend.Write(kKabrimet.RegistryRoot + "SymTraf", "99");
            backend.Write(kKabrimet.RegistryRoot + "StatBut", "x");
            backend.Write(kKabrimet.RegistryRoot + "Stattryb", "2");
            backend.Write(kKabrimet.RegistryRoot + "K1", "kept only for kind 6");
        }
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        const Widgets ui(w);
        // The checks expect the first-start defaults from firstStartShowsDefaults for the spin,
        // the combo box and the sort. GroupBox5, hidden at first start, now shows, and K1 leaves
        // Kon1 empty.
        QCOMPARE(ui.Spin("SpinEdit4")->value(), 100);
        QCOMPARE(ui.Combo("ComboBox1")->currentIndex(), 2);
        QCOMPARE(program.objects->statistics->StatisticsSort(), 1);
        QVERIFY(!ui.Group("GroupBox5")->isHidden());
        QVERIFY(!w.Grid(TableId::Wynik)->isColumnHidden(w.GridModel(TableId::Wynik)->ColumnOf("Opis")));
        QCOMPARE(ui.Label("Kon1")->text(), QString());
    }

    // Each edition lists its generator menu, its systems and the word that ends its text-file
    // actions.
    void menusPerEdition_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<QStringList>("generator");
        QTest::addColumn<QStringList>("systems");
        QTest::addColumn<QString>("textFileWord");
        QTest::newRow("Kabrimet")
            << &kKabrimet
            << Split(
                   "Generuj SystemySkrocone GenPlusJeden - LiczbaNowy LiczbaUsun - Drukuj - "
                   "LiczebnoscLiczba Laczenie Podobne ASumy LiczbaHistWyt SprawdzGwarancje Wszystkie - DrukGen "
                   "GenPlik")
            << Split("Sys6_8_4 Sys6_9_9 Sys6_9_12 Sys6_10_10 Sys6_12_15 Sys6_18_236") << QStringLiteral("Plik");
        // Quendrafel has no Wszystkie entry, and its generator menu ends with GenZapis.
        QTest::newRow("Quendrafel")
            << &kQuendrafel
            << Split(
                   "Generuj SystemySkrocone GenPlusJeden - LiczbaNowy LiczbaUsun - Drukuj - "
                   "LiczebnoscLiczba Laczenie Podobne ASumy LiczbaHistWyt SprawdzGwarancje - DrukGen GenZapis")
            << Split(
                   "Sys5_6_4 Sys5_7_5 Sys5_8_9 Sys5_9_12 Sys5_9_20 Sysl5_10_19 Sys5_11_43 "
                   "Sys5_11_66 Sys5_12_12 Sys5_17_68")
            << QStringLiteral("Zapis");
        // Only Pelisort has GenerujN.
        QTest::newRow("Pelisort")
            << &kPelisort
            << Split(
                   "Generuj GenerujN SystemySkrocone GenPlusJeden - LiczbaNowy LiczbaUsun - "
                   "Drukuj - LiczebnoscLiczba Laczenie Podobne ASumy LiczbaHistWyt SprawdzGwarancje Wszystkie - "
                   "DrukGen GenPlik")
            << Split("Sys3_7_9 Sys4_5_4 Sys4_8_14 Sys4_16_20") << QStringLiteral("Plik");
    }

    void menusPerEdition() {
        QFETCH(const TEdition*, edition);
        QFETCH(QStringList, generator);
        QFETCH(QStringList, systems);
        QFETCH(QString, textFileWord);
        TestProgram program(*edition);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();

        QMenuBar* bar = w.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        QVERIFY(bar);
        QStringList captions;
        for (const QAction* a : bar->actions()) captions << a->text();
        QCOMPARE(captions, QStringList({"&Plik", "&Opcje", "&Generator", "Baza &historyczna", "St&atystyka historii",
                                        "&Symulacja", "O programie..."}));
        // The top-level menus are addressed by their position on the menu bar, in the order
        // checked just above.
        const auto menu = [&](int i) { return bar->actions().at(i)->menu(); };
        QCOMPARE(Entries(menu(0)), Split("Nowyplik Zapisz Otworz - Import - Koniec"));
        QCOMPARE(Entries(menu(1)), Split("UlubioneA Pola - Ceny"));
        QCOMPARE(Entries(menu(2)), generator);
        // Both the SystemySkrocone menu and the Systemy menu list the same systems.
        QCOMPARE(Entries(w.findChild<QMenu*>(QStringLiteral("SystemySkrocone"))), systems);
        QCOMPARE(Entries(w.findChild<QMenu*>(QStringLiteral("Systemy"))), systems);
        QCOMPARE(Entries(menu(3)), Split(QString::fromLatin1(kHistoryMenu).arg(textFileWord)));
        QCOMPARE(Entries(menu(4)), Split(QString::fromLatin1(kStatisticsMenu).arg(textFileWord)));
        QCOMPARE(Entries(menu(5)), Split(QString::fromLatin1(kSimulationMenu).arg(textFileWord)));
        QCOMPARE(Entries(menu(6)), Split("Pomoc - Oprogramie"));

        // Menu captions where they differ from the action's caption.
        QCOMPARE(w.Action(QStringLiteral("Import"))->text(), QStringLiteral("Import"));
        QCOMPARE(w.Action(QStringLiteral("UlubioneA"))->text(), QStringLiteral("Liczby &ulubione"));
        QCOMPARE(w.Action(QStringLiteral("Pola"))->text(), QStringLiteral("Liczby biorące udział w &zakładach"));
        QCOMPARE(w.Action(QStringLiteral("Ceny"))->text(), QStringLiteral("Ceny "));
        QCOMPARE(w.Action(QStringLiteral("Drukuj"))->text(), QStringLiteral("Drukowanie na kuponach"));
        QCOMPARE(w.Action(QStringLiteral("Nowyplik"))->toolTip(), QStringLiteral("Wyczyść generator"));
        // The last reduced system's action carries the caption given for it in the edition.
        QCOMPARE(w.Action(QString::fromStdString(edition->ReducedSystems.back().actionName))->text(),
                 QString::fromStdString(edition->ReducedSystems.back().caption));

        // Wszystkie may be missing, as in Quendrafel, so it is checked only when found; it is
        // visible only when the edition offers the all-combinations window.
        if (QAction* all = w.Action(QStringLiteral("Wszystkie")))
            QCOMPARE(all->isVisible(), edition->AllCombinations == AllCombinationsWindow::Offered);
    }

    // Popping a menu up is enough to switch tabs: Generator opens tab 0, Baza historyczna tab 1,
    // Statystyka tab 2 and Symulacja tab 3. Plik, Opcje and O programie keep the current tab.
    void openingMenuSwitchesTab() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        QMenuBar* bar = w.menuBar();
        const int expected[] = {-1, -1, 0, 1, 2, 3, -1};
        // Two starting tabs show that a menu without a tab of its own leaves whichever tab was
        // current.
        for (int start : {1, 3}) {
            for (int i = 0; i < 7; ++i) {
                Widgets(w).Pages()->setCurrentIndex(start);
                QMenu* menu = bar->actions().at(i)->menu();
                menu->popup(QPoint(0, 0));
                menu->hide();
                QCOMPARE(Widgets(w).Pages()->currentIndex(), expected[i] < 0 ? start : expected[i]);
            }
        }
    }

    void aboutWindowIsModalAndFreed() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        QString shown;
        // The zero-delay timer fires inside the modal dialog's event loop. It records the dialog's
        // class and closes it, so trigger() below returns.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        w.Action(QStringLiteral("Oprogramie"))->trigger();
        QCOMPARE(shown, QStringLiteral("Tokno_moje"));
        // After closing, no Tokno_moje remains among the window's children.
        QVERIFY(w.findChildren<Tokno_moje*>().isEmpty());
    }

    // Typed as a player does: the whole number goes in and becomes the largest count allowed.
    void requestedBetsAreCapped() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        QSpinBox* spin = Widgets(program.Window()).Spin("SpinEdit3");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("600000"));
        QCOMPARE(spin->value(), 500000);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->text(), QStringLiteral("500000"));
        QCOMPARE(spin->maximum(), 500000);
    }

    // A Pelisort bet is kept in the database, and two restarts check the layout and the kept
    // statistics choices.
    void pelisortLayoutAndBonusBets() {
        TestProgram program(kPelisort);
        QVERIFY(program.Start());
        NumberRow bet;
        // A5 stays 0 and A6 holds the bonus number 17.
        bet.a = {3, 12, 30, 44, 0, 17};  // four numbers and the bonus number in "A6"
        program.Baza().InsertNumbers(TableId::Liczba, bet);

        QVERIFY(program.Restart());
        {
            Tokno_glowne& w = program.Window();
            const Widgets ui(w);
            QCOMPARE(w.size(), QSize(615, 526));
            QCOMPARE(w.windowTitle(), QStringLiteral("Pelisort 4.0"));
            // The bonus number is not a mark.
            QCOMPARE(program.objects->generator->State().MarksPerBet, 4);
            QCOMPARE(ui.Spin("SpinEdit2")->value(), 4);
            QCOMPARE(ui.Group("GroupBox1")->title(), QStringLiteral(" Liczby ulubione 4 z 45 "));
            QCOMPARE(ui.Group("GroupBox6")->title(), QStringLiteral(" Ulubiona 1 z 36 "));
            QCOMPARE(ui.Group("GroupBox2")->title(), QStringLiteral(" Wystepujące w zakładach 4 z 45 "));
            QCOMPARE(ui.Group("GroupBox7")->title(), QStringLiteral(" Wystepujące w zakładach 1 z 36 "));
            QVERIFY(ui.Radio("RadioButton1")->isChecked() && !ui.Radio("RadioButton1")->isHidden());
            QCOMPARE(ui.Label("Label6")->text(), QStringLiteral("Pokaż trafienia"));
            QVERIFY(!ui.Label("Label7")->isHidden());
            // Pelisort's ComboBox1 has 10 entries and includes the "+ Numerek" ones; ComboBox3 has
            // 37 entries and starts on "1-36".
            QCOMPARE(ui.Combo("ComboBox1")->count(), 10);
            QCOMPARE(ui.Combo("ComboBox1")->itemText(1), QStringLiteral("0 + Numerek"));
            QCOMPARE(ui.Combo("ComboBox3")->count(), 37);
            QCOMPARE(ui.Combo("ComboBox3")->currentText(), QStringLiteral("1-36"));
            QVERIFY(ui.Radio("RadioButton3")->isChecked());
            // Bets and draws of this game fill A1..A4 and "N" (A6) only; the statistics may fill A5
            // with groups of five.
            for (TableId table : {TableId::Liczba, TableId::Historia, TableId::WynPor, TableId::WynTraf})
                QCOMPARE(ShownNumberFields(w, table), QStringLiteral("A1 A2 A3 A4 A6=N"));
            // The Wynik grid also shows A5 and A7, on top of the bet fields.
            QCOMPARE(ShownNumberFields(w, TableId::Wynik), QStringLiteral("A1 A2 A3 A4 A5 A6=N A7"));
            // These choices are made before the restart and are expected back after it.
            ui.Radio("RadioButton6")->setChecked(true);
            ui.Combo("ComboBox3")->setCurrentIndex(5);
        }

        QVERIFY(program.Restart());
        QVERIFY(Widgets(program.Window()).Radio("RadioButton6")->isChecked());
        QCOMPARE(Widgets(program.Window()).Combo("ComboBox3")->currentIndex(), 5);
        // The choice is also written to the settings under SkladoweStat.
        QCOMPARE(ReadSetting("SkladoweStat"), std::string("3"));
    }

    // The generator tab's right panel at the window's default and at its smallest size: no control
    // overlaps another or is squeezed below its height, the pool labels show every number, the count
    // of possible bets wraps, if at all, only before the number, and at the default size the panel
    // needs no scrolling.
    void generatorPanelFits_data() {
        // Each edition runs at the default size and at the smallest size, giving six rows named,
        // e.g., "Kabrimet default" and "Kabrimet 400x400".
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<bool>("smallest");
        QTest::addColumn<QString>("possible");  // the longest count: bets of the most marks
        const struct {
            const TEdition* edition;
            const char* possible;
        } editions[] = {{&kKabrimet, "92 263 734 836"}, {&kQuendrafel, "11 058 116 888"}, {&kPelisort, "5 363 820"}};
        for (const auto& e : editions) {
            for (bool smallest : {false, true}) {
                const std::string row = e.edition->ProductName + (smallest ? " 400x400" : " default");
                QTest::newRow(row.c_str()) << e.edition << smallest << QString::fromLatin1(e.possible);
            }
        }
    }

    // The marks spin is set to the edition's maximum, so Label1 shows its longest count.
    void generatorPanelFits() {
        QFETCH(const TEdition*, edition);
        QFETCH(bool, smallest);
        QFETCH(QString, possible);
        TestProgram program(*edition);
        QVERIFY(program.Start());
        Tokno_glowne& w = program.Window();
        Widgets(w).Spin("SpinEdit2")->setValue(edition->MaxMarks);
        // The smallest size is the window's minimumSize, 400x400 as checked at first start.
        if (smallest) w.resize(w.minimumSize());
        SettleLayouts();

        auto* scroll = Child<QScrollArea>(w, "ScrollBox1");
        const QWidget& panel = *scroll->widget();
        // The panel is never wider than the viewport, so there is no horizontal scrolling.
        QVERIFY2(panel.width() <= scroll->viewport()->width(), "the panel never scrolls sideways");
        if (!smallest) QVERIFY2(!scroll->verticalScrollBar()->isVisible(), "the panel fits the default window");
        // The bet grid keeps at least the width its size hint asks for.
        QVERIFY(w.Grid(TableId::Liczba)->width() >= w.Grid(TableId::Liczba)->minimumSizeHint().width());

        const auto controls = PanelControls(panel);
        for (int i = 0; i < controls.size(); ++i) {
            const QWidget* control = Child<QWidget>(panel, qPrintable(controls[i].first));
            // Wrapping controls need the height that heightForWidth gives at their current width;
            // all others need their minimum size hint.
            const int needed = control->hasHeightForWidth() ? control->heightForWidth(control->width())
                                                            : control->minimumSizeHint().height();
            QVERIFY2(control->height() >= needed, qPrintable(controls[i].first));
            for (int j = i + 1; j < controls.size(); ++j) {
                const QString pair = controls[i].first + QLatin1Char('/') + controls[j].first;
                // Each unordered pair is checked once, with j > i. A group box and a control
                // inside it may overlap; any other pair must not.
                const bool nested = Contains(panel, controls[i].first, controls[j].first) ||
                                    Contains(panel, controls[j].first, controls[i].first);
                QVERIFY2(nested || !controls[i].second.intersects(controls[j].second), qPrintable(pair));
            }
        }

        // Label1 keeps the exact text; the number is shown with no-break spaces, so it never splits.
        auto* label = Child<NumberLabel>(w, "Label1");
        QCOMPARE(label->text(), QStringLiteral("Liczba możliwych losowań: ") + possible);
        QString unbroken = possible;
        // U+00A0 is a no-break space, so the number's groups of digits never split across lines.
        unbroken.replace(QLatin1Char(' '), QChar(0x00A0));
        // The shown text ends with an ordinary space and then the unbroken number, so the only
        // possible wrap point comes before the number.
        QVERIFY(NumberLabel::DisplayText(label->text()).endsWith(QLatin1Char(' ') + unbroken));
        const QFontMetrics metrics(label->font());
        QVERIFY(label->minimumSizeHint().width() >= metrics.horizontalAdvance(unbroken));
        // Integer division counts whole lines: the default size must hold one line, the smallest
        // may use two.
        const int lines = label->height() / metrics.lineSpacing();
        QVERIFY2(smallest ? lines <= 2 : lines == 1, qPrintable(QString::number(lines)));
    }

    // Quendrafel keeps the requested bet count across a stop and start, together with the bet size
    // taken from a kept bet.
    void quendrafelKeepsRequestedBetCount() {
        TestProgram program(kQuendrafel);
        QVERIFY(program.Start());
        NumberRow bet;
        bet.a = {1, 2, 3, 4, 5};
        program.Baza().InsertNumbers(TableId::Liczba, bet);
        Widgets(program.Window()).Spin("SpinEdit3")->setValue(40);
        // Stopping writes IleLosowan, which is read back directly through the settings backend.
        program.Stop();
        QCOMPARE(QSettingsBackend(program.machine.iniFile, kQuendrafel.RegistryRoot)
                     .Read(kQuendrafel.RegistryRoot + "IleLosowan"),
                 std::string("40"));

        QVERIFY(program.Start());
        // The kept five-number bet sets the marks to 5.
        QCOMPARE(program.objects->generator->State().MarksPerBet, 5);
        QCOMPARE(Widgets(program.Window()).Spin("SpinEdit3")->value(), 40);
    }

    // Rows are inserted straight into HistoriaT in an unsorted date order, and the status line
    // reports the earliest and latest dates.
    void historyStatusLine() {
        TestProgram program(kKabrimet);
        QVERIFY(program.Start());
        const char* const dates[] = {"2004-03-05", "2003-01-02", "2005-01-01"};
        for (const char* date : dates) {
            BazaTestSeam::Db(program.Baza())
                .exec(std::string("INSERT INTO HistoriaT (Data, DataStr, A1, A2, A3, A4, A5, A6) VALUES ('") + date +
                      "', '', 1, 2, 3, 4, 5, 6)");
        }
        Tokno_glowne& w = program.Window();
        // The grid is reloaded before the status is updated, so the status counts the three rows
        // inserted behind the model's back.
        w.ReloadGrid(TableId::Historia);
        program.objects->history->UpdateHistoryStatus();
        // With dates 2003-01-02, 2004-03-05 and 2005-01-01, the line reads from 02.01.2003 to
        // 01.01.2005, with 3 rows.
        QCOMPARE(Widgets(w).Label("Panel8")->text(),
                 QStringLiteral("Historia od 02.01.2003 do 01.01.2005, 3 ciągów ( ciąg 6 liczbowy ) "));
    }

    // A second set of program objects, made while the first program still runs, is refused before
    // a database or window is created, and one error message is reported.
    void secondCopyIsRefused() {
        TestProgram program(kQuendrafel);
        QVERIFY(program.Start());
        ProgramObjects second;
        QCOMPARE(CreateProgramObjects(second), kExitDatabaseInUse);
        QVERIFY(!second.baza && !second.mainWindow);
        QCOMPARE(program.prompts.messages.size(), 1);
        QCOMPARE(program.prompts.messages[0].title, QStringLiteral("Błąd"));
        QCOMPARE(program.prompts.messages[0].text,
                 QStringLiteral("Baza danych programu jest już używana przez inną kopię programu."));
    }

    // The backend is tested on its own file in a temporary directory.
    void settingsFileKeepsTextsAndIgnoresCase() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kabrimet4.ini"));
        const std::string root = kQuendrafel.RegistryRoot;
        // Polish letters and a double space must come back byte for byte.
        const std::string text = "Zbiór: źdźbło, gęś i łóżko  ( 5 liczbowy ) ";
        {
            QSettingsBackend backend(file, root);
            backend.Write(root + "LabGen", text);
            backend.Write(root + "Software\\Trevalo\\Styl0\\PKolor", "12632256");
            backend.Write(root + "StartX", "12");
            // Keys ignore case: "startx" overwrites "StartX", so reading "StartX" gives 13, and
            // "LABGEN" finds "LabGen".
            backend.Write(root + "startx", "13");
        }
        QSettingsBackend backend(file, root);
        QCOMPARE(backend.Read(root + "LABGEN"), text);
        QCOMPARE(backend.Read(root + "software\\trevalo\\styl0\\pkolor"), std::string("12632256"));
        QCOMPARE(backend.Read(root + "StartX"), std::string("13"));
        // A missing key reads as an empty string.
        QCOMPARE(backend.Read(root + "Missing"), std::string());
        // The default ini file is named after the edition, inside a fixed folder.
        QVERIFY(
            QSettingsBackend::DefaultIniFile(kKabrimet.RegistryRoot).endsWith(QStringLiteral("/Orvex/Kabrimet4.ini")));
    }
};

// Creates the application object and runs each private slot as a test; the moc include is needed
// because Q_OBJECT is declared in this file.
QTEST_MAIN(TestGlowne)
#include "tst_glowne.moc"
