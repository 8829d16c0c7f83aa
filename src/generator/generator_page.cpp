// Generator tab: the pool and favourites labels, the count of possible bets, the price label, and
// the commands that edit the pool, the favourites and the prices or start a new, empty bet set.
// Generation itself is in generator_page_generate.cpp.

#include "generator/generator_page.h"

#include <QAction>
#include <QEvent>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "app/edition.h"
#include "app/settings_store.h"
#include "dialogs/d_ceny.h"
#include "dialogs/d_pola.h"
#include "generator/generator_settings.h"
#include "generator/pool_summary.h"
#include "generator/ui_generator_page.h"
#include "gui/help.h"
#include "gui/label_style.h"
#include "gui/page_host.h"
#include "gui/table_model.h"
#include "simulation/price_label.h"

namespace {

const QColor kTeal(0, 128, 128);

// Grid states for the pool dialog: favourites are locked, so they stay in the pool.
std::vector<int> FavouritesLocked(const NumberPool& pool) {
    std::vector<int> states(pool.NumberKind.size(), NumberFree);
    for (size_t n = 1; n < states.size(); ++n)
        states[n] = pool.NumberKind[n] == kNumberKindFavourite ? NumberLocked : NumberFree;
    return states;
}

// Grid states for the favourites dialog: numbers outside the pool are locked.
std::vector<int> OutsidePoolLocked(const NumberPool& pool) {
    std::vector<int> states(pool.PoolFlags.size(), NumberFree);
    for (size_t n = 1; n < states.size(); ++n) states[n] = pool.PoolFlags[n] ? NumberFree : NumberLocked;
    return states;
}

}  // namespace

GeneratorPage::GeneratorPage(PageHost& frame, QWidget* parent)
    : QWidget(parent),
      m_frame(frame),
      m_baza(frame.Baza()),
      m_ui(std::make_unique<Ui::GeneratorPage>()),
      m_generator(Edition()) {
    setObjectName(QStringLiteral("TabSheet1"));
    m_ui->setupUi(this);
    ApplyEditionLayout();

    m_bets = new BazaTableModel(m_baza, TableView{TableId::Liczba, "", {}, {}},
                                GridColumnsFor(TableId::Liczba, Edition()), this);
    ConfigureGrid(m_ui->LiczbyGrid, m_bets);
    m_frame.RegisterGrid(TableId::Liczba, m_ui->LiczbyGrid, m_bets);

    connect(m_ui->SpinEdit2, &QSpinBox::valueChanged, this, &GeneratorPage::SpinEdit2Change);
    connect(m_ui->SpinEdit3, &QSpinBox::valueChanged, this, &GeneratorPage::SpinEdit3Change);
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this, &GeneratorPage::UpdatePoolSummary);
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, &GeneratorPage::UpdatePoolSummary);
    connect(m_ui->LiczbyGrid, &QTableView::doubleClicked, this, [this] {
        if (QAction* edit = m_frame.Action(QStringLiteral("Edytuj")); edit && edit->isEnabled()) edit->trigger();
    });
    for (QLabel* label : {m_ui->LUlubione, m_ui->LUlubione1, m_ui->LZIlu, m_ui->LZIlu1})
        label->installEventFilter(this);
    m_ui->ScrollBox1->installEventFilter(this);
    SetHelpContext(this, 2);
    m_generator.MarksPerBet = Edition().DefaultMarks;
}

GeneratorPage::~GeneratorPage() = default;

QTableView* GeneratorPage::BetGrid() const { return m_ui->LiczbyGrid; }

void GeneratorPage::AttachDialogs(Tdialog_pola& numberDialog, Tdialog_ceny& pricesDialog,
                                  Tdialog_poszukiwacz& results) {
    m_numberDialog = &numberDialog;
    m_pricesDialog = &pricesDialog;
    m_combinationResults = &results;
    m_frame.Bind(QStringLiteral("Pola"), [this] { PolaExecute(); });
    m_frame.Bind(QStringLiteral("UlubioneA"), [this] { UlubioneAExecute(); });
    m_frame.Bind(QStringLiteral("Nowyplik"), [this] { NowyplikExecute(); });
    m_frame.Bind(QStringLiteral("Generuj"), [this] { GenerujExecute(); });
    m_frame.Bind(QStringLiteral("GenerujN"), [this] { GenerujNExecute(); });  // bonus edition only
    m_frame.Bind(QStringLiteral("Ceny"), [this] { CenyExecute(); });
    BindFileCommands();
    BindSystemCommands();
    m_frame.Bind(QStringLiteral("Wszystkie"), [this] { WszystkieExecute(); });  // not in every edition
}

// The parts of the tab that differ between the games.
void GeneratorPage::ApplyEditionLayout() {
    const TEdition& edition = Edition();
    const bool bonus = edition.HasBonus();
    Ui::GeneratorPage& ui = *m_ui;
    for (QLabel* label : {ui.Panel9, ui.LUlubione, ui.LUlubione1, ui.LZIlu, ui.LZIlu1}) SetBoldColour(label, kTeal);

    // The right panel takes the width up to its limit (FitGeneratorPanel) and scrolls when the
    // window is too low for it; the bet grid takes the rest.
    ui.ScrollBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui.LiczbyGrid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui.SpinEdit2->setRange(1, edition.MaxMarks);
    ui.GroupBox6->setVisible(bonus);
    ui.GroupBox7->setVisible(bonus);
    ui.RadioButton1->setVisible(bonus);
    ui.RadioButton2->setVisible(bonus);
    if (bonus) {
        const QString mainGame = QStringLiteral("%1 z %2 ").arg(edition.DrawSize).arg(edition.PoolSize);
        const QString bonusGame = QStringLiteral("1 z %1 ").arg(edition.BonusPoolSize);
        ui.GroupBox1->setTitle(QStringLiteral(" Liczby ulubione ") + mainGame);
        ui.GroupBox6->setTitle(QStringLiteral(" Ulubiona ") + bonusGame);
        ui.GroupBox2->setTitle(QStringLiteral(" Wystepujące w zakładach ") + mainGame);
        ui.GroupBox7->setTitle(QStringLiteral(" Wystepujące w zakładach ") + bonusGame);
    }
}

void GeneratorPage::LoadSettings() {
    const TEdition& edition = Edition();
    m_generator.MarksPerBet = edition.DefaultMarks;
    LoadGeneratorSettings(edition, m_generator);
    m_setDescription = QString::fromStdString(ReadSetting("LabGen"));
    if (m_setDescription.isEmpty()) m_setDescription = QStringLiteral("Brak wygenerowanych ciągów ");
}

void GeneratorPage::LoadKeptBets() { m_generator.MarksPerBet = MarksOfFirstBet(); }

void GeneratorPage::SaveSettings() {
    const TEdition& edition = Edition();
    WriteSetting("LabGen", m_ui->Panel9->text().toStdString());
    SaveGeneratorSettings(edition, m_generator);
    if (edition.KeepsRequestedBetCount) WriteIntSetting("IleLosowan", m_ui->SpinEdit3->value());
}

// Marks per bet of the kept bet set: the numbers of its first bet. The bonus number of the
// bonus edition is not a mark, so only the main-number fields count.
int GeneratorPage::MarksOfFirstBet() {
    const TEdition& edition = Edition();
    const std::optional<NumberRow> first = m_baza.FirstNumbers(m_bets->View());
    if (!first) return edition.DefaultMarks;
    int marks = 0;
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        if (edition.HasBonus() && i == kBonusField) continue;
        marks += first->a[i - 1] != 0;
    }
    return marks >= 1 && marks <= edition.MaxMarks ? marks : edition.DefaultMarks;
}

void GeneratorPage::FirstShow() {
    const TEdition& edition = Edition();
    m_ui->Panel9->setText(m_setDescription);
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
}

// The right panel gets the width that the bet grid leaves when it shows "Lp" and a bet of the
// edition's usual size (A1..A6; in the bonus edition the main numbers and "N") with its scroll
// bar, so the labels of the panel fit on their lines. It never gets narrower than its widest
// title, and in a small window it scrolls instead of squeezing its controls.
void GeneratorPage::FitGeneratorPanel() {
    QTableView* grid = m_ui->LiczbyGrid;
    int gridWidth = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (size_t c = 0; c < m_bets->Columns().size(); ++c) {
        if (m_bets->Columns()[c].visible) gridWidth += grid->columnWidth(static_cast<int>(c));
    }
    QScrollArea* panel = m_ui->ScrollBox1;
    SetFavouritesDirection(QBoxLayout::TopToBottom);
    const int least = m_ui->Panel1->minimumSizeHint().width() + panel->verticalScrollBar()->sizeHint().width();
    const int room = width() - gridWidth - m_ui->TabSheet1Body->spacing();
    panel->setMinimumWidth(least);
    panel->setMaximumWidth(std::max(least, room));
    ArrangeFavourites();
}

// The bonus edition's two favourites groups stand side by side when the panel is wide enough for
// both titles, and one above the other in a narrow window. The choice depends only on the panel's
// own width (not on whether it shows a scroll bar), so it settles at once.
void GeneratorPage::ArrangeFavourites() {
    if (!Edition().HasBonus()) return;  // one group only
    const QMargins margins = m_ui->Panel1Layout->contentsMargins();
    const int sideBySide = m_ui->GroupBox1->minimumSizeHint().width() + m_ui->FavouritesRow->spacing() +
                           m_ui->GroupBox6->minimumSizeHint().width() + margins.left() + margins.right();
    const int room = m_ui->ScrollBox1->width() - m_ui->ScrollBox1->verticalScrollBar()->sizeHint().width();
    SetFavouritesDirection(room >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void GeneratorPage::SetFavouritesDirection(QBoxLayout::Direction direction) {
    if (m_ui->FavouritesRow->direction() == direction) return;
    m_ui->FavouritesRow->setDirection(direction);
    // The panel's layout keeps its sizes cached until it is told that a nested layout changed.
    m_ui->Panel1Layout->invalidate();
}

bool GeneratorPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->ScrollBox1 && event->type() == QEvent::Resize) ArrangeFavourites();
    if (event->type() == QEvent::MouseButtonDblClick) {
        QString action;
        if (watched == m_ui->LUlubione || watched == m_ui->LUlubione1) action = QStringLiteral("UlubioneA");
        if (watched == m_ui->LZIlu || watched == m_ui->LZIlu1) action = QStringLiteral("Pola");
        if (QAction* a = m_frame.Action(action); a && a->isEnabled()) {
            a->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GeneratorPage::UpdatePoolSummary() {
    const TEdition& edition = Edition();
    const bool withBonus = edition.HasBonus() && m_ui->RadioButton1->isChecked();
    const PoolSummary summary = ::UpdatePoolSummary(edition, m_generator, m_ui->SpinEdit2->value(), withBonus);
    m_ui->LUlubione->setText(QString::fromStdString(summary.FavouritesText));
    m_ui->LZIlu->setText(QString::fromStdString(summary.PoolText));
    if (edition.HasBonus()) {
        m_ui->LUlubione1->setText(QString::fromStdString(summary.BonusFavouritesText));
        m_ui->LZIlu1->setText(QString::fromStdString(summary.BonusPoolText));
    }
    m_ui->Label1->setText(QString::fromStdString(summary.PossibleDrawsText));
    m_ui->SpinEdit3->setMaximum(summary.BetsToGenerate);
    m_ui->SpinEdit3->setValue(summary.BetsToGenerate);
}

void GeneratorPage::UpdatePriceLabel() {
    const std::string text =
        ::UpdatePriceLabel(Edition(), m_frame.CurrentPrices(), m_generator.MarksPerBet, m_ui->SpinEdit2->value(),
                           m_baza, QLocale().decimalPoint().toStdString());
    m_ui->Label3->setText(QString::fromStdString(text));
}

void GeneratorPage::PolaExecute() {
    NumberPool& main = m_generator.Main;
    NumberPool& bonus = m_generator.Bonus;
    const NumberGridArgs mainArgs{&main.PoolFlags, FavouritesLocked(main), main.Size(), nullptr};
    const NumberGridArgs bonusArgs{&bonus.PoolFlags, FavouritesLocked(bonus), bonus.Size(), nullptr};
    m_numberDialog->EditNumberSet(mainArgs, bonusArgs, QStringLiteral("Liczby biorące udział w zakładach"),
                                  SelectMode::SelectUpTo);
    UpdatePoolSummary();
}

void GeneratorPage::UlubioneAExecute() {
    NumberPool& main = m_generator.Main;
    NumberPool& bonus = m_generator.Bonus;
    const NumberGridArgs mainArgs{&main.FavouriteFlags, OutsidePoolLocked(main), m_generator.MarksPerBet,
                                  &main.FavouriteWeights};
    const NumberGridArgs bonusArgs{&bonus.FavouriteFlags, OutsidePoolLocked(bonus), 1, &bonus.FavouriteWeights};
    m_numberDialog->EditNumberSet(mainArgs, bonusArgs, QStringLiteral("Liczby ulubione"), SelectMode::SelectFavourites);
    UpdatePoolSummary();
}

void GeneratorPage::NowyplikExecute() {
    const TEdition& edition = Edition();
    // The table first: when it cannot be emptied (the frame reports why), nothing else changes.
    m_baza.Empty(TableId::Liczba);
    m_ui->Label3->clear();
    m_bets->Reload();
    m_generator.Reset(edition);
    m_ui->SpinEdit2->setValue(edition.DefaultMarks);
    // The pool summary below sets the count again from the possible bets of the whole pool.
    m_ui->SpinEdit3->setValue(10);
    window()->setWindowTitle(QString::fromStdString(edition.WindowCaption));
    m_setDescription = QStringLiteral("Brak wygenerowanych ciągów ");
    m_ui->Panel9->setText(m_setDescription);
    UpdatePoolSummary();
    FitBetColumns();
    Q_EMIT BetSetChanged();
}

void GeneratorPage::FitBetColumns() {
    const TEdition& edition = Edition();
    const int bonusField = kBonusField;
    const int shown = std::max(6, std::min(m_generator.MarksPerBet, edition.MaxMarks));
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        const bool visible = edition.HasBonus() ? i <= edition.MaxMarks || i == bonusField : i <= shown;
        m_bets->SetColumnVisible(NumberFieldName(i), visible);
    }
}

void GeneratorPage::CenyExecute() {
    m_pricesDialog->exec();
    // The price of one bet may have changed.
    UpdatePriceLabel();
}

void GeneratorPage::SpinEdit2Change() { UpdatePoolSummary(); }

void GeneratorPage::SpinEdit3Change() {
    constexpr int kMostBets = 500000;
    if (m_ui->SpinEdit3->value() > kMostBets) {
        m_ui->SpinEdit3->setMaximum(kMostBets);
        m_ui->SpinEdit3->setValue(kMostBets);
    }
}
