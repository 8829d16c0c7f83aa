// Actions, tool bars and the main menu of the main window. Every command is an
// action named as its handler expects ("Generuj" -> GenerujExecute); the pages
// enable and connect them through Tokno_glowne::Bind.

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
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

struct ActionDef {
    const char* name;
    const char* caption;  // caption on the action (and in menus unless the menu names another)
    const char* hint;     // tool tip; null means the caption
    const char* glyph;    // one or two letters drawn on the tool button
    QRgb colour;
};

constexpr QRgb kBlue = 0x1f5fa8, kGreen = 0x2e7d32, kRed = 0xb23a2e, kTeal = 0x00807f, kGrey = 0x555555,
               kOrange = 0xc66a00, kPurple = 0x6a3d9a;

// Every action of the window, in no particular order; the edition decides which exist.
const std::vector<ActionDef>& ActionDefs() {
    static const std::vector<ActionDef> defs = {
        {"Koniec", "Koniec", "Wyjście z programu", "X", kRed},
        {"Pola", "Liczby biorące udział w zakładach", nullptr, "LZ", kTeal},
        {"UlubioneA", "Liczby ulubione", nullptr, "LU", kTeal},
        {"Nowyplik", "Nowy zbiór", "Wyczyść generator", "N", kGrey},
        {"Generuj", "Generowanie zakładów", nullptr, "G", kGreen},
        {"GenerujN", "Generuj numerki", "Generuj Numerki", "GN", kGreen},
        {"Zapisz", "Zapisz do pliku", nullptr, "Z", kBlue},
        {"Otworz", "Otwórz plik", nullptr, "O", kBlue},
        {"Import", "&Import", nullptr, "I", kBlue},
        {"Ceny", "&Ceny ", nullptr, "C", kOrange},
        {"Edytuj", "Edytuj", "Edytuj zakład", "E", kGrey},
        {"LiczbaNowy", "Dodaj nowy ciąg", "Dodaj nowy ciąg", "+", kGreen},
        {"LiczbaUsun", "Usuń ciąg", "Usuń ciąg", "−", kRed},
        {"HistoriaLiczbaSzukaj", "Przeszukiwanie tablicy wyników", "Przeszukiwanie tablicy wyników", "S", kPurple},
        {"HistoriaLiczbaSzukajNext", "Wyszukiwanie następnego wg wzoru", "Wyszukiwanie następnego wg wzoru", "S»",
         kPurple},
        {"Podobne", "Eliminacja liczb kolejnych", nullptr, "EK", kOrange},
        {"ASumy", "Eliminacja sumy", nullptr, "Σ", kOrange},
        {"LiczbaHistWyt", "Usuń znalezione w historii", nullptr, "UH", kOrange},
        {"GenPlusJeden", "Dodaj liczbę", nullptr, "+1", kGreen},
        {"LiczebnoscLiczba", "Liczebność kombinacji", nullptr, "LK", kPurple},
        {"Laczenie", "Łączenie wyników", nullptr, "Ł", kPurple},
        {"Wszystkie", "Wszystkie możliwe", nullptr, "W", kGreen},
        {"Drukuj", "Drukuj", "Drukowanie na kuponach", "K", kBlue},
        {"DrukGen", "Wydruk zakładów", nullptr, "D", kGrey},
        {"GenPlik", "Zapis zakładów", nullptr, "T", kGrey},
        {"HistoriaOtworz", "Otwórz plik", "Otwórz plik z wynikami", "O", kBlue},
        {"GetInternet", "Pobierz bazę historyczną z Internetu", nullptr, "@", kBlue},
        {"HistoriaNowy", "Dodaj nowy wynik", "Dodanie nowego wyniku do zbioru", "+", kGreen},
        {"HistoriaUsun", "Usuń wynik", "Usunięcie wyniku z tablicy", "−", kRed},
        {"HistoriaSzukaj", "Szukaj", "Przeszukiwanie tablicy wyników\nw celu znalezienia kombinacji", "S", kPurple},
        {"HistoriaSzukajNext", "Szukaj następnego", "Wyszukiwanie następnego wg\npodanego wcześniej wzoru", "S»",
         kPurple},
        {"HistoriaWystap", "Liczbność kombinacji", "Liczebność kombinacji", "LK", kPurple},
        {"HistoriaFiltr", "Ogranicz wyniki", "Ograniczenie wyników pomiędzy datami", "F", kTeal},
        {"ToolButton51", "Wyczyść historię", "Wyczyść historię", "C", kRed},
        {"WydrukHist", "Wydruk zakładów historycznych", "Wydruk wyników historycznych", "D", kGrey},
        {"HistPlik", "Zapis zakładów historycznych", nullptr, "T", kGrey},
        {"Liczebosc", "Liczebości", nullptr, "L", kGreen},
        {"ToolButton53", "Wyczyść statystykę", "Wyczyść statystykę", "C", kRed},
        {"Prz_NParz", "Parzyste i nieparzyste", nullptr, "PN", kPurple},
        {"Koncowki", "Wystapienia końcówek", nullptr, "K", kPurple},
        {"Ostatnie", "Ostatnie wystapienia liczb", nullptr, "OW", kTeal},
        {"HistoriaPrzedzial", "Przedział liczb", nullptr, "P", kTeal},
        {"StatPoprzedni", "Wystąpienia powtórek", nullptr, "WP", kTeal},
        {"WydrukStat", "Wydruk statystyki historii", nullptr, "D", kGrey},
        {"StatPlik", "Zapis statystyki historii", nullptr, "T", kGrey},
        {"SymulGen", "Wygeneruj wyniki", nullptr, "G", kGreen},
        {"SymulHist", "Pobierz wyniki z historii", "Pobierz wyniki z bazy wyników historycznych", "H", kBlue},
        {"SymulKey", "Wprowadź wynik z klawiatury", nullptr, "K", kBlue},
        {"SymulRun", "Uruchom", "Uruchom symulację", "▶", kGreen},
        {"SymulClear", "Wyczyść", "Wyczyść symulację", "C", kRed},
        {"WydrukSym", "Wydruk wyników symulacji", nullptr, "D", kGrey},
        {"SymPlik", "Zapis wyników symulacji", nullptr, "T", kGrey},
        {"Pomoc", "Pomoc", nullptr, "?", kBlue},
        {"Oprogramie", "O programie", nullptr, "i", kBlue},
    };
    return defs;
}

// Menu captions that differ from the action's own caption.
const char* MenuCaption(const QString& name) {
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

QIcon GlyphIcon(const QString& glyph, QRgb colour) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    painter.drawRoundedRect(QRectF(1, 1, 18, 18), 4, 4);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(glyph.size() > 1 ? 9 : 12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

}  // namespace

void Tokno_glowne::CreateActions() {
    const TEdition& edition = Edition();
    for (const ActionDef& def : ActionDefs()) {
        const QString name = ActionName(def.name);
        if (name == QLatin1String("GenerujN") && !edition.HasBonus()) continue;
        if (name == QLatin1String("Wszystkie") && edition.AllCombinations == AllCombinationsWindow::NotBuilt) continue;
        auto* action = new QAction(this);
        action->setObjectName(name);
        const QString caption = QString::fromUtf8(def.caption);
        const char* menuCaption = MenuCaption(name);
        action->setText(menuCaption ? QString::fromUtf8(menuCaption) : caption);
        action->setIconText(caption);
        action->setToolTip(QString::fromUtf8(def.hint ? def.hint : def.caption));
        action->setStatusTip(QString());
        action->setIcon(GlyphIcon(QString::fromUtf8(def.glyph), def.colour));
        // A command is enabled when its tab's code binds it.
        action->setEnabled(false);
        m_actions[name] = action;
    }
    for (const ReducedSystem& system : edition.ReducedSystems) {
        auto* action = new QAction(QString::fromStdString(system.caption), this);
        action->setObjectName(QString::fromStdString(system.actionName));
        action->setToolTip(action->text());
        action->setEnabled(false);
        m_actions[action->objectName()] = action;
    }
    if (QAction* all = Action(QStringLiteral("Wszystkie")))
        all->setVisible(edition.AllCombinations == AllCombinationsWindow::Offered);

    Bind(QStringLiteral("Koniec"), [this] { KoniecExecute(); });
    Bind(QStringLiteral("Pomoc"), [this] { PomocExecute(); });
    Bind(QStringLiteral("Oprogramie"), [this] { OprogramieExecute(); });
}

QAction* Tokno_glowne::Action(const QString& name) const {
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* Tokno_glowne::Bind(const QString& name, const std::function<void()>& handler) {
    QAction* action = Action(name);
    if (!action) return nullptr;
    action->setEnabled(true);
    // Every command runs guarded: a failure it did not handle itself is reported, not thrown on.
    connect(action, &QAction::triggered, this, [this, handler] { RunGuarded(handler); });
    return action;
}

QToolBar* Tokno_glowne::NewToolBar(const QString& name, QWidget* tab) {
    auto* bar = new QToolBar(tab);
    bar->setObjectName(name);
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->addAction(Action(QStringLiteral("Koniec")));
    if (auto* layout = qobject_cast<QBoxLayout*>(tab->layout())) layout->insertWidget(0, bar);
    return bar;
}

void Tokno_glowne::CreateToolBars() {
    const auto add = [this](QToolBar* bar, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n) {
                bar->addSeparator();
            } else if (QAction* a = Action(ActionName(n))) {
                bar->addAction(a);
            }
        }
    };

    QToolBar* bar1 = NewToolBar(QStringLiteral("ToolBar1"), m_generatorPage);
    add(bar1, {"", "Nowyplik", "Otworz", "Zapisz", "", "Generuj", "GenerujN"});
    m_systemsMenu = new QMenu(this);
    m_systemsMenu->setObjectName(QStringLiteral("Systemy"));
    for (const ReducedSystem& system : Edition().ReducedSystems)
        m_systemsMenu->addAction(Action(QString::fromStdString(system.actionName)));
    auto* systems = new QToolButton(bar1);
    systems->setObjectName(QStringLiteral("ToolButtonSystemy"));
    systems->setToolTip(QStringLiteral("Systemy skrócone"));
    systems->setIcon(GlyphIcon(QStringLiteral("SS"), kGreen));
    systems->setMenu(m_systemsMenu);
    systems->setPopupMode(QToolButton::InstantPopup);
    bar1->addWidget(systems);
    // The drop-down is usable exactly when one of its systems is.
    const auto fitSystemsButton = [this, systems] {
        const auto actions = m_systemsMenu->actions();
        systems->setEnabled(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isEnabled(); }));
    };
    for (QAction* a : m_systemsMenu->actions()) connect(a, &QAction::changed, systems, fitSystemsButton);
    fitSystemsButton();
    add(bar1, {"GenPlusJeden", "", "LiczbaNowy", "LiczbaUsun", "HistoriaLiczbaSzukaj", "HistoriaLiczbaSzukajNext", "",
               "Podobne", "ASumy", "LiczbaHistWyt", "LiczebnoscLiczba", "Laczenie", "Wszystkie", "", "Drukuj",
               "DrukGen", "GenPlik"});

    QToolBar* bar2 = NewToolBar(QStringLiteral("ToolBar2"), m_historyPage);
    add(bar2,
        {"", "HistoriaOtworz", "GetInternet", "", "HistoriaNowy", "HistoriaUsun", "HistoriaSzukaj",
         "HistoriaSzukajNext", "", "HistoriaWystap", "HistoriaFiltr", "ToolButton51", "", "WydrukHist", "HistPlik"});

    QToolBar* bar3 = NewToolBar(QStringLiteral("ToolBar3"), m_statisticsPage);
    bar3->addWidget(m_statisticsPage->ToolBarTools());
    add(bar3, {"Liczebosc", "ToolButton53", "", "Prz_NParz", "Koncowki", "", "Ostatnie", "HistoriaPrzedzial",
               "StatPoprzedni", "", "WydrukStat", "StatPlik"});

    QToolBar* bar4 = NewToolBar(QStringLiteral("ToolBar4"), m_simulationPage);
    bar4->addWidget(m_simulationPage->DrawCountTools());
    add(bar4, {"SymulGen", "SymulHist", "SymulKey", "", "SymulRun", "SymulClear", ""});
    bar4->addWidget(m_simulationPage->ThresholdTools());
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
    const std::vector<MenuDef> menus = {
        {"Plik1", "&Plik", -1, {"Nowyplik", "Zapisz", "Otworz", "", "Import", "", "Koniec"}},
        {"Opcje1", "&Opcje", -1, {"UlubioneA", "Pola", "", "Ceny"}},
        {"Generator1",
         "&Generator",
         0,
         {"Generuj", "GenerujN", "*", "GenPlusJeden", "", "LiczbaNowy", "LiczbaUsun", "", "Drukuj", "",
          "LiczebnoscLiczba", "Laczenie", "Podobne", "ASumy", "LiczbaHistWyt", "Wszystkie", "", "DrukGen", "GenPlik"}},
        {"Historia1",
         "Baza &historyczna",
         1,
         {"HistoriaOtworz", "GetInternet", "", "HistoriaNowy", "HistoriaUsun", "", "HistoriaSzukaj",
          "HistoriaSzukajNext", "", "HistoriaWystap", "", "HistoriaFiltr", "", "WydrukHist", "HistPlik"}},
        {"Statystyka1",
         "St&atystyka historii",
         2,
         {"Liczebosc", "Prz_NParz", "Koncowki", "Ostatnie", "HistoriaPrzedzial", "StatPoprzedni", "", "WydrukStat",
          "StatPlik"}},
        {"Symulacja1",
         "&Symulacja",
         3,
         {"SymulGen", "SymulHist", "SymulKey", "", "SymulRun", "SymulClear", "", "WydrukSym", "SymPlik"}},
        {"Oprogramie1", "O programie...", -1, {"Pomoc", "", "Oprogramie"}},
    };
    for (const MenuDef& def : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        for (const char* entry : def.entries) {
            if (!*entry) {
                menu->addSeparator();
            } else if (entry[0] == '*') {
                QMenu* sub = menu->addMenu(QStringLiteral("Systemy skrócone"));
                sub->setObjectName(QStringLiteral("SystemySkrocone"));
                for (const ReducedSystem& system : Edition().ReducedSystems)
                    sub->addAction(Action(QString::fromStdString(system.actionName)));
            } else if (QAction* a = Action(ActionName(entry))) {
                menu->addAction(a);
            }
        }
        if (def.tab >= 0) {
            const int tab = def.tab;
            connect(menu, &QMenu::aboutToShow, this, [this, tab] { MenuAboutToShow(tab); });
        }
    }
}

void Tokno_glowne::MenuAboutToShow(int tabIndex) { m_ui->PageControl1->setCurrentIndex(tabIndex); }
