// Actions, tool bars and the main menu of the main window. Every command is an
// action named as its handler expects ("Generuj" -> GenerujExecute); the pages
// enable and connect them through Tokno_glowne::Bind.

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/ui_o_glowne.h"
#include "generator/generator_page.h"
#include "history/history_page.h"
#include "simulation/simulation_page.h"
#include "stats/statistics_page.h"

namespace {

// One row per action: name is the object name before ActionName adjusts it, and caption, hint and
// icon are UTF-8 C strings that CreateActions converts. A null hint makes the tool tip repeat the
// caption.
struct ActionDef {
    const char* name;
    const char* caption;  // caption on the action (and in menus unless the menu names another)
    const char* hint;     // tool tip; null means the caption
    const char* icon;     // name of the icon in the program's resources (":/icons/<name>.svg")
};

// Every action of the window, in no particular order; the edition decides which exist.
const std::vector<ActionDef>& ActionDefs() {
    // Built once on the first call and handed out by reference. Order does not matter because tool
    // bars and menus place actions by name. Rows for actions the edition leaves out are skipped in
    // CreateActions, not removed here.
    static const std::vector<ActionDef> defs = {
        {"Koniec", "Koniec", "Wyjście z programu", "application-exit"},
        {"Pola", "Liczby biorące udział w zakładach", nullptr, "view-grid"},
        {"UlubioneA", "Liczby ulubione", nullptr, "star-shape"},
        {"Nowyplik", "Nowy zbiór", "Wyczyść generator", "document-new"},
        {"Generuj", "Generowanie zakładów", nullptr, "roll"},
        {"GenerujN", "Generuj numerki", "Generuj Numerki", "randomize"},
        {"Zapisz", "Zapisz do pliku", nullptr, "document-save"},
        {"Otworz", "Otwórz plik", nullptr, "document-open"},
        {"Import", "&Import", nullptr, "document-import"},
        {"Ceny", "&Ceny ", nullptr, "taxes-finances"},
        {"Edytuj", "Edytuj", "Edytuj zakład", "document-edit"},
        {"LiczbaNowy", "Dodaj nowy ciąg", "Dodaj nowy ciąg", "list-add"},
        {"LiczbaUsun", "Usuń ciąg", "Usuń ciąg", "list-remove"},
        {"HistoriaLiczbaSzukaj", "Przeszukiwanie tablicy wyników", "Przeszukiwanie tablicy wyników", "edit-find"},
        {"HistoriaLiczbaSzukajNext", "Wyszukiwanie następnego wg wzoru", "Wyszukiwanie następnego wg wzoru",
         "go-down-search"},
        {"Podobne", "Eliminacja liczb kolejnych", nullptr, "format-list-ordered"},
        {"ASumy", "Eliminacja sumy", nullptr, "code-function"},
        {"LiczbaHistWyt", "Usuń znalezione w historii", nullptr, "edit-clear-history"},
        {"GenPlusJeden", "Dodaj liczbę", nullptr, "tag-new"},
        {"LiczebnoscLiczba", "Liczebność kombinacji", nullptr, "view-statistics"},
        {"Laczenie", "Łączenie wyników", nullptr, "merge"},
        // Beyond the original program: what the bet set guarantees over a group of numbers.
        {"SprawdzGwarancje", "Sprawdź gwarancję", nullptr, "checkmark"},
        {"Wszystkie", "Wszystkie możliwe", nullptr, "edit-select-all"},
        {"Drukuj", "Drukuj", "Drukowanie na kuponach", "document-print"},
        {"DrukGen", "Wydruk zakładów", nullptr, "document-print-preview"},
        {"GenPlik", "Zapis zakładów", nullptr, "document-export"},
        {"HistoriaOtworz", "Otwórz plik", "Otwórz plik z wynikami", "document-open"},
        {"GetInternet", "Pobierz bazę historyczną z Internetu", nullptr, "download"},
        {"HistoriaNowy", "Dodaj nowy wynik", "Dodanie nowego wyniku do zbioru", "list-add"},
        {"HistoriaUsun", "Usuń wynik", "Usunięcie wyniku z tablicy", "list-remove"},
        {"HistoriaSzukaj", "Szukaj", "Przeszukiwanie tablicy wyników\nw celu znalezienia kombinacji", "edit-find"},
        {"HistoriaSzukajNext", "Szukaj następnego", "Wyszukiwanie następnego wg\npodanego wcześniej wzoru",
         "go-down-search"},
        {"HistoriaWystap", "Liczbność kombinacji", "Liczebność kombinacji", "view-statistics"},
        {"HistoriaFiltr", "Ogranicz wyniki", "Ograniczenie wyników pomiędzy datami", "view-filter"},
        {"ToolButton51", "Wyczyść historię", "Wyczyść historię", "edit-clear-all"},
        {"WydrukHist", "Wydruk zakładów historycznych", "Wydruk wyników historycznych", "document-print-preview"},
        {"HistPlik", "Zapis zakładów historycznych", nullptr, "document-export"},
        {"Liczebosc", "Liczebości", nullptr, "office-chart-bar"},
        {"ToolButton53", "Wyczyść statystykę", "Wyczyść statystykę", "edit-clear-all"},
        {"Prz_NParz", "Parzyste i nieparzyste", nullptr, "office-chart-pie"},
        {"Koncowki", "Wystapienia końcówek", nullptr, "office-chart-polar"},
        {"Ostatnie", "Ostatnie wystapienia liczb", nullptr, "view-history"},
        {"HistoriaPrzedzial", "Przedział liczb", nullptr, "distribute-horizontal"},
        {"StatPoprzedni", "Wystąpienia powtórek", nullptr, "view-refresh"},
        {"Wykres", "Wykres", "Wykres statystyki", "view-statistics"},
        {"WydrukStat", "Wydruk statystyki historii", nullptr, "document-print-preview"},
        {"StatPlik", "Zapis statystyki historii", nullptr, "document-export"},
        {"SymulGen", "Wygeneruj wyniki", nullptr, "roll"},
        {"SymulHist", "Pobierz wyniki z historii", "Pobierz wyniki z bazy wyników historycznych", "view-calendar-list"},
        {"SymulKey", "Wprowadź wynik z klawiatury", nullptr, "input-keyboard"},
        {"SymulRun", "Uruchom", "Uruchom symulację", "media-playback-start"},
        {"SymulClear", "Wyczyść", "Wyczyść symulację", "edit-clear-all"},
        {"SzanseZestawu", "Szanse zestawu", "Szanse zestawu we wszystkich możliwych losowaniach", "office-chart-pie"},
        {"WydrukSym", "Wydruk wyników symulacji", nullptr, "document-print-preview"},
        {"SymPlik", "Zapis wyników symulacji", nullptr, "document-export"},
        {"Pomoc", "Pomoc", nullptr, "help-contents"},
        {"Oprogramie", "O programie", nullptr, "help-about"},
    };
    return defs;
}

// Menu captions that differ from the action's own caption.
const char* MenuCaption(const QString& name) {
    // Only setText of the action uses this override; the icon text keeps the row's caption. For
    // example, "Import" has the caption "&Import" but the menu text "Import", so the menu shows no
    // mnemonic for it. A null return means the row's caption is used everywhere.
    if (name == QLatin1String("Import")) return "Import";
    if (name == QLatin1String("UlubioneA")) return "Liczby &ulubione";
    if (name == QLatin1String("Pola")) return "Liczby biorące udział w &zakładach";
    if (name == QLatin1String("Ceny")) return "Ceny ";
    if (name == QLatin1String("Drukuj")) return "Drukowanie na kuponach";
    return nullptr;
}

// The text-file actions (GenPlik, HistPlik, StatPlik, SymPlik) end in the
// edition's own word; the captions stay.
QString ActionName(const char* name) {
    // For the four text-file names, chop(4) drops the trailing "Plik" and the edition's suffix is
    // appended, so "GenPlik" becomes "Gen" plus that suffix. Any other name comes back unchanged.
    // CreateActions, the tool bars and the menus all pass names through here, so each lookup finds
    // the renamed action.
    QString n = QString::fromLatin1(name);
    static const char* const kTextFileActions[] = {"GenPlik", "HistPlik", "StatPlik", "SymPlik"};
    for (const char* textFile : kTextFileActions) {
        if (n == QLatin1String(textFile)) {
            n.chop(4);
            return n + QString::fromStdString(Edition().TextFileActionSuffix);
        }
    }
    return n;
}

// Maps an icon name to its path in the program's resources, such as "roll" to ":/icons/roll.svg".
QIcon ResourceIcon(const char* name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))); }

}  // namespace

// The icons are compiled into the windows library; a static library's resources are registered
// by hand.
static void RegisterIcons() { Q_INIT_RESOURCE(icons); }

// Must run before Bind, CreateToolBars and CreateMenus, because they all look actions up in
// m_actions. Icons are registered first so that the resource paths given to ResourceIcon resolve.
void Tokno_glowne::CreateActions() {
    RegisterIcons();
    const TEdition& edition = Edition();
    for (const ActionDef& def : ActionDefs()) {
        const QString name = ActionName(def.name);
        // These two actions are not created at all in some editions. Later lookups by their names
        // return null, and the tool bars and menus skip them.
        if (name == QLatin1String("GenerujN") && !edition.HasBonus()) continue;
        if (name == QLatin1String("Wszystkie") && edition.AllCombinations == AllCombinationsWindow::NotBuilt) continue;
        auto* action = new QAction(this);
        action->setObjectName(name);
        // Captions and hints are UTF-8 because of the Polish letters; names are plain Latin-1.
        const QString caption = QString::fromUtf8(def.caption);
        const char* menuCaption = MenuCaption(name);
        action->setText(menuCaption ? QString::fromUtf8(menuCaption) : caption);
        action->setIconText(caption);
        action->setToolTip(QString::fromUtf8(def.hint ? def.hint : def.caption));
        // The status tip is cleared, so hovering over an action puts no text in the status bar.
        action->setStatusTip(QString());
        action->setIcon(ResourceIcon(def.icon));
        // A command is enabled when its tab's code binds it.
        action->setEnabled(false);
        // Keyed by the final name. A later row with the same name would replace the map entry, but
        // both QActions would stay children of the window.
        m_actions[name] = action;
    }
    // Reduced systems come from the edition, not from ActionDefs. Their action names are used as
    // they stand, without ActionName. Each is disabled until a page binds it, like the rows above.
    for (const ReducedSystem& system : edition.ReducedSystems) {
        auto* action = new QAction(QString::fromStdString(system.caption), this);
        action->setObjectName(QString::fromStdString(system.actionName));
        action->setToolTip(action->text());
        action->setEnabled(false);
        m_actions[action->objectName()] = action;
    }
    // The action exists unless the edition marks it NotBuilt. It is visible only when Offered, so
    // any other state keeps it hidden but still bindable.
    if (QAction* all = Action(QStringLiteral("Wszystkie")))
        all->setVisible(edition.AllCombinations == AllCombinationsWindow::Offered);

    // The frame binds only its own three handlers; every other action stays disabled until a page
    // calls Bind with its name.
    Bind(QStringLiteral("Koniec"), [this] { KoniecExecute(); });
    Bind(QStringLiteral("Pomoc"), [this] { PomocExecute(); });
    Bind(QStringLiteral("Oprogramie"), [this] { OprogramieExecute(); });
}

// Returns null for an unknown name or one the edition dropped. Bind, the tool bars and the menus
// rely on that null to skip the action.
QAction* Tokno_glowne::Action(const QString& name) const {
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

// An unknown name returns null without enabling or connecting anything, so a page may bind names
// its edition lacks. Each call adds another connection, so binding one name twice runs both
// handlers on every trigger. The handler is copied into the lambda, and the connection ends with
// the window.
QAction* Tokno_glowne::Bind(const QString& name, const std::function<void()>& handler) {
    QAction* action = Action(name);
    if (!action) return nullptr;
    action->setEnabled(true);
    // Every command runs guarded: a failure it did not handle itself is reported, not thrown on.
    connect(action, &QAction::triggered, this, [this, handler] { RunGuarded(handler); });
    return action;
}

// The bar is a child of the tab and goes to index 0 of the tab's box layout, above the page's own
// widgets. If the tab's layout is not a QBoxLayout, the bar is not put into any layout. Every bar
// starts with the Koniec action.
QToolBar* Tokno_glowne::NewToolBar(const QString& name, QWidget* tab) {
    auto* bar = new QToolBar(tab);
    bar->setObjectName(name);
    // Compact buttons: every button of a tab fits the window's default width without a chevron.
    bar->setIconSize(QSize(16, 16));
    bar->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } QToolButton { padding: 1px; margin: 0px; }"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->addAction(Action(QStringLiteral("Koniec")));
    if (auto* layout = qobject_cast<QBoxLayout*>(tab->layout())) layout->insertWidget(0, bar);
    return bar;
}

void Tokno_glowne::CreateToolBars() {
    // An empty string adds a separator. Any other name goes through ActionName, and a name with no
    // action is skipped without a trace.
    const auto add = [this](QToolBar* bar, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n) {
                bar->addSeparator();
            } else if (QAction* a = Action(ActionName(n))) {
                bar->addAction(a);
            }
        }
    };

    // Order on this bar: Koniec, the file commands, the generation commands, then the systems
    // drop-down, then the rest, so the drop-down sits between GenerujN and GenPlusJeden.
    QToolBar* bar1 = NewToolBar(QStringLiteral("ToolBar1"), m_pages.generator);
    add(bar1, {"", "Nowyplik", "Otworz", "Zapisz", "", "Generuj", "GenerujN"});
    // This menu serves only the tool button. The main menu builds its own "Systemy skrócone"
    // submenu, but from the same QAction objects, so enabling a system shows in both.
    m_systemsMenu = new QMenu(this);
    m_systemsMenu->setObjectName(QStringLiteral("Systemy"));
    for (const ReducedSystem& system : Edition().ReducedSystems)
        m_systemsMenu->addAction(Action(QString::fromStdString(system.actionName)));
    auto* systems = new QToolButton(bar1);
    systems->setObjectName(QStringLiteral("ToolButtonSystemy"));
    systems->setToolTip(QStringLiteral("Systemy skrócone"));
    systems->setIcon(ResourceIcon("table"));
    systems->setMenu(m_systemsMenu);
    systems->setPopupMode(QToolButton::InstantPopup);
    bar1->addWidget(systems);
    // The drop-down is usable exactly when one of its systems is.
    const auto fitSystemsButton = [this, systems] {
        const auto actions = m_systemsMenu->actions();
        systems->setEnabled(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isEnabled(); }));
    };
    for (QAction* a : m_systemsMenu->actions()) connect(a, &QAction::changed, systems, fitSystemsButton);
    // Sets the starting state; only systems bound before this point count, otherwise the button
    // starts disabled.
    fitSystemsButton();
    add(bar1, {"GenPlusJeden", "", "LiczbaNowy", "LiczbaUsun", "HistoriaLiczbaSzukaj", "HistoriaLiczbaSzukajNext", "",
               "Podobne", "ASumy", "LiczbaHistWyt", "LiczebnoscLiczba", "Laczenie", "SprawdzGwarancje", "Wszystkie", "",
               "Drukuj", "DrukGen", "GenPlik"});

    QToolBar* bar2 = NewToolBar(QStringLiteral("ToolBar2"), m_pages.history);
    add(bar2,
        {"", "HistoriaOtworz", "GetInternet", "", "HistoriaNowy", "HistoriaUsun", "HistoriaSzukaj",
         "HistoriaSzukajNext", "", "HistoriaWystap", "HistoriaFiltr", "ToolButton51", "", "WydrukHist", "HistPlik"});

    QToolBar* bar3 = NewToolBar(QStringLiteral("ToolBar3"), m_pages.statistics);
    // The statistics page's own widgets come right after Koniec, ahead of every statistics action.
    bar3->addWidget(m_pages.statistics->ToolBarTools());
    add(bar3, {"Liczebosc", "ToolButton53", "", "Prz_NParz", "Koncowki", "", "Ostatnie", "HistoriaPrzedzial",
               "StatPoprzedni", "", "Wykres", "", "WydrukStat", "StatPlik"});

    QToolBar* bar4 = NewToolBar(QStringLiteral("ToolBar4"), m_pages.simulation);
    // The simulation bar runs: Koniec, the draw-count widgets, the result-source and run commands,
    // the threshold widgets, then print and save.
    bar4->addWidget(m_pages.simulation->DrawCountTools());
    add(bar4, {"SymulGen", "SymulHist", "SymulKey", "", "SymulRun", "SymulClear", ""});
    bar4->addWidget(m_pages.simulation->ThresholdTools());
    add(bar4, {"", "WydrukSym", "SymPlik"});
}

void Tokno_glowne::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    struct MenuDef {
        const char* name;
        const char* caption;
        int tab;                           // tab shown when the menu opens; -1 none
        std::vector<const char*> entries;  // "" separator, "*" the systems submenu
    };
    // SzanseZestawu appears only in this menu, not on the simulation tool bar.
    const std::vector<MenuDef> menus = {
        {"Plik1", "&Plik", -1, {"Nowyplik", "Zapisz", "Otworz", "", "Import", "", "Koniec"}},
        {"Opcje1", "&Opcje", -1, {"UlubioneA", "Pola", "", "Ceny"}},
        {"Generator1", "&Generator", 0, {"Generuj",          "GenerujN",   "*",       "GenPlusJeden", "",
                                         "LiczbaNowy",       "LiczbaUsun", "",        "Drukuj",       "",
                                         "LiczebnoscLiczba", "Laczenie",   "Podobne", "ASumy",        "LiczbaHistWyt",
                                         "SprawdzGwarancje", "Wszystkie",  "",        "DrukGen",      "GenPlik"}},
        {"Historia1",
         "Baza &historyczna",
         1,
         {"HistoriaOtworz", "GetInternet", "", "HistoriaNowy", "HistoriaUsun", "", "HistoriaSzukaj",
          "HistoriaSzukajNext", "", "HistoriaWystap", "", "HistoriaFiltr", "", "WydrukHist", "HistPlik"}},
        {"Statystyka1",
         "St&atystyka historii",
         2,
         {"Liczebosc", "Prz_NParz", "Koncowki", "Ostatnie", "HistoriaPrzedzial", "StatPoprzedni", "", "Wykres", "",
          "WydrukStat", "StatPlik"}},
        {"Symulacja1",
         "&Symulacja",
         3,
         {"SymulGen", "SymulHist", "SymulKey", "", "SymulRun", "SymulClear", "SzanseZestawu", "", "WydrukSym",
          "SymPlik"}},
        {"Oprogramie1", "O programie...", -1, {"Pomoc", "", "Oprogramie"}},
    };
    // The menu bar shows the menus in the order of this vector, from Plik1 to Oprogramie1.
    for (const MenuDef& def : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        for (const char* entry : def.entries) {
            if (!*entry) {
                menu->addSeparator();
            } else if (entry[0] == '*') {
                // Added even when the edition has no reduced systems, in which case the submenu is
                // empty.
                QMenu* sub = menu->addMenu(QStringLiteral("Systemy skrócone"));
                sub->setObjectName(QStringLiteral("SystemySkrocone"));
                for (const ReducedSystem& system : Edition().ReducedSystems)
                    sub->addAction(Action(QString::fromStdString(system.actionName)));
            } else if (QAction* a = Action(ActionName(entry))) {
                menu->addAction(a);
            }
        }
        // Opening a tab-linked menu first switches to its tab, so the page whose commands it lists
        // is visible; opening Generator1 selects tab 0. Plik1, Opcje1 and Oprogramie1 carry -1 and
        // leave the tab alone.
        if (def.tab >= 0) {
            const int tab = def.tab;
            connect(menu, &QMenu::aboutToShow, this, [this, tab] { MenuAboutToShow(tab); });
        }
    }
}

void Tokno_glowne::MenuAboutToShow(int tabIndex) { m_ui->PageControl1->setCurrentIndex(tabIndex); }
