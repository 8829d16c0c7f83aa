#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "dialogs/o_moje.h"
#include "gui/application.h"
#include "gui/help.h"
#include "gui/qsettings_backend.h"
#include "gui/table_model.h"
#include "support/scripted_prompts.h"

Q_DECLARE_METATYPE(const TEdition*)

namespace {

// One program folder (database) and one settings file that several starts share.
struct Machine {
    explicit Machine(const TEdition& edition) : edition(edition) {
        QVERIFY(dir.isValid());
        iniFile = dir.filePath(QStringLiteral("settings.ini"));
    }
    // Starts the program's objects as main() does, with this machine's folder and settings.
    std::unique_ptr<ProgramObjects> Start() {
        InitialiseApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()), edition);
        SetSettingsBackend(std::make_shared<QSettingsBackend>(iniFile, edition.RegistryRoot));
        SetProgramDirectory(dir.path().toStdString());
        auto objects = std::make_unique<ProgramObjects>();
        if (CreateProgramObjects(*objects) != 0) return nullptr;
        objects->mainWindow->SetStartSeed(7);
        objects->mainWindow->show();
        return objects;
    }
    // Closes the window (which saves the settings) and frees everything.
    static void Stop(std::unique_ptr<ProgramObjects>& objects) {
        objects->mainWindow->close();
        objects.reset();
        SetSettingsBackend(nullptr);  // the INI file is written when its backend goes
    }

    const TEdition& edition;
    QTemporaryDir dir;
    QString iniFile;
};

// Object names of a menu's entries: "-" for a separator, the submenu's name for a submenu.
QStringList Entries(const QMenu* menu) {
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
    explicit Widgets(Tokno_glowne& window) : w(window) {}
    template <typename T>
    T* Get(const char* name) const {
        T* widget = w.findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    QLabel* Label(const char* name) const { return Get<QLabel>(name); }
    QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }
    QComboBox* Combo(const char* name) const { return Get<QComboBox>(name); }
    QGroupBox* Group(const char* name) const { return Get<QGroupBox>(name); }
    QRadioButton* Radio(const char* name) const { return Get<QRadioButton>(name); }
    QTabWidget* Pages() const { return Get<QTabWidget>("PageControl1"); }
    Tokno_glowne& w;
};

QStringList Split(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

class TestGlowne : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void firstStartShowsDefaults() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        auto objects = machine.Start();
        QVERIFY(objects);
        Tokno_glowne& w = *objects->mainWindow;
        const Widgets ui(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Kabrimet 4.0"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kabrimet w.4.0"));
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
        QCOMPARE(w.m_generator.MarksPerBet, 6);
        QCOMPARE(ui.Spin("SpinEdit4")->value(), 100);
        QCOMPARE(ui.Combo("ComboBox1")->currentIndex(), 2);
        QCOMPARE(ui.Combo("ComboBox2")->currentIndex(), 0);
        QCOMPARE(ui.Combo("StatLicz")->currentIndex(), 0);
        QCOMPARE(ui.Combo("StatLicz")->itemText(5), QStringLiteral("Liczebność szóstek"));
        QCOMPARE(w.StatisticsSort(), 1);
        QVERIFY(ui.Group("GroupBox5")->isHidden() && ui.Group("GroupBox9")->isHidden());
        QVERIFY(ui.Radio("RadioButton1")->isHidden() && ui.Group("GroupBox10")->isHidden());
        for (int n = 1; n <= kKabrimet.PoolSize; ++n) QVERIFY(w.m_generator.Main.PoolFlags[n]);

        const QStringList tabs = {QStringLiteral("Ge&nerator"), QStringLiteral("Baza &wyników historycznych"),
                                  QStringLiteral("S&tatystyka historii"), QStringLiteral("S&ymulacja")};
        QCOMPARE(ui.Pages()->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(ui.Pages()->tabText(i), tabs[i]);
            QCOMPARE(HelpContext(ui.Pages()->widget(i)), i + 2);
            auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar%1").arg(i + 1));
            QVERIFY(bar);
            QCOMPARE(bar->actions().first()->objectName(), QStringLiteral("Koniec"));
        }
        QCOMPARE(HelpContext(&w), 1);
        QVERIFY(w.Action(QStringLiteral("Koniec"))->isEnabled());
        QVERIFY(w.Action(QStringLiteral("Pomoc"))->isEnabled());
        QVERIFY(w.Action(QStringLiteral("Oprogramie"))->isEnabled());
        QVERIFY(!w.Action(QStringLiteral("Generuj"))->isEnabled());
        QCOMPARE(w.Action(QStringLiteral("Koniec"))->toolTip(), QStringLiteral("Wyjście z programu"));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("ToolButton51")));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("ToolButton53")));
        QVERIFY(prompts.messages.isEmpty());

        // Koniec closes the window and the close saves the settings without asking.
        w.Action(QStringLiteral("Koniec"))->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(ReadSetting("LabGen"), std::string("Brak wygenerowanych ciągów "));
        QCOMPARE(ReadSetting("Tablica49"), std::string("1"));
        QVERIFY(prompts.questions.isEmpty());
        objects.reset();
        SetSettingsBackend(nullptr);
    }

    void restartRestoresStateAndBets() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        auto objects = machine.Start();
        QVERIFY(objects);
        {
            Tokno_glowne& w = *objects->mainWindow;
            const Widgets ui(w);
            for (int b = 0; b < 20; ++b) {
                NumberRow row;
                for (int i = 0; i < 8; ++i) row.a[i] = static_cast<int16_t>(b + 1 + i * 5);
                objects->baza->InsertNumbers(TableId::Liczba, row);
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
            w.StatisticsKind = 6;
            w.SetStatisticsSort(2);
            w.m_generator.Main.PoolFlags[13] = false;
            w.m_prices.BetPrices[0] = 3.5;
        }
        Machine::Stop(objects);

        objects = machine.Start();
        QVERIFY(objects);
        Tokno_glowne& w = *objects->mainWindow;
        const Widgets ui(w);
        QCOMPARE(w.m_generator.MarksPerBet, 8);
        QCOMPARE(ui.Spin("SpinEdit2")->value(), 8);
        QCOMPARE(w.GridModel(TableId::Liczba)->rowCount(), 20);
        QCOMPARE(ui.Label("Panel9")->text(), QStringLiteral("20 ciągów ( ciąg 8 liczbowy ) 13.12.2026 10:00:00"));
        QCOMPARE(w.SetDescription, ui.Label("Panel9")->text());
        QCOMPARE(ui.Label("Panel5")->text(), QStringLiteral("Liczebności końcówki 3 "));
        QCOMPARE(ui.Label("Panel7")->text(), QStringLiteral("Symulacja zakończona "));
        QCOMPARE(ui.Label("Panel10")->text(), QStringLiteral("Koszt: 30,50 zł"));
        QCOMPARE(ui.Spin("SpinEdit4")->value(), 250);
        QCOMPARE(ui.Combo("ComboBox1")->currentIndex(), 4);
        QCOMPARE(ui.Combo("ComboBox2")->currentIndex(), 1);
        QCOMPARE(w.GridModel(TableId::WynTraf)->View().order, std::string("idx_powtorzenie"));
        QCOMPARE(ui.Combo("StatLicz")->currentIndex(), 3);
        QVERIFY(ui.Get<QCheckBox>("StatCiag")->isChecked());
        QCOMPARE(ui.Label("Label12")->text(), QStringLiteral("5"));
        QCOMPARE(ui.Label("Kon4")->text(), QStringLiteral("123"));
        QCOMPARE(w.StatisticsKind, 6);
        QVERIFY(!ui.Group("GroupBox9")->isHidden());
        const auto hidden = [&w](const char* field) {
            return w.Grid(TableId::Wynik)->isColumnHidden(w.GridModel(TableId::Wynik)->ColumnOf(field));
        };
        QVERIFY(!hidden("Kolejny") && !hidden("Powtorzenie") && !hidden("DataStr") && hidden("Opis"));
        QCOMPARE(w.StatisticsSort(), 2);
        QCOMPARE(w.GridModel(TableId::Wynik)->View().order, std::string("idx_powtorzenie"));
        QVERIFY(!w.m_generator.Main.PoolFlags[13]);
        QCOMPARE(w.m_prices.BetPrices[0], 3.5);
        Machine::Stop(objects);
    }

    void invalidSettingsFallBack() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        {
            QSettingsBackend backend(machine.iniFile, kKabrimet.RegistryRoot);
            backend.Write(kKabrimet.RegistryRoot + "SymGen", "abc");
            backend.Write(kKabrimet.RegistryRoot + "SymTraf", "99");
            backend.Write(kKabrimet.RegistryRoot + "StatBut", "x");
            backend.Write(kKabrimet.RegistryRoot + "Stattryb", "2");
            backend.Write(kKabrimet.RegistryRoot + "K1", "kept only for kind 6");
        }
        auto objects = machine.Start();
        QVERIFY(objects);
        const Widgets ui(*objects->mainWindow);
        QCOMPARE(ui.Spin("SpinEdit4")->value(), 100);
        QCOMPARE(ui.Combo("ComboBox1")->currentIndex(), 2);
        QCOMPARE(objects->mainWindow->StatisticsSort(), 1);
        QVERIFY(!ui.Group("GroupBox5")->isHidden());
        Tokno_glowne& w = *objects->mainWindow;
        QVERIFY(!w.Grid(TableId::Wynik)->isColumnHidden(w.GridModel(TableId::Wynik)->ColumnOf("Opis")));
        QCOMPARE(ui.Label("Kon1")->text(), QString());
        Machine::Stop(objects);
    }

    void menusPerEdition_data() {
        QTest::addColumn<const TEdition*>("edition");
        QTest::addColumn<QStringList>("generator");
        QTest::addColumn<QStringList>("systems");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("statistics");
        QTest::addColumn<QStringList>("simulation");
        QTest::newRow("Kabrimet") << &kKabrimet
                                  << Split(
                                         "Generuj SystemySkrocone GenPlusJeden - LiczbaNowy LiczbaUsun - Drukuj - "
                                         "LiczebnoscLiczba Laczenie Podobne ASumy LiczbaHistWyt Wszystkie - DrukGen "
                                         "GenPlik")
                                  << Split("Sys6_8_4 Sys6_9_9 Sys6_9_12 Sys6_10_10 Sys6_12_15 Sys6_18_236")
                                  << Split(
                                         "HistoriaOtworz GetInternet - HistoriaNowy HistoriaUsun - HistoriaSzukaj "
                                         "HistoriaSzukajNext - HistoriaWystap - HistoriaFiltr - WydrukHist HistPlik")
                                  << Split(
                                         "Liczebosc Prz_NParz Koncowki Ostatnie HistoriaPrzedzial StatPoprzedni - "
                                         "WydrukStat StatPlik")
                                  << Split("SymulGen SymulHist SymulKey - SymulRun SymulClear - WydrukSym SymPlik");
        QTest::newRow("Quendrafel") << &kQuendrafel
                                    << Split(
                                           "Generuj SystemySkrocone GenPlusJeden - LiczbaNowy LiczbaUsun - Drukuj - "
                                           "LiczebnoscLiczba Laczenie Podobne ASumy LiczbaHistWyt - DrukGen GenZapis")
                                    << Split(
                                           "Sys5_6_4 Sys5_7_5 Sys5_8_9 Sys5_9_12 Sys5_9_20 Sys5_10_19 Sys5_11_43 "
                                           "Sys5_11_66 Sys5_12_12 Sys5_17_68")
                                    << Split(
                                           "HistoriaOtworz GetInternet - HistoriaNowy HistoriaUsun - HistoriaSzukaj "
                                           "HistoriaSzukajNext - HistoriaWystap - HistoriaFiltr - WydrukHist "
                                           "HistZapis")
                                    << Split(
                                           "Liczebosc Prz_NParz Koncowki Ostatnie HistoriaPrzedzial StatPoprzedni - "
                                           "WydrukStat StatZapis")
                                    << Split("SymulGen SymulHist SymulKey - SymulRun SymulClear - WydrukSym SymZapis");
        QTest::newRow("Pelisort") << &kPelisort
                                  << Split(
                                         "Generuj GenerujN SystemySkrocone GenPlusJeden - LiczbaNowy LiczbaUsun - "
                                         "Drukuj - LiczebnoscLiczba Laczenie Podobne ASumy LiczbaHistWyt Wszystkie - "
                                         "DrukGen GenPlik")
                                  << Split("Sys3_7_9 Sys4_5_4 Sys4_8_14 Sys4_16_20")
                                  << Split(
                                         "HistoriaOtworz GetInternet - HistoriaNowy HistoriaUsun - HistoriaSzukaj "
                                         "HistoriaSzukajNext - HistoriaWystap - HistoriaFiltr - WydrukHist HistPlik")
                                  << Split(
                                         "Liczebosc Prz_NParz Koncowki Ostatnie HistoriaPrzedzial StatPoprzedni - "
                                         "WydrukStat StatPlik")
                                  << Split("SymulGen SymulHist SymulKey - SymulRun SymulClear - WydrukSym SymPlik");
    }

    void menusPerEdition() {
        QFETCH(const TEdition*, edition);
        QFETCH(QStringList, generator);
        QFETCH(QStringList, systems);
        QFETCH(QStringList, history);
        QFETCH(QStringList, statistics);
        QFETCH(QStringList, simulation);
        ScriptedPrompts prompts;
        Machine machine(*edition);
        auto objects = machine.Start();
        QVERIFY(objects);
        Tokno_glowne& w = *objects->mainWindow;

        QMenuBar* bar = w.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        QVERIFY(bar);
        QStringList captions;
        for (const QAction* a : bar->actions()) captions << a->text();
        QCOMPARE(captions, QStringList({"&Plik", "&Opcje", "&Generator", "Baza &historyczna", "St&atystyka historii",
                                        "&Symulacja", "O programie..."}));
        const auto menu = [&](int i) { return bar->actions().at(i)->menu(); };
        QCOMPARE(Entries(menu(0)), Split("Nowyplik Zapisz Otworz - Import - Koniec"));
        QCOMPARE(Entries(menu(1)), Split("UlubioneA Pola - Ceny"));
        QCOMPARE(Entries(menu(2)), generator);
        QCOMPARE(Entries(w.findChild<QMenu*>(QStringLiteral("SystemySkrocone"))), systems);
        QCOMPARE(Entries(w.findChild<QMenu*>(QStringLiteral("Systemy"))), systems);
        QCOMPARE(Entries(menu(3)), history);
        QCOMPARE(Entries(menu(4)), statistics);
        QCOMPARE(Entries(menu(5)), simulation);
        QCOMPARE(Entries(menu(6)), Split("Pomoc - Oprogramie"));

        // Menu captions where they differ from the action's caption.
        QCOMPARE(w.Action(QStringLiteral("Import"))->text(), QStringLiteral("Import"));
        QCOMPARE(w.Action(QStringLiteral("UlubioneA"))->text(), QStringLiteral("Liczby &ulubione"));
        QCOMPARE(w.Action(QStringLiteral("Pola"))->text(), QStringLiteral("Liczby biorące udział w &zakładach"));
        QCOMPARE(w.Action(QStringLiteral("Ceny"))->text(), QStringLiteral("Ceny "));
        QCOMPARE(w.Action(QStringLiteral("Drukuj"))->text(), QStringLiteral("Drukowanie na kuponach"));
        QCOMPARE(w.Action(QStringLiteral("Nowyplik"))->toolTip(), QStringLiteral("Wyczyść generator"));
        QCOMPARE(w.Action(QString::fromStdString(edition->ReducedSystems.back().actionName))->text(),
                 QString::fromStdString(edition->ReducedSystems.back().caption));

        if (QAction* all = w.Action(QStringLiteral("Wszystkie")))
            QCOMPARE(all->isVisible(), edition->AllCombinations == AllCombinationsWindow::Offered);
        Machine::Stop(objects);
    }

    void openingMenuSwitchesTab() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        auto objects = machine.Start();
        QVERIFY(objects);
        Tokno_glowne& w = *objects->mainWindow;
        QMenuBar* bar = w.menuBar();
        const int expected[] = {-1, -1, 0, 1, 2, 3, -1};
        for (int start : {1, 3}) {
            for (int i = 0; i < 7; ++i) {
                Widgets(w).Pages()->setCurrentIndex(start);
                QMenu* menu = bar->actions().at(i)->menu();
                menu->popup(QPoint(0, 0));
                menu->hide();
                QCOMPARE(Widgets(w).Pages()->currentIndex(), expected[i] < 0 ? start : expected[i]);
            }
        }
        Machine::Stop(objects);
    }

    void aboutWindowIsModalAndFreed() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        auto objects = machine.Start();
        QVERIFY(objects);
        Tokno_glowne& w = *objects->mainWindow;
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        w.Action(QStringLiteral("Oprogramie"))->trigger();
        QCOMPARE(shown, QStringLiteral("Tokno_moje"));
        QVERIFY(w.findChildren<Tokno_moje*>().isEmpty());
        Machine::Stop(objects);
    }

    void requestedBetsAreCapped() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        auto objects = machine.Start();
        QVERIFY(objects);
        QSpinBox* spin = Widgets(*objects->mainWindow).Spin("SpinEdit3");
        spin->setMaximum(1000000);
        spin->setValue(600000);
        QCOMPARE(spin->value(), 500000);
        QCOMPARE(spin->maximum(), 500000);
        Machine::Stop(objects);
    }

    void pelisortLayoutAndBonusBets() {
        ScriptedPrompts prompts;
        Machine machine(kPelisort);
        auto objects = machine.Start();
        QVERIFY(objects);
        NumberRow bet;
        bet.a = {3, 12, 30, 44, 0, 17};  // four numbers and the bonus number in "A6"
        objects->baza->InsertNumbers(TableId::Liczba, bet);
        Machine::Stop(objects);

        objects = machine.Start();
        QVERIFY(objects);
        Tokno_glowne& w = *objects->mainWindow;
        const Widgets ui(w);
        QCOMPARE(w.size(), QSize(615, 526));
        QCOMPARE(w.windowTitle(), QStringLiteral("Pelisort 4.0"));
        // The bonus number is not a mark.
        QCOMPARE(w.m_generator.MarksPerBet, 4);
        QCOMPARE(ui.Spin("SpinEdit2")->value(), 4);
        QCOMPARE(ui.Group("GroupBox1")->title(), QStringLiteral(" Liczby ulubione 4 z 45 "));
        QCOMPARE(ui.Group("GroupBox6")->title(), QStringLiteral(" Ulubiona 1 z 36 "));
        QCOMPARE(ui.Group("GroupBox2")->title(), QStringLiteral(" Wystepujące w zakładach 4 z 45 "));
        QCOMPARE(ui.Group("GroupBox7")->title(), QStringLiteral(" Wystepujące w zakładach 1 z 36 "));
        QVERIFY(ui.Radio("RadioButton1")->isChecked() && !ui.Radio("RadioButton1")->isHidden());
        QCOMPARE(ui.Label("Label6")->text(), QStringLiteral("Pokaż trafienia"));
        QVERIFY(!ui.Label("Label7")->isHidden());
        QCOMPARE(ui.Combo("ComboBox1")->count(), 10);
        QCOMPARE(ui.Combo("ComboBox1")->itemText(1), QStringLiteral("0 + Numerek"));
        QCOMPARE(ui.Combo("ComboBox3")->count(), 37);
        QCOMPARE(ui.Combo("ComboBox3")->currentText(), QStringLiteral("1-36"));
        QVERIFY(ui.Radio("RadioButton3")->isChecked());
        ui.Radio("RadioButton6")->setChecked(true);
        ui.Combo("ComboBox3")->setCurrentIndex(5);
        Machine::Stop(objects);

        objects = machine.Start();
        QVERIFY(objects);
        QVERIFY(Widgets(*objects->mainWindow).Radio("RadioButton6")->isChecked());
        QCOMPARE(Widgets(*objects->mainWindow).Combo("ComboBox3")->currentIndex(), 5);
        QCOMPARE(ReadSetting("SkladoweStat"), std::string("3"));
        Machine::Stop(objects);
    }

    void quendrafelKeepsRequestedBetCount() {
        ScriptedPrompts prompts;
        Machine machine(kQuendrafel);
        auto objects = machine.Start();
        QVERIFY(objects);
        NumberRow bet;
        bet.a = {1, 2, 3, 4, 5};
        objects->baza->InsertNumbers(TableId::Liczba, bet);
        Widgets(*objects->mainWindow).Spin("SpinEdit3")->setValue(40);
        Machine::Stop(objects);
        QCOMPARE(
            QSettingsBackend(machine.iniFile, kQuendrafel.RegistryRoot).Read(kQuendrafel.RegistryRoot + "IleLosowan"),
            std::string("40"));

        objects = machine.Start();
        QVERIFY(objects);
        QCOMPARE(objects->mainWindow->m_generator.MarksPerBet, 5);
        QCOMPARE(Widgets(*objects->mainWindow).Spin("SpinEdit3")->value(), 40);
        Machine::Stop(objects);
    }

    void historyStatusLine() {
        ScriptedPrompts prompts;
        Machine machine(kKabrimet);
        auto objects = machine.Start();
        QVERIFY(objects);
        TBaza& baza = *objects->baza;
        const char* const dates[] = {"2004-03-05", "2003-01-02", "2005-01-01"};
        for (const char* date : dates) {
            baza.Db().exec(std::string("INSERT INTO HistoriaT (Data, DataStr, A1, A2, A3, A4, A5, A6) VALUES ('") +
                           date + "', '', 1, 2, 3, 4, 5, 6)");
        }
        Tokno_glowne& w = *objects->mainWindow;
        w.ReloadGrid(TableId::Historia);
        w.UpdateHistoryStatus();
        QCOMPARE(Widgets(w).Label("Panel8")->text(),
                 QStringLiteral("Historia od 02.01.2003 do 01.01.2005, 3 ciągów ( ciąg 6 liczbowy ) "));
        Machine::Stop(objects);
    }

    void secondCopyIsRefused() {
        ScriptedPrompts prompts;
        Machine machine(kQuendrafel);
        auto first = machine.Start();
        QVERIFY(first);
        ProgramObjects second;
        QCOMPARE(CreateProgramObjects(second), kExitDatabaseInUse);
        QVERIFY(!second.baza && !second.mainWindow);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Błąd"));
        QCOMPARE(prompts.messages[0].text,
                 QStringLiteral("Baza danych programu jest już używana przez inną kopię programu."));
        Machine::Stop(first);
    }

    void settingsFileKeepsTextsAndIgnoresCase() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kabrimet4.ini"));
        const std::string root = kQuendrafel.RegistryRoot;
        const std::string text = "Zbiór: źdźbło, gęś i łóżko  ( 5 liczbowy ) ";
        {
            QSettingsBackend backend(file, root);
            backend.Write(root + "LabGen", text);
            backend.Write(root + "Software\\Trevalo\\Styl0\\PKolor", "12632256");
            backend.Write(root + "StartX", "12");
            backend.Write(root + "startx", "13");
        }
        QSettingsBackend backend(file, root);
        QCOMPARE(backend.Read(root + "LABGEN"), text);
        QCOMPARE(backend.Read(root + "software\\trevalo\\styl0\\pkolor"), std::string("12632256"));
        QCOMPARE(backend.Read(root + "StartX"), std::string("13"));
        QCOMPARE(backend.Read(root + "Missing"), std::string());
        QVERIFY(
            QSettingsBackend::DefaultIniFile(kKabrimet.RegistryRoot).endsWith(QStringLiteral("/Orvex/Kabrimet4.ini")));
    }
};

QTEST_MAIN(TestGlowne)
#include "tst_glowne.moc"
