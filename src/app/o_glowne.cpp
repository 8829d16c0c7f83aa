#include "app/o_glowne.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <chrono>

#include "app/edition.h"
#include "app/settings_store.h"
#include "app/ui_o_glowne.h"
#include "gui/label_style.h"
#include "dialogs/d_oblicz.h"
#include "dialogs/o_moje.h"
#include "gui/help.h"
#include "gui/long_operation.h"
#include "gui/table_model.h"

namespace {

const QColor kTeal(0, 128, 128);

// Maker's contact line in the status bar.
const char* const kContactLine = "Orvex, tel. (012) 345 67 89, www.orvex.pl, e-mail: biuro@orvex.pl";

void MakeBoldTeal(QLabel* label) { SetBoldColour(label, kTeal); }

// Position (1-based) of the highest filled number field; 0 for an empty row.
int HighestFilledField(const NumberRow& row) {
    for (int i = kNumberFieldCount; i >= 1; --i) {
        if (row.a[i - 1] != 0) return i;
    }
    return 0;
}

}  // namespace

Tokno_glowne::Tokno_glowne(TBaza& baza, QWidget* parent)
    : QMainWindow(parent),
      m_generator(Edition()),
      m_prices(Edition()),
      HistoryFrom(Today()),
      HistoryTo(Today()),
      m_baza(baza),
      m_ui(std::make_unique<Ui::Tokno_glowne>()) {
    m_ui->setupUi(this);
    ApplyEditionLayout();
    CreateActions();
    CreateToolBars();
    CreateMenus();
    CreateGrids();
    m_oblicz = new Tdialog_oblicz(AbortRequested, this);

    auto* contact = new QLabel(QString::fromUtf8(kContactLine), m_ui->StatusBar1);
    contact->setObjectName(QStringLiteral("StatusPanel1"));
    m_ui->StatusBar1->addWidget(contact, 1);

    connect(m_ui->SpinEdit2, &QSpinBox::valueChanged, this, &Tokno_glowne::SpinEdit2Change);
    connect(m_ui->SpinEdit3, &QSpinBox::valueChanged, this, &Tokno_glowne::SpinEdit3Change);
    connect(m_ui->ComboBox2, &QComboBox::currentIndexChanged, this, &Tokno_glowne::ComboBox2Change);
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this, &Tokno_glowne::UpdatePoolSummary);
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, &Tokno_glowne::UpdatePoolSummary);
    connect(m_ui->LiczbyGrid, &QTableView::doubleClicked, this, [this] {
        if (QAction* edit = Action(QStringLiteral("Edytuj")); edit && edit->isEnabled()) edit->trigger();
    });
    for (QLabel* label : {m_ui->LUlubione, m_ui->LUlubione1, m_ui->LZIlu, m_ui->LZIlu1})
        label->installEventFilter(this);
    m_ui->ScrollBox1->installEventFilter(this);

    SetHelpContext(this, 1);
    SetHelpContext(m_ui->TabSheet1, 2);
    SetHelpContext(m_ui->TabSheet2, 3);
    SetHelpContext(m_ui->TabSheet3, 4);
    SetHelpContext(m_ui->TabSheet4, 5);

    FormCreate();
}

Tokno_glowne::~Tokno_glowne() = default;

// The parts of the window that differ between the games.
void Tokno_glowne::ApplyEditionLayout() {
    const TEdition& edition = Edition();
    const bool bonus = edition.HasBonus();
    Ui::Tokno_glowne& ui = *m_ui;

    setMinimumSize(400, 400);
    resize(bonus ? QSize(615, 526) : QSize(595, 468));

    for (QLabel* label : {ui.Panel9, ui.Panel8, ui.Panel5, ui.Panel7, ui.LUlubione, ui.LUlubione1, ui.LZIlu, ui.LZIlu1})
        MakeBoldTeal(label);

    // The right panel of the generator tab takes the width up to its limit (FitGeneratorPanel) and
    // scrolls when the window is too low for it; the bet grid takes the rest.
    ui.ScrollBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui.LiczbyGrid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui.SpinEdit2->setRange(1, edition.MaxMarks);
    ui.StatLicz->clear();
    for (const std::string& item : edition.StatisticItems) ui.StatLicz->addItem(QString::fromStdString(item));
    ui.ComboBox1->clear();
    for (const std::string& item : edition.HitThresholds) ui.ComboBox1->addItem(QString::fromStdString(item));

    ui.GroupBox6->setVisible(bonus);
    ui.GroupBox7->setVisible(bonus);
    ui.RadioButton1->setVisible(bonus);
    ui.RadioButton2->setVisible(bonus);
    ui.GroupBox10->setVisible(bonus);
    ui.Label7->setVisible(bonus);
    if (bonus) {
        const QString mainGame = QStringLiteral("%1 z %2 ").arg(edition.DrawSize).arg(edition.PoolSize);
        const QString bonusGame = QStringLiteral("1 z %1 ").arg(edition.BonusPoolSize);
        ui.GroupBox1->setTitle(QStringLiteral(" Liczby ulubione ") + mainGame);
        ui.GroupBox6->setTitle(QStringLiteral(" Ulubiona ") + bonusGame);
        ui.GroupBox2->setTitle(QStringLiteral(" Wystepujące w zakładach ") + mainGame);
        ui.GroupBox7->setTitle(QStringLiteral(" Wystepujące w zakładach ") + bonusGame);
        ui.Label6->setText(QStringLiteral("Pokaż trafienia"));
        ui.ComboBox3->clear();
        ui.ComboBox3->addItem(QStringLiteral("1-%1").arg(edition.BonusPoolSize));
        for (int v = 1; v <= edition.BonusPoolSize; ++v) ui.ComboBox3->addItem(QString::number(v));
        ui.ComboBox3->setCurrentIndex(0);
    }
}

void Tokno_glowne::CreateGrids() {
    const struct {
        QTableView* view;
        TableId table;
        const char* order;
    } grids[] = {
        {m_ui->LiczbyGrid, TableId::Liczba, ""}, {m_ui->DBGrid1, TableId::Historia, "idx_data"},
        {m_ui->DBGrid2, TableId::Wynik, ""},     {m_ui->DBGrid3, TableId::WynPor, ""},
        {m_ui->DBGrid5, TableId::Traf, ""},      {m_ui->DBGrid4, TableId::WynTraf, "idx_liczby"},
    };
    for (const auto& g : grids) {
        auto* model =
            new BazaTableModel(m_baza, TableView{g.table, g.order, {}, {}}, GridColumnsFor(g.table, Edition()), this);
        ConfigureGrid(g.view, model);
        m_grids[g.table] = g.view;
        m_models[g.table] = model;
    }
}

QTableView* Tokno_glowne::Grid(TableId table) const {
    const auto it = m_grids.find(table);
    return it == m_grids.end() ? nullptr : it->second;
}

BazaTableModel* Tokno_glowne::GridModel(TableId table) const {
    const auto it = m_models.find(table);
    return it == m_models.end() ? nullptr : it->second;
}

void Tokno_glowne::ReloadGrid(TableId table) {
    if (BazaTableModel* model = GridModel(table)) model->Reload();
}

void Tokno_glowne::RunLongOperation(const std::function<void(ProgressSink&)>& work) {
    LongOperation operation(this, *m_oblicz, AbortRequested);
    operation.Run(work);
}

// Creation: defaults first, then everything the previous run left in the settings.
void Tokno_glowne::FormCreate() {
    const TEdition& edition = Edition();
    m_generator.MarksPerBet = edition.DefaultMarks;
    m_ui->StatLicz->setCurrentIndex(0);
    m_ui->ComboBox1->setCurrentIndex(2);
    m_ui->ComboBox2->setCurrentIndex(0);
    FitCompareColumns();
    HistoryFrom = HistoryTo = Today();
    AbortRequested = false;

    LoadSettings();

    m_generator.MarksPerBet = MarksOfFirstBet();
}

// Marks per bet of the kept bet set: the numbers of its first bet. The bonus number of the
// bonus edition is not a mark, so only the main-number fields count.
int Tokno_glowne::MarksOfFirstBet() {
    const TEdition& edition = Edition();
    const std::optional<NumberRow> first = m_baza.FirstNumbers(GridModel(TableId::Liczba)->View());
    if (!first) return edition.DefaultMarks;
    int marks = 0;
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        if (edition.HasBonus() && i == 6) continue;
        marks += first->a[i - 1] != 0;
    }
    return marks >= 1 && marks <= edition.MaxMarks ? marks : edition.DefaultMarks;
}

void Tokno_glowne::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tokno_glowne::FormShow() {
    const TEdition& edition = Edition();
    m_ui->Panel9->setText(SetDescription);
    UpdateHistoryStatus();
    m_random.Seed(m_startSeed ? *m_startSeed
                              : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    setWindowTitle(QString::fromStdString(edition.WindowCaption));
    m_ui->SpinEdit2->setValue(m_generator.MarksPerBet);
    UpdatePoolSummary();
    UpdatePriceLabel();
    FitGeneratorPanel();
    FitBetColumns();
    if (edition.KeepsRequestedBetCount && m_baza.RowCount(TableId::Liczba) > 0) {
        bool ok = false;
        const int requested = QString::fromStdString(ReadSetting("IleLosowan")).trimmed().toInt(&ok);
        if (ok) m_ui->SpinEdit3->setValue(requested);
    }
    if (m_baza.RowCount(TableId::Historia) == 0) LoadHistoryFileAtStart();
    if (const int rows = GridModel(TableId::Historia)->rowCount(); rows > 0) {
        m_ui->DBGrid1->selectRow(rows - 1);
        m_ui->DBGrid1->scrollToBottom();
    }
    CentreOnScreen();
}

// The generator tab's right panel gets the width that the bet grid leaves when it shows "Lp" and a
// bet of the edition's usual size (A1..A6; in the bonus edition the main numbers and "N") with its
// scroll bar, so the labels of the panel fit on their lines. It never gets narrower than its widest
// title, and in a small window it scrolls instead of squeezing its controls.
void Tokno_glowne::FitGeneratorPanel() {
    QTableView* grid = m_ui->LiczbyGrid;
    const BazaTableModel* model = GridModel(TableId::Liczba);
    int gridWidth = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (size_t c = 0; c < model->Columns().size(); ++c) {
        if (model->Columns()[c].visible) gridWidth += grid->columnWidth(static_cast<int>(c));
    }
    QScrollArea* panel = m_ui->ScrollBox1;
    SetFavouritesDirection(QBoxLayout::TopToBottom);
    const int least = m_ui->Panel1->minimumSizeHint().width() + panel->verticalScrollBar()->sizeHint().width();
    const int room = m_ui->TabSheet1->width() - gridWidth - m_ui->TabSheet1Body->spacing();
    panel->setMinimumWidth(least);
    panel->setMaximumWidth(std::max(least, room));
    ArrangeFavourites();
}

// The bonus edition's two favourites groups stand side by side when the panel is wide enough for
// both titles, and one above the other in a narrow window. The choice depends only on the panel's
// own width (not on whether it shows a scroll bar), so it settles at once.
void Tokno_glowne::ArrangeFavourites() {
    if (!Edition().HasBonus()) return;  // one group only
    const QMargins margins = m_ui->Panel1Layout->contentsMargins();
    const int sideBySide = m_ui->GroupBox1->minimumSizeHint().width() + m_ui->FavouritesRow->spacing() +
                           m_ui->GroupBox6->minimumSizeHint().width() + margins.left() + margins.right();
    const int width = m_ui->ScrollBox1->width() - m_ui->ScrollBox1->verticalScrollBar()->sizeHint().width();
    SetFavouritesDirection(width >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void Tokno_glowne::SetFavouritesDirection(QBoxLayout::Direction direction) {
    if (m_ui->FavouritesRow->direction() == direction) return;
    m_ui->FavouritesRow->setDirection(direction);
    // The panel's layout keeps its sizes cached until it is told that a nested layout changed.
    m_ui->Panel1Layout->invalidate();
}

void Tokno_glowne::LoadHistoryFileAtStart() {
    // Filled in by the history loading: read HistoryFileName from ProgramDirectory() silently
    // when it exists, then UpdateHistoryStatus().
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

bool Tokno_glowne::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->ScrollBox1 && event->type() == QEvent::Resize) ArrangeFavourites();
    if (event->type() == QEvent::MouseButtonDblClick) {
        QString action;
        if (watched == m_ui->LUlubione || watched == m_ui->LUlubione1) action = QStringLiteral("UlubioneA");
        if (watched == m_ui->LZIlu || watched == m_ui->LZIlu1) action = QStringLiteral("Pola");
        if (QAction* a = Action(action); a && a->isEnabled()) {
            a->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tokno_glowne::UpdateHistoryStatus() {
    BazaTableModel* model = GridModel(TableId::Historia);
    const int rows = model->rowCount();
    if (rows == 0) {
        m_ui->Panel8->setText(QStringLiteral("Brak zbioru historycznego "));
        return;
    }
    const auto dateOf = [this, model](int row) {
        const int64_t key = model->KeyAt(row);
        const auto values = m_baza.FetchRows(TableId::Historia, {"Data"}, &key, 1);
        if (values.empty() || !std::holds_alternative<std::string>(values[0][0])) return QString();
        const std::optional<DrawDate> date = FromIsoDate(std::get<std::string>(values[0][0]));
        return date ? QString::fromStdString(FormatDrawDate(*date)) : QString();
    };
    const std::optional<NumberRow> last = m_baza.LastNumbers(model->View());
    const int size = last ? HighestFilledField(*last) : 0;
    m_ui->Panel8->setText(QStringLiteral("Historia od ") + dateOf(0) + QStringLiteral(" do ") + dateOf(rows - 1) +
                          QStringLiteral(", ") + QString::number(rows) + QStringLiteral(" ciągów ( ciąg ") +
                          QString::number(size) + QStringLiteral(" liczbowy ) "));
}

void Tokno_glowne::FitCompareColumns() {
    BazaTableModel* model = GridModel(TableId::WynPor);
    if (!model || m_baza.RowCount(TableId::WynPor) == 0) return;
    const std::optional<NumberRow> first = m_baza.FirstNumbers(model->View());
    if (!first) return;
    for (int i = 1; i <= kNumberFieldCount; ++i) model->SetColumnVisible(NumberFieldName(i), first->a[i - 1] != 0);
}

void Tokno_glowne::SetStatisticsSort(int button) {
    if (button < 1 || button > 3) button = 1;
    QPushButton* buttons[] = {m_ui->BitBtn1, m_ui->BitBtn2, m_ui->BitBtn3};
    for (int i = 0; i < 3; ++i) {
        QPalette palette = buttons[i]->palette();
        palette.setColor(QPalette::ButtonText, i + 1 == button ? QColor(Qt::red) : QColor(Qt::black));
        buttons[i]->setPalette(palette);
    }
    static const char* const orders[] = {"idx_liczby", "idx_powtorzenie", ""};
    BazaTableModel* model = GridModel(TableId::Wynik);
    TableView view = model->View();
    if (view.order != orders[button - 1]) {
        view.order = orders[button - 1];
        model->SetView(view);
    }
}

int Tokno_glowne::StatisticsSort() const {
    const QPushButton* buttons[] = {m_ui->BitBtn1, m_ui->BitBtn2, m_ui->BitBtn3};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i]->palette().color(QPalette::ButtonText) == QColor(Qt::red)) return i + 1;
    }
    return 1;
}

void Tokno_glowne::ApplyStatisticsLayout(int kind) {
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
    if (kind < 1 || kind > 6) kind = 1;
    const Layout& layout = layouts[kind - 1];
    BazaTableModel* model = GridModel(TableId::Wynik);
    // The bonus edition's last occurrences run once per bonus value and leave out the sequence.
    model->SetColumnVisible("Kolejny", layout.sequence && !(kind == 3 && Edition().HasBonus()));
    model->SetColumnVisible("Powtorzenie", layout.count);
    model->SetColumnVisible("DataStr", layout.date);
    model->SetColumnVisible("Opis", layout.description);
    m_ui->GroupBox5->setVisible(kind == 2);
    m_ui->GroupBox9->setVisible(kind == 6);
    m_ui->BitBtn1->setEnabled(true);
    m_ui->BitBtn2->setEnabled(kind != 3);
    m_ui->BitBtn3->setEnabled(true);
}

void Tokno_glowne::KoniecExecute() { close(); }

void Tokno_glowne::PomocExecute() { OpenHelp(this, 1); }

void Tokno_glowne::OprogramieExecute() {
    Tokno_moje about(this);
    about.exec();
}

void Tokno_glowne::SpinEdit2Change() { UpdatePoolSummary(); }

void Tokno_glowne::SpinEdit3Change() {
    constexpr int kMostBets = 500000;
    if (m_ui->SpinEdit3->value() > kMostBets) {
        m_ui->SpinEdit3->setMaximum(kMostBets);
        m_ui->SpinEdit3->setValue(kMostBets);
    }
}

void Tokno_glowne::ComboBox2Change() {
    BazaTableModel* model = GridModel(TableId::WynTraf);
    TableView view = model->View();
    const std::string order = m_ui->ComboBox2->currentIndex() == 1 ? "idx_powtorzenie" : "idx_liczby";
    if (view.order != order) {
        view.order = order;
        model->SetView(view);
    }
}
