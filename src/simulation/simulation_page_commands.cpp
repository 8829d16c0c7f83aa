// Simulation tab: the commands that fill the list of draws, run the simulation and compute the
// odds of the bet set. Core work runs in the core (simulation_tables, simulation_run, set_odds);
// these handlers turn the player's gestures into one call and its outcome into the tab's texts.

#include <QDate>
#include <QLocale>
#include <QTableView>
#include <QTime>
#include <cmath>

#include "app/edition.h"
#include "dialogs/d_pola.h"
#include "gui/error_text.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "history/history_pickers.h"
#include "simulation/d_szanse.h"
#include "simulation/set_odds.h"
#include "simulation/simulation_page.h"
#include "simulation/simulation_run.h"
#include "simulation/simulation_tables.h"
#include "simulation/ui_simulation_page.h"

namespace {

// Odds walks expected to take longer than this many seconds are announced first.
constexpr double kAskAboveSeconds = 3.0;

// The status shown after draws change or the tables are cleared; LoadSettings shows the same text
// when no status was saved.
QString NotComputed() { return QStringLiteral("Symulacja nie obliczona "); }

// Title of the message box of a refused or failed run.
QString ErrorTitle(SimulationError error) {
    // Only FiveNumberDraws and NeedBonusBets get the upper-case title; every other value, None
    // included, gets "Błąd".
    return error == SimulationError::FiveNumberDraws || error == SimulationError::NeedBonusBets
               ? QStringLiteral("BŁĄD")
               : QStringLiteral("Błąd");
}

// Hides the simulation grids for the run and shows them again after it.
class HiddenDuringRun {
public:
    // The widgets hide on construction and show again in the destructor, so they come back even
    // when the guarded code throws. Copying is deleted so that one guard shows its widgets exactly
    // once.
    explicit HiddenDuringRun(std::initializer_list<QWidget*> widgets) : m_widgets(widgets) {
        for (QWidget* w : m_widgets) w->hide();
    }
    ~HiddenDuringRun() {
        for (QWidget* w : m_widgets) w->show();
    }
    HiddenDuringRun(const HiddenDuringRun&) = delete;
    HiddenDuringRun& operator=(const HiddenDuringRun&) = delete;

private:
    std::vector<QWidget*> m_widgets;
};

}  // namespace

// Until this runs, m_numberDialog is null and SymulKeyExecute returns at once. Each command name
// is bound to a lambda that captures this page.
void SimulationPage::AttachDialogs(Tdialog_pola& numberDialog) {
    m_numberDialog = &numberDialog;
    m_frame.Bind(QStringLiteral("SymulGen"), [this] { SymulGenExecute(); });
    m_frame.Bind(QStringLiteral("SymulHist"), [this] { SymulHistExecute(); });
    m_frame.Bind(QStringLiteral("SymulKey"), [this] { SymulKeyExecute(); });
    m_frame.Bind(QStringLiteral("SymulRun"), [this] { SymulRunExecute(); });
    m_frame.Bind(QStringLiteral("SymulClear"), [this] { SymulClearExecute(); });
    m_frame.Bind(QStringLiteral("SzanseZestawu"), [this] { SzanseZestawuExecute(); });
}

int SimulationPage::DrawLength() const {
    std::optional<NumberRow> current;
    // The source is asked only when the history has rows; otherwise SimulationDrawLength gets an
    // empty optional and returns DrawSize.
    if (m_currentDraw && m_baza.RowCount(TableId::Historia) > 0) current = m_currentDraw();
    return SimulationDrawLength(Edition(), current);
}

// Any change to the draws leaves earlier results out of date, so the status returns to "not
// computed" and both summary lines are emptied after the grids reload.
void SimulationPage::DrawsChanged() {
    FitCompareColumns();
    for (BazaTableModel* model : {m_compare, m_hits, m_hitBets}) model->Reload();
    m_ui->Panel7->setText(NotComputed());
    m_ui->Panel10->clear();
    m_ui->Panel11->clear();
}

void SimulationPage::ReportFailure(const QString& error) {
    AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zapisać wyników symulacji:\n") + error);
}

// The length comes from the history's current record at the moment of the click. In the bonus
// edition GenerateDraws does not use it. DrawsChanged runs whether or not the write failed.
void SimulationPage::SymulGenExecute() {
    const int count = m_ui->SpinEdit4->value();
    const int length = DrawLength();
    try {
        GenerateDraws(Edition(), count, length, m_baza, m_frame.Random());
    } catch (...) {
        ReportFailure(ErrorText(std::current_exception(), m_baza.Path()));
    }
    DrawsChanged();
}

void SimulationPage::SymulHistExecute() {
    if (m_baza.RowCount(TableId::Historia) == 0) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Brak wyników historycznych."));
        return;
    }
    // m_historyView is the latest view published through SetHistoryView, and the marks made in it
    // choose the draws. A cancelled pick returns before anything is written or refreshed.
    if (!PickMarkedDraws(m_frame, this, m_historyView)) return;
    try {
        AppendMarkedHistoryDraws(m_baza, m_historyView);
    } catch (...) {
        ReportFailure(ErrorText(std::current_exception(), m_baza.Path()));
    }
    DrawsChanged();
}

void SimulationPage::SymulKeyExecute() {
    const TEdition& edition = Edition();
    Tdialog_pola* dialog = m_numberDialog;
    if (!dialog) return;
    const int length = DrawLength();
    // The bonus edition asks for the main numbers and the bonus number together.
    const int mainCount = edition.HasBonus() ? edition.DrawSize : length;
    // Both vectors are indexed by the number itself with slot 0 unused, so a pool of 49 needs 50
    // entries.
    std::vector<bool> main(static_cast<size_t>(edition.PoolSize) + 1, false);
    std::vector<bool> bonus(static_cast<size_t>(edition.BonusPoolSize) + 1, false);
    NumberGridArgs mainArgs{&main, {}, mainCount, nullptr};
    NumberGridArgs bonusArgs{&bonus, {}, 1, nullptr};
    dialog->EditNumberSet(mainArgs, bonusArgs, QStringLiteral("Wprowadź ręcznie"), SelectMode::SelectExact);
    NumberRow draw;
    size_t field = 0;
    // Chosen numbers go into the leading fields in ascending order; the field limit stops at
    // kNumberFieldCount however many were marked.
    for (int n = 1; n <= edition.PoolSize && field < kNumberFieldCount; ++n)
        if (main[static_cast<size_t>(n)]) draw.a[field++] = static_cast<int16_t>(n);
    // If more than one bonus number is marked, each overwrites the last, so the highest one is
    // kept.
    for (int n = 1; n <= edition.BonusPoolSize; ++n)
        if (bonus[static_cast<size_t>(n)]) draw.a[kBonusFieldIndex] = static_cast<int16_t>(n);
    // With no main number chosen, no draw is added and the panels stay as they were, even if a
    // bonus number was marked.
    if (field == 0) return;
    try {
        AppendDraw(m_baza, draw);
    } catch (...) {
        ReportFailure(ErrorText(std::current_exception(), m_baza.Path()));
    }
    DrawsChanged();
}

void SimulationPage::SymulClearExecute() {
    if (!AppPrompts().Question(this, QStringLiteral("UWAGA"),
                               QStringLiteral("Czy na pewno usunąć wszystkie wyniki symulacji?")))
        return;
    ClearSimulation();
}

void SimulationPage::SymulRunExecute() {
    const TEdition& edition = Edition();
    // Without bets or draws it does nothing and shows no message, matching RunSimulation, which
    // would return with Ran false.
    if (m_baza.RowCount(TableId::Liczba) == 0 || m_baza.RowCount(TableId::WynPor) == 0) return;
    SimulationParams params;
    params.MarksPerBet = MarksPerBet();
    params.ThresholdIndex = m_ui->ComboBox1->currentIndex();
    params.DrawLength = DrawLength();
    // Only the first bet's bonus field decides whether the set has bonus bets, here and in
    // RunSimulation alike.
    const std::optional<NumberRow> first = m_baza.FirstNumbers(TableView{TableId::Liczba});
    // The set is checked before the long operation, so a refused set gets its message without
    // hiding the grids or starting progress.
    const SimulationError refused =
        CheckBetSet(edition, params.MarksPerBet, first && first->a[kBonusFieldIndex] != 0, params.DrawLength);
    if (refused != SimulationError::None) {
        AppPrompts().Message(this, Prompts::Icon::Error, ErrorTitle(refused),
                             QString::fromStdString(SimulationErrorText(refused)));
        return;
    }
    LongResult<SimulationOutcome> run;
    {
        // The guard lives only in this block, so the grids are shown again before the models
        // reload below.
        const HiddenDuringRun hidden{m_ui->DBGrid3, m_ui->DBGrid4, m_ui->DBGrid5};
        TBaza& baza = m_baza;
        run = m_frame.RunLongOperation(
            [&edition, &baza, params, prices = m_frame.CurrentPrices()](ProgressSink& progress) {
                return RunSimulation(edition, prices, params, baza, progress);
            });
    }
    // The models reload before the outcome is looked at, so the grids match the database whether
    // the run committed, was rolled back or failed.
    for (BazaTableModel* model : {m_compare, m_hits, m_hitBets}) model->Reload();
    if (!run.Ok()) {
        ReportFailure(run.ErrorText());
        return;
    }
    // The checks go in this order: write failure, refused set, nothing run, abort. Only a finished
    // run updates the summary panels.
    const SimulationOutcome& out = *run.value;
    if (out.Failure) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), ErrorText(*out.Failure));
        return;
    }
    if (out.Error != SimulationError::None) {
        AppPrompts().Message(this, Prompts::Icon::Error, ErrorTitle(out.Error),
                             QString::fromStdString(SimulationErrorText(out.Error)));
        return;
    }
    if (!out.Ran) return;
    // An aborted run's partial results are committed, but Panel10 and Panel11 keep their previous
    // text.
    if (out.Aborted) {
        m_ui->Panel7->setText(QStringLiteral("Symulację przerwano "));
        return;
    }
    if (out.HasMoney) {
        m_ui->Panel10->setText(QString::fromStdString(BalanceLine(out)));
        m_ui->Panel11->setText(QString::fromStdString(ExtremesLine(out)));
    } else {
        m_ui->Panel10->clear();
        m_ui->Panel11->clear();
    }
    // The timestamp reads day.month.year hours:minutes:seconds; a trailing space follows it, as in
    // the other status texts.
    const QString when = QLocale().toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                         QLocale().toString(QTime::currentTime(), QStringLiteral("HH:mm:ss"));
    m_ui->Panel7->setText(QStringLiteral("Symulację obliczono ") + when + QLatin1Char(' '));
}

void SimulationPage::SzanseZestawuExecute() {
    const TEdition& edition = Edition();
    if (m_baza.RowCount(TableId::Liczba) == 0) return;
    const int marks = MarksPerBet();
    const Prices prices = m_frame.CurrentPrices();
    std::vector<NumberRow> bets = m_baza.AllNumbers(TableId::Liczba);
    // The closed-form result is used here only to catch a refused set and to get the number of
    // possible draws for the prompt.
    const SetOdds closedForm = SetOddsExpectation(edition, prices, marks, bets);
    if (closedForm.Error != SimulationError::None) {
        AppPrompts().Message(this, Prompts::Icon::Error, ErrorTitle(closedForm.Error),
                             QString::fromStdString(SimulationErrorText(closedForm.Error)));
        return;
    }
    // For example, an estimate of 4.2 s is above kAskAboveSeconds and is shown rounded up as 5 s,
    // while 2.9 s starts without asking.
    const double seconds = SetOddsSecondsEstimate(edition, bets.size());
    if (seconds > kAskAboveSeconds) {
        const QString text = QStringLiteral(
                                 "Obliczenie szans zestawu %1 zakładów we wszystkich %2 możliwych "
                                 "losowaniach potrwa około %3 s. Kontynuować?")
                                 .arg(bets.size())
                                 .arg(closedForm.Draws)
                                 .arg(static_cast<qlonglong>(std::ceil(seconds)));
        if (!AppPrompts().Question(this, QStringLiteral("UWAGA"), text)) return;
    }
    const auto run =
        m_frame.RunLongOperation([&edition, prices, marks, bets = std::move(bets)](ProgressSink& progress) {
            return ComputeSetOdds(edition, prices, marks, bets, progress);
        });
    if (!run.Ok()) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), run.ErrorText());
        return;
    }
    // An aborted walk ends with no dialog and no message.
    if (run.value->Aborted) return;
    Tdialog_szanse dialog(*run.value, static_cast<int64_t>(m_baza.RowCount(TableId::Liczba)), this);
    dialog.exec();
}
