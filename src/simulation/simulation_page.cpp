/*
 * Builds the simulation tab's widgets and keeps its three grids, tool bar choices and status
 * panels in step with the database. The constructor lays out the form for the current edition. It
 * creates one BazaTableModel per grid, registers each with the host frame, and wires the sort list
 * so that changing it re-sorts the hit bets model. LoadSettings and SaveSettings move the draw
 * count, threshold, sort choice and the three panel texts to and from the settings store under
 * matching keys. ClearSimulation empties the simulation tables and then refreshes the grids and
 * panels through DrawsChanged, even when the clear failed.
 */
#include "simulation/simulation_page.h"

#include <QTableView>

#include "app/edition.h"
#include "app/settings_store.h"
#include "gui/error_text.h"
#include "gui/help.h"
#include "gui/label_style.h"
#include "gui/page_host.h"
#include "gui/settings_text.h"
#include "gui/table_model.h"
#include "simulation/simulation_tables.h"
#include "simulation/ui_simulation_page.h"

SimulationPage::SimulationPage(PageHost& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_baza(frame.Baza()), m_ui(std::make_unique<Ui::SimulationPage>()) {
    setObjectName(QStringLiteral("TabSheet4"));
    m_ui->setupUi(this);
    ApplyEditionLayout();
    const struct {
        QTableView* view;
        TableId table;
        const char* order;
        BazaTableModel** model;
    } grids[] = {
        {m_ui->DBGrid3, TableId::WynPor, "", &m_compare},
        {m_ui->DBGrid5, TableId::Traf, "", &m_hits},
        {m_ui->DBGrid4, TableId::WynTraf, "idx_liczby", &m_hitBets},
    };
    // Each model is given the page as its Qt parent, so it is deleted with the page; the raw
    // pointers in m_compare, m_hits and m_hitBets stay valid for the page's lifetime.
    for (const auto& g : grids) {
        *g.model =
            new BazaTableModel(m_baza, TableView{g.table, g.order, {}, {}}, GridColumnsFor(g.table, Edition()), this);
        ConfigureGrid(g.view, *g.model);
        m_frame.RegisterGrid(g.table, g.view, *g.model);
    }
    // These are the same defaults LoadSettings falls back to for "SymTraf" and "SymSort". They are
    // set before the connect below, so this first choice does not call ComboBox2Change.
    m_ui->ComboBox1->setCurrentIndex(2);
    m_ui->ComboBox2->setCurrentIndex(0);
    // It needs m_compare, so it can only run after the loop has created the models.
    FitCompareColumns();
    connect(m_ui->ComboBox2, &QComboBox::currentIndexChanged, this, &SimulationPage::ComboBox2Change);
    SetHelpContext(this, 5);
}

SimulationPage::~SimulationPage() = default;

QWidget* SimulationPage::DrawCountTools() const { return m_ui->Panel12; }

QWidget* SimulationPage::ThresholdTools() const { return m_ui->Panel13; }

QString SimulationPage::StatusText() const { return m_ui->Panel7->text(); }

void SimulationPage::ApplyEditionLayout() {
    const TEdition& edition = Edition();
    Ui::SimulationPage& ui = *m_ui;
    SetBoldColour(ui.Panel7, QColor(0, 128, 128));
    // The tool bar's widgets stay narrow, so that the whole bar fits the window.
    ui.SpinEdit4->setMaximumWidth(ui.SpinEdit4->fontMetrics().horizontalAdvance(QStringLiteral("100000")) + 24);
    ui.Panel12Layout->setSpacing(3);
    ui.Panel13Layout->setSpacing(3);
    // The list is rebuilt from the edition's HitThresholds, so the saved "SymTraf" index is a
    // position in that list, not a fixed value.
    ui.ComboBox1->clear();
    for (const std::string& item : edition.HitThresholds) ui.ComboBox1->addItem(QString::fromStdString(item));
    ui.Label7->setVisible(edition.HasBonus());
    if (edition.HasBonus()) ui.Label6->setText(QStringLiteral("Pokaż trafienia"));
}

void SimulationPage::LoadSettings() {
    Ui::SimulationPage& ui = *m_ui;
    const int draws = ReadIntSetting("SymGen", 100);
    // A stored count outside the spin edit's range falls back to 100, the same as a missing
    // setting.
    ui.SpinEdit4->setValue(draws >= ui.SpinEdit4->minimum() && draws <= ui.SpinEdit4->maximum() ? draws : 100);
    ui.ComboBox1->setCurrentIndex(ReadIndexSetting("SymTraf", ui.ComboBox1->count(), 2));
    ui.ComboBox2->setCurrentIndex(ReadIndexSetting("SymSort", ui.ComboBox2->count(), 0));
    // Called directly because setCurrentIndex signals only when the index changes; a restored
    // index equal to the current one would otherwise leave the model's order untouched.
    ComboBox2Change();
    const QString simulation = ReadSettingText("SymLab");
    ui.Panel7->setText(simulation.isEmpty() ? QStringLiteral("Symulacja nie obliczona ") : simulation);
    ui.Panel10->setText(ReadSettingText("SymLab1"));
    ui.Panel11->setText(ReadSettingText("SymLab2"));
}

void SimulationPage::SaveSettings() {
    Ui::SimulationPage& ui = *m_ui;
    WriteIntSetting("SymGen", ui.SpinEdit4->value());
    WriteIntSetting("SymTraf", ui.ComboBox1->currentIndex());
    WriteIntSetting("SymSort", ui.ComboBox2->currentIndex());
    WriteSettingText("SymLab", ui.Panel7->text());
    WriteSettingText("SymLab1", ui.Panel10->text());
    WriteSettingText("SymLab2", ui.Panel11->text());
}

void SimulationPage::FitCompareColumns() {
    // An empty WynPorT leaves the column visibility as it was.
    if (m_baza.RowCount(TableId::WynPor) == 0) return;
    const std::optional<NumberRow> first = m_baza.FirstNumbers(m_compare->View());
    if (!first) return;
    // A zero field in the first row hides its column. For example, a first row with numbers in its
    // first six fields and zeros after them shows only the first six number columns.
    for (int i = 1; i <= kNumberFieldCount; ++i) m_compare->SetColumnVisible(NumberFieldName(i), first->a[i - 1] != 0);
}

void SimulationPage::ComboBox2Change() {
    TableView view = m_hitBets->View();
    // Only index 1 sorts by "idx_powtorzenie"; every other index uses "idx_liczby", the order the
    // model was built with.
    const std::string order = m_ui->ComboBox2->currentIndex() == 1 ? "idx_powtorzenie" : "idx_liczby";
    // SetView is called only when the order actually differs.
    if (view.order != order) {
        view.order = order;
        m_hitBets->SetView(view);
    }
}

void SimulationPage::ClearSimulation() {
    // A failure is reported, not rethrown, and DrawsChanged still runs, so the grids show whatever
    // the database holds afterwards.
    try {
        ::ClearSimulation(m_baza);
    } catch (...) {
        ReportFailure(ErrorText(std::current_exception(), m_baza.Path()));
    }
    DrawsChanged();
}
