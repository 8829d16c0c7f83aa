/*
 * Builds the statistics tab: the results grid over WynikT, the controls that depend on the
 * edition, saving and restoring the tab's state, and the sort and column layout every statistic
 * shares. The constructor creates the results model and registers it with the frame, and the frame
 * reloads it later. The sort has no field of its own: SetStatisticsSort paints one of three
 * buttons red and sets the model's order, and StatisticsSort reads that colour back.
 * ApplyStatisticsLayout records the kind in m_kind, which SaveSettings writes and the chart
 * command reads.
 */
#include "stats/statistics_page.h"

#include <QTableView>
#include <array>
#include <string>

#include "app/edition.h"
#include "app/settings_store.h"
#include "gui/help.h"
#include "gui/label_style.h"
#include "gui/page_host.h"
#include "gui/settings_text.h"
#include "gui/table_model.h"
#include "stats/ui_statistics_page.h"

namespace {

// Setting name and value label of the six parity results.
std::array<std::pair<const char*, QLabel*>, 6> ParityLabels(Ui::StatisticsPage& ui) {
    return {{{"StatParz", ui.Label11},
             {"StatMAXParz", ui.Label12},
             {"StatMINParz", ui.Label13},
             {"StatNParz", ui.Label14},
             {"StatNMAXParz", ui.Label15},
             {"StatNMINParz", ui.Label16}}};
}

std::array<QLabel*, 10> DigitLabels(Ui::StatisticsPage& ui) {
    return {ui.Kon1, ui.Kon2, ui.Kon3, ui.Kon4, ui.Kon5, ui.Kon6, ui.Kon7, ui.Kon8, ui.Kon9, ui.Kon10};
}

// The " Składowe statystyki " choices in the order of their setting values "1".."4".
std::array<QRadioButton*, 4> ComponentButtons(Ui::StatisticsPage& ui) {
    // Setting 1 is RadioButton3, 2 is RadioButton5, 3 is RadioButton6 and 4 is RadioButton4, so a
    // saved 2 checks RadioButton5.
    return {ui.RadioButton3, ui.RadioButton5, ui.RadioButton6, ui.RadioButton4};
}

// "K1".."K10": setting of the last-digit count of digit d (0..9). Built by appending, which
// also keeps GCC 12 from a false -Wrestrict warning on "K" + std::string.
std::string DigitKey(int d) {
    std::string key = "K";
    key += std::to_string(d + 1);
    return key;
}

}  // namespace

StatisticsPage::StatisticsPage(PageHost& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_baza(frame.Baza()), m_ui(std::make_unique<Ui::StatisticsPage>()) {
    setObjectName(QStringLiteral("TabSheet3"));
    m_ui->setupUi(this);
    // Fills StatLicz first, so the index 0 set below refers to its first item.
    ApplyEditionLayout();
    // The model shows WynikT with an empty order until SetStatisticsSort sets one.
    m_results = new BazaTableModel(m_baza, TableView{TableId::Wynik, "", {}, {}},
                                   GridColumnsFor(TableId::Wynik, Edition()), this);
    ConfigureGrid(m_ui->DBGrid2, m_results);
    m_frame.RegisterGrid(TableId::Wynik, m_ui->DBGrid2, m_results);
    m_ui->StatLicz->setCurrentIndex(0);
    SetHelpContext(this, 4);
}

StatisticsPage::~StatisticsPage() = default;

QWidget* StatisticsPage::ToolBarTools() const { return m_ui->StatTools; }

QTableView* StatisticsPage::ResultsGrid() const { return m_ui->DBGrid2; }

QString StatisticsPage::StatusText() const { return m_ui->Panel5->text(); }

void StatisticsPage::ApplyEditionLayout() {
    const TEdition& edition = Edition();
    Ui::StatisticsPage& ui = *m_ui;
    SetBoldColour(ui.Panel5, QColor(0, 128, 128));
    ui.StatLicz->clear();
    for (const std::string& item : edition.StatisticItems) ui.StatLicz->addItem(QString::fromStdString(item));
    ui.GroupBox10->setVisible(edition.HasBonus());
    // The bonus edition knows the last-digit group by another name.
    if (edition.HasBonus()) ui.GroupBox9->setObjectName(QStringLiteral("GroupBox12"));
    if (edition.HasBonus()) {
        ui.ComboBox3->clear();
        // Item 0 stands for every bonus value, "1-4" for a pool of 4, and item v for value v, as
        // ChosenComponents reads them.
        ui.ComboBox3->addItem(QStringLiteral("1-%1").arg(edition.BonusPoolSize));
        for (int v = 1; v <= edition.BonusPoolSize; ++v) ui.ComboBox3->addItem(QString::number(v));
        ui.ComboBox3->setCurrentIndex(0);
    }
}

void StatisticsPage::LoadSettings() {
    const TEdition& edition = Edition();
    Ui::StatisticsPage& ui = *m_ui;
    const QString statistics = ReadSettingText("StatLab");
    ui.Panel5->setText(statistics.isEmpty() ? QStringLiteral("Statystyka nie obliczona ") : statistics);
    const int kind = ReadIntSetting("Stattryb", 1);
    // A stored kind outside 1..6 falls back to 1, frequencies.
    m_kind = kind >= 1 && kind <= 6 ? kind : 1;
    ApplyStatisticsLayout(m_kind);
    ui.StatLicz->setCurrentIndex(ReadIndexSetting("Statile", ui.StatLicz->count(), 0));
    ui.StatCiag->setChecked(ReadSetting("Statciag") == "1");
    for (const auto& [name, label] : ParityLabels(ui)) label->setText(ReadSettingText(name));
    SetStatisticsSort(ReadIntSetting("StatBut", 1));
    m_chartRequest.Kind = m_kind;
    m_chartRequest.Level = ui.StatLicz->currentIndex() + 1;
    m_chartRequest.DrawSize = 0;  // found from the history when the chart is drawn
    // The digit counts are restored only when the saved statistic is last digits, though
    // SaveSettings always writes them.
    if (m_kind == 6) {
        const auto digits = DigitLabels(ui);
        for (int d = 0; d < 10; ++d) digits[d]->setText(ReadSettingText(DigitKey(d)));
    }
    if (edition.HasBonus()) {
        const auto buttons = ComponentButtons(ui);
        const int component = ReadIntSetting("SkladoweStat", 1);
        // A stored component outside 1..4 checks the first button.
        buttons[component >= 1 && component <= 4 ? component - 1 : 0]->setChecked(true);
        ui.ComboBox3->setCurrentIndex(ReadIndexSetting("SkladoweStatList", ui.ComboBox3->count(), 0));
    }
}

void StatisticsPage::SaveSettings() {
    Ui::StatisticsPage& ui = *m_ui;
    const auto digits = DigitLabels(ui);
    for (int d = 0; d < 10; ++d) WriteSettingText(DigitKey(d), digits[d]->text());
    WriteSettingText("StatLab", ui.Panel5->text());
    WriteIntSetting("Stattryb", m_kind);
    WriteIntSetting("Statile", ui.StatLicz->currentIndex());
    WriteSetting("Statciag", ui.StatCiag->isChecked() ? "1" : "0");
    for (const auto& [name, label] : ParityLabels(ui)) WriteSettingText(name, label->text());
    // The sort is read back from the buttons' text colour.
    WriteIntSetting("StatBut", StatisticsSort());
    if (Edition().HasBonus()) {
        const auto buttons = ComponentButtons(ui);
        int component = 1;
        // The last checked button wins; with none checked, 1 is stored.
        for (int i = 0; i < 4; ++i) {
            if (buttons[i]->isChecked()) component = i + 1;
        }
        WriteIntSetting("SkladoweStat", component);
        WriteIntSetting("SkladoweStatList", ui.ComboBox3->currentIndex());
    }
}

void StatisticsPage::SetStatisticsSort(int button) {
    // Any value outside 1..3 becomes 1.
    if (button < 1 || button > 3) button = 1;
    QPushButton* buttons[] = {m_ui->BitBtn1, m_ui->BitBtn2, m_ui->BitBtn3};
    for (int i = 0; i < 3; ++i) {
        QPalette palette = buttons[i]->palette();
        // Active and inactive only: a disabled button keeps the grey of the style.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, i + 1 == button ? QColor(Qt::red) : QColor(Qt::black));
        buttons[i]->setPalette(palette);
    }
    // Button 1 orders by idx_liczby, 2 by idx_powtorzenie, and 3 uses the empty order. The view is
    // set only when the order changes.
    static const char* const orders[] = {"idx_liczby", "idx_powtorzenie", ""};
    TableView view = m_results->View();
    if (view.order != orders[button - 1]) {
        view.order = orders[button - 1];
        m_results->SetView(view);
    }
}

int StatisticsPage::StatisticsSort() const {
    const QPushButton* buttons[] = {m_ui->BitBtn1, m_ui->BitBtn2, m_ui->BitBtn3};
    for (int i = 0; i < 3; ++i) {
        // Relies on SetStatisticsSort painting one button red in the Active group; with none red
        // it returns 1.
        if (buttons[i]->palette().color(QPalette::Active, QPalette::ButtonText) == QColor(Qt::red)) return i + 1;
    }
    return 1;
}

void StatisticsPage::ApplyStatisticsLayout(int kind) {
    struct Layout {
        bool sequence, count, date, description;
    };
    static const Layout layouts[] = {
        {false, true, false, false},  // 1 frequencies
        {true, false, true, true},    // 2 parity
        {true, false, true, false},   // 3 last occurrences
        {true, true, true, false},    // 4 number ranges
        {true, true, true, false},    // 5 repeats
        {true, true, true, false},    // 6 last digits
    };
    // A kind outside 1..6 becomes 1, and the kind used is stored in m_kind.
    if (kind < 1 || kind > 6) kind = 1;
    m_kind = kind;
    const Layout& layout = layouts[kind - 1];
    // The bonus edition's last occurrences run once per bonus value and leave out the sequence.
    m_results->SetColumnVisible("Kolejny", layout.sequence && !(kind == 3 && Edition().HasBonus()));
    m_results->SetColumnVisible("Powtorzenie", layout.count);
    m_results->SetColumnVisible("DataStr", layout.date);
    m_results->SetColumnVisible("Opis", layout.description);
    m_ui->GroupBox5->setVisible(kind == 2);
    m_ui->GroupBox9->setVisible(kind == 6);
    m_ui->BitBtn1->setEnabled(true);
    // Sorting by count is turned off for last occurrences.
    m_ui->BitBtn2->setEnabled(kind != 3);
    // Frequencies come sorted by the numbers; their table order is no date order.
    m_ui->BitBtn3->setEnabled(kind != 1);
}
