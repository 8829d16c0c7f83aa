// Generator tab of the main window: the pool and favourites labels, the count
// of possible bets, the price label, and the commands that edit the pool, the
// favourites and the prices or start a new, empty bet set. Generation itself is
// in o_glowne_generuj.cpp.

#include <QAction>
#include <QLocale>
#include <algorithm>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/ui_o_glowne.h"
#include "generator/d_pola.h"
#include "generator/pool_summary.h"
#include "gui/table_model.h"
#include "simulation/d_ceny.h"
#include "simulation/price_label.h"

namespace {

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

void Tokno_glowne::AttachGeneratorDialogs(Tdialog_pola& numberDialog, Tdialog_ceny& pricesDialog) {
    m_pola = &numberDialog;
    m_ceny = &pricesDialog;
    Bind(QStringLiteral("Pola"), [this] { PolaExecute(); });
    Bind(QStringLiteral("UlubioneA"), [this] { UlubioneAExecute(); });
    Bind(QStringLiteral("Nowyplik"), [this] { NowyplikExecute(); });
    Bind(QStringLiteral("Generuj"), [this] { GenerujExecute(); });
    Bind(QStringLiteral("GenerujN"), [this] { GenerujNExecute(); });  // bonus edition only
    Bind(QStringLiteral("Ceny"), [this] { CenyExecute(); });
}

void Tokno_glowne::UpdatePoolSummary() {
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

void Tokno_glowne::UpdatePriceLabel() {
    const std::string text = ::UpdatePriceLabel(Edition(), m_prices, m_generator.MarksPerBet, m_ui->SpinEdit2->value(),
                                                m_baza, QLocale().decimalPoint().toStdString());
    m_ui->Label3->setText(QString::fromStdString(text));
}

void Tokno_glowne::PolaExecute() {
    NumberPool& main = m_generator.Main;
    NumberPool& bonus = m_generator.Bonus;
    const NumberGridArgs mainArgs{&main.PoolFlags, FavouritesLocked(main), main.Size(), nullptr};
    const NumberGridArgs bonusArgs{&bonus.PoolFlags, FavouritesLocked(bonus), bonus.Size(), nullptr};
    m_pola->EditNumberSet(mainArgs, bonusArgs, QStringLiteral("Liczby biorące udział w zakładach"),
                          SelectMode::SelectUpTo);
    UpdatePoolSummary();
}

void Tokno_glowne::UlubioneAExecute() {
    NumberPool& main = m_generator.Main;
    NumberPool& bonus = m_generator.Bonus;
    const NumberGridArgs mainArgs{&main.FavouriteFlags, OutsidePoolLocked(main), m_generator.MarksPerBet,
                                  &main.FavouriteWeights};
    const NumberGridArgs bonusArgs{&bonus.FavouriteFlags, OutsidePoolLocked(bonus), 1, &bonus.FavouriteWeights};
    m_pola->EditNumberSet(mainArgs, bonusArgs, QStringLiteral("Liczby ulubione"), SelectMode::SelectFavourites);
    UpdatePoolSummary();
}

void Tokno_glowne::NowyplikExecute() {
    const TEdition& edition = Edition();
    m_ui->Label3->clear();
    m_baza.Empty(TableId::Liczba);
    ReloadGrid(TableId::Liczba);
    m_generator.Reset(edition);
    m_ui->SpinEdit2->setValue(edition.DefaultMarks);
    // The pool summary below sets the count again from the possible bets of the whole pool.
    m_ui->SpinEdit3->setValue(10);
    setWindowTitle(QString::fromStdString(edition.WindowCaption));
    SetDescription = QStringLiteral("Brak wygenerowanych ciągów ");
    m_ui->Panel9->setText(SetDescription);
    UpdatePoolSummary();
    FitBetColumns();
}

void Tokno_glowne::FitBetColumns() {
    const TEdition& edition = Edition();
    BazaTableModel* model = GridModel(TableId::Liczba);
    const int bonusField = edition.HighestNumberField();
    const int shown = std::max(6, std::min(m_generator.MarksPerBet, edition.MaxMarks));
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        const bool visible = edition.HasBonus() ? i <= edition.MaxMarks || i == bonusField : i <= shown;
        model->SetColumnVisible(NumberFieldName(i), visible);
    }
}

void Tokno_glowne::CenyExecute() {
    m_ceny->exec();
    // The price of one bet may have changed.
    UpdatePriceLabel();
}
