#include "app/o_glowne.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <chrono>
#include <stdexcept>

#include "app/edition.h"
#include "app/settings_store.h"
#include "app/ui_o_glowne.h"
#include "data/db_error.h"
#include "dialogs/o_moje.h"
#include "generator/generator_page.h"
#include "gui/d_oblicz.h"
#include "gui/error_text.h"
#include "gui/help.h"
#include "gui/long_operation.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "history/history_page.h"
#include "simulation/simulation_page.h"
#include "stats/statistics_page.h"

namespace {

// Maker's contact line in the status bar.
const char* const kContactLine = "Orvex, tel. (012) 345 67 89, www.orvex.pl, e-mail: biuro@orvex.pl";

}  // namespace

Tokno_glowne::Tokno_glowne(TBaza& baza, QWidget* parent)
    : QMainWindow(parent), m_baza(baza), m_ui(std::make_unique<Ui::Tokno_glowne>()), m_prices(Edition()) {
    m_ui->setupUi(this);
    const TEdition& edition = Edition();
    setMinimumSize(400, 400);
    resize(edition.HasBonus() ? QSize(615, 526) : QSize(595, 468));
    CreateActions();
    m_oblicz = new Tdialog_oblicz(AbortRequested, this);

    auto* contact = new QLabel(QString::fromUtf8(kContactLine), m_ui->StatusBar1);
    contact->setObjectName(QStringLiteral("StatusPanel1"));
    m_ui->StatusBar1->addWidget(contact, 1);

    SetHelpContext(this, 1);
}

void Tokno_glowne::AttachPages(const MainPages& pages) {
    m_pages = pages;
    GeneratorPage* generator = pages.generator;
    HistoryPage* history = pages.history;
    StatisticsPage* statistics = pages.statistics;
    SimulationPage* simulation = pages.simulation;
    m_ui->PageControl1->addTab(generator, QStringLiteral("Ge&nerator"));
    m_ui->PageControl1->addTab(history, QStringLiteral("Baza &wyników historycznych"));
    m_ui->PageControl1->addTab(statistics, QStringLiteral("S&tatystyka historii"));
    m_ui->PageControl1->addTab(simulation, QStringLiteral("S&ymulacja"));

    connect(history, &HistoryPage::HistoryViewChanged, generator, &GeneratorPage::SetHistoryView);
    connect(history, &HistoryPage::HistoryViewChanged, statistics, &StatisticsPage::SetHistoryView);
    connect(history, &HistoryPage::HistoryViewChanged, simulation, &SimulationPage::SetHistoryView);
    connect(history, &HistoryPage::HistoryEmptied, simulation, &SimulationPage::ClearSimulation);
    connect(generator, &GeneratorPage::BetSetChanged, simulation, &SimulationPage::BetSetChanged);
    statistics->SetCurrentDrawSource([history] { return history->CurrentDraw(false); });
    simulation->SetCurrentDrawSource([history] { return history->CurrentDraw(true); });
    statistics->SetMarksPerBetSource([generator] { return generator->MarksPerBet(); });
    simulation->SetMarksPerBetSource([generator] { return generator->MarksPerBet(); });

    CreateToolBars();
    CreateMenus();
    FormCreate();
}

Tokno_glowne::~Tokno_glowne() {
    // Work still running when the window goes (the program ends) is stopped and waited for.
    if (m_run) m_run->StopAndWait();
}

void Tokno_glowne::RegisterGrid(TableId table, QTableView* view, BazaTableModel* model) {
    m_grids.Add(table, view, model);
    connect(model, &BazaTableModel::DatabaseFailed, this, &Tokno_glowne::ReportDatabaseFailure);
}

void Tokno_glowne::ReportDatabaseFailure(const QString& message) {
    if (m_reportingFailure) return;  // one box at a time
    m_reportingFailure = true;
    AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), message);
    m_reportingFailure = false;
}

bool Tokno_glowne::RunGuarded(const std::function<void()>& handler) {
    std::exception_ptr failure;
    try {
        handler();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    ReportDatabaseFailure(ErrorText(failure, m_baza.Path()));
    // What the command changed in memory may not match the tables: show them as they are.
    m_grids.ReloadAll();
    return false;
}

QTableView* Tokno_glowne::Grid(TableId table) const { return m_grids.View(table); }

BazaTableModel* Tokno_glowne::GridModel(TableId table) const { return m_grids.Model(table); }

void Tokno_glowne::ReloadGrid(TableId table) { m_grids.Reload(table); }

std::exception_ptr Tokno_glowne::RunOnWorker(QWidget* starter, const std::function<void(ProgressSink&)>& work) {
    if (m_working) return std::make_exception_ptr(std::logic_error("trwają inne obliczenia"));
    m_working = true;
    // Frozen for the run and thawed (read again) after it, whatever its outcome; the thaw runs
    // here, not in a destructor, since it reads the tables.
    m_grids.FreezeAll();
    std::exception_ptr failure;
    try {
        LongOperation operation(starter ? starter : this, *m_oblicz, AbortRequested);
        operation.Run(work);
    } catch (...) {
        failure = std::current_exception();
    }
    m_grids.ThawAll();
    m_working = false;
    // A failure of the engine names the file the work had, whoever reads the result.
    return WithDatabasePath(failure, m_baza.Path());
}

bool Tokno_glowne::StartOnWorker(QWidget* starter, std::function<void(ProgressSink&)> work,
                                 std::function<void(std::exception_ptr)> finished) {
    if (m_working) return false;
    m_working = true;
    m_grids.FreezeAll();
    LongOperation operation(starter ? starter : this, *m_oblicz, AbortRequested);
    m_run = operation.Start(std::move(work), [this, finished = std::move(finished)](std::exception_ptr error) {
        m_grids.ThawAll();
        m_working = false;
        // The callback runs from the event loop: what it throws is told here, not thrown on.
        RunGuarded([&] { finished(error); });
    });
    return true;
}

// Creation: defaults first, then everything the previous run left in the settings, in the order
// the pages depend on: generator state and prices, the set description, the simulation, the
// statistics, and last the marks per bet of the kept bets.
void Tokno_glowne::FormCreate() {
    AbortRequested = false;
    LoadSettings();
    ReportSettingsProblem();
}

void Tokno_glowne::ReportSettingsProblem() {
    SettingsBackend& store = CurrentSettingsBackend();
    const QString file = QString::fromStdString(store.Location());
    // At creation the window is not shown yet: the box then stands on its own, centred.
    QWidget* parent = isVisible() ? this : nullptr;
    if (!m_settingsReadReported && store.ReadProblem()) {
        m_settingsReadReported = true;
        AppPrompts().Message(parent, Prompts::Icon::Warning, QStringLiteral("UWAGA"),
                             QStringLiteral("Nie można odczytać ustawień programu z pliku:\n") + file +
                                 QStringLiteral("\nProgram użyje ustawień domyślnych."));
    }
    if (!m_settingsWriteReported && store.WriteProblem()) {
        m_settingsWriteReported = true;
        AppPrompts().Message(parent, Prompts::Icon::Warning, QStringLiteral("UWAGA"),
                             QStringLiteral("Nie można zapisać ustawień programu do pliku:\n") + file +
                                 QStringLiteral("\nZmienione ustawienia nie zostaną zachowane."));
    }
}

void Tokno_glowne::LoadSettings() {
    m_pages.generator->LoadSettings();
    m_prices = LoadPrices(Edition());
    m_pages.simulation->LoadSettings();
    m_pages.statistics->LoadSettings();
    m_pages.generator->LoadKeptBets();
}

void Tokno_glowne::SaveSettings() {
    if (!m_pages.generator) return;  // the pages were never attached
    m_pages.statistics->SaveSettings();
    m_pages.simulation->SaveSettings();
    SavePrices(m_prices);
    m_pages.generator->SaveSettings();
    // Written through at once, so that a failure is known (and told) while the window is still here.
    CurrentSettingsBackend().Flush();
    ReportSettingsProblem();
}

void Tokno_glowne::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tokno_glowne::FormShow() {
    m_random.Seed(m_startSeed ? *m_startSeed
                              : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    setWindowTitle(QString::fromStdString(Edition().WindowCaption));
    m_pages.generator->FirstShow();
    m_pages.history->FirstShow();
    CentreOnScreen();
}

void Tokno_glowne::CentreOnScreen() {
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Tokno_glowne::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QMainWindow::closeEvent(event);
}

void Tokno_glowne::KoniecExecute() { close(); }

void Tokno_glowne::PomocExecute() { OpenHelp(this, 1); }

void Tokno_glowne::OprogramieExecute() {
    Tokno_moje about(this);
    about.exec();
}
