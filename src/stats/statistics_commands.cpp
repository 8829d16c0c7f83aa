// The statistics tab's frequency statistic, sorting, clearing, the multiplicity of one
// combination, the chart, and what every statistic shares.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

#include "app/edition.h"
#include "dialogs/d_pola.h"
#include "dialogs/d_poszukiwacz.h"
#include "gui/error_text.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "stats/combination_search.h"
#include "stats/group_frequency.h"
#include "stats/history_draws.h"
#include "stats/o_wykres.h"
#include "stats/statistics_page.h"
#include "stats/ui_statistics_page.h"

namespace {

// Every message box of the tab goes through the application's prompts, with the title given as
// UTF-8 text such as "Błąd".
void Show(QWidget* parent, Prompts::Icon icon, const char* title, const QString& text) {
    AppPrompts().Message(parent, icon, QString::fromUtf8(title), text);
}

// "7, 12": the numbers joined by a comma and a space.
QString JoinNumbers(const std::vector<int>& numbers, const QString& separator) {
    QStringList parts;
    for (int n : numbers) parts << QString::number(n);
    return parts.join(separator);
}

}  // namespace

// Stores the number dialog and the combination results window, which LiczeboscExecute and
// HistoriaWystapExecute use through these pointers, so this must run before those actions can
// fire. It also connects the frame's named actions and the three sort buttons to this page.
void StatisticsPage::AttachDialogs(Tdialog_pola& numberDialog, Tdialog_poszukiwacz& results) {
    m_numberDialog = &numberDialog;
    m_combinationResults = &results;
    m_frame.Bind(QStringLiteral("Liczebosc"), [this] { LiczeboscExecute(); });
    m_frame.Bind(QStringLiteral("ToolButton53"), [this] { ToolButton53Click(); });
    m_frame.Bind(QStringLiteral("Prz_NParz"), [this] { Prz_NParzExecute(); });
    m_frame.Bind(QStringLiteral("Koncowki"), [this] { KoncowkiExecute(); });
    m_frame.Bind(QStringLiteral("Ostatnie"), [this] { OstatnieExecute(); });
    m_frame.Bind(QStringLiteral("HistoriaPrzedzial"), [this] { HistoriaPrzedzialExecute(); });
    m_frame.Bind(QStringLiteral("StatPoprzedni"), [this] { StatPoprzedniExecute(); });
    m_frame.Bind(QStringLiteral("HistoriaWystap"), [this] { HistoriaWystapExecute(); });
    m_frame.Bind(QStringLiteral("Wykres"), [this] { WykresExecute(); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &StatisticsPage::BitBtn1Click);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &StatisticsPage::BitBtn2Click);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &StatisticsPage::BitBtn3Click);
}

bool StatisticsPage::HistoryIsEmpty() const { return m_baza.RowCount(TableId::Historia) == 0; }

// Finds the count of numbers in one draw. The bonus edition always uses DrawSize. Otherwise it
// takes the current draw, or else the history view's first row, and returns the position of its
// last non-zero number: 3, 17, 22, 0, 0, 0 gives 3. With no row, or all zeros, it falls back to
// DrawSize.
int StatisticsPage::HistoryDrawSize() const {
    const TEdition& edition = Edition();
    if (edition.HasBonus()) return edition.DrawSize;
    std::optional<NumberRow> row;
    if (m_currentDraw) row = m_currentDraw();
    if (!row) row = m_baza.FirstNumbers(m_historyView);
    if (!row) return edition.DrawSize;
    int last = 0;
    for (int i = 0; i < kNumberFieldCount; ++i) {
        if (row->a[static_cast<size_t>(i)] != 0) last = i + 1;
    }
    return last > 0 ? last : edition.DrawSize;
}

// Without a bonus the default Components is returned. Otherwise the last checked of radio buttons
// 4, 5 and 6 wins, and with none checked the default component stays.
StatisticsPage::Components StatisticsPage::ChosenComponents() const {
    Components c;
    if (!Edition().HasBonus()) return c;
    if (m_ui->RadioButton4->isChecked()) c.component = BonusComponent::BonusOnly;
    if (m_ui->RadioButton5->isChecked()) c.component = BonusComponent::BonusAsNumber;
    if (m_ui->RadioButton6->isChecked()) c.component = BonusComponent::PerBonus;
    c.value = m_ui->ComboBox3->currentIndex();  // item 0 is every value, item v the value v
    c.valueText = m_ui->ComboBox3->currentText();
    return c;
}

// Runs work as the frame's long operation. On success it copies the result and returns true. On
// error it shows the message, sets the status to "Błąd obliczeń" and reloads the grid so it shows
// what WynikT now holds, then returns false.
bool StatisticsPage::RunStatistic(const std::function<StatisticsResult(ProgressSink&)>& work,
                                  StatisticsResult& result) {
    const auto outcome = m_frame.RunLongOperation([work](ProgressSink& progress) { return work(progress); });
    if (outcome.Ok()) {
        result = *outcome.value;
        return true;
    }
    Show(this, Prompts::Icon::Error, "Błąd", outcome.ErrorText());
    m_ui->Panel5->setText(QStringLiteral("Błąd obliczeń"));
    m_frame.ReloadGrid(TableId::Wynik);
    return false;
}

// Returns true for None and for any value not listed. Each refusal shows its message, except
// NotComputed, which returns false silently.
bool StatisticsPage::Ran(StatisticsError error) {
    switch (error) {
        case StatisticsError::NoHistory:
            Show(this, Prompts::Icon::Error, "Błąd", QStringLiteral("Brak wyników historycznych."));
            return false;
        case StatisticsError::TooFewNumbers:
            Show(this, Prompts::Icon::Error, "Błąd", QStringLiteral("Za mało liczb w wynikach historycznych."));
            return false;
        case StatisticsError::Unavailable:
            Show(this, Prompts::Icon::Information, "Informacja",
                 QStringLiteral("Dla wybranych składowych statystyki ta funkcja jest niedostępna."));
            return false;
        case StatisticsError::NotComputed:
            return false;
        default:
            return true;
    }
}

// A write failure leaves WynikT empty. This shows the error, applies the layout of kind, hides
// both result groups, picks sort 1 for frequencies and 3 otherwise, and reloads the grid.
void StatisticsPage::ReportStatisticsError(const LottoError& failure, int kind) {
    Show(this, Prompts::Icon::Warning, "UWAGA", ErrorText(failure));
    ApplyStatisticsLayout(kind);
    m_ui->GroupBox5->hide();
    m_ui->GroupBox9->hide();
    SetStatisticsSort(kind == 1 ? 1 : 3);
    m_ui->Panel5->setText(QStringLiteral("Błąd obliczeń"));
    m_frame.ReloadGrid(TableId::Wynik);
    ResultsGrid()->scrollToTop();
}

// The order matters. The layout sets m_kind and the visible columns, and the sort sets the model's
// order. Only then is the grid reloaded and its first row, if any, made current.
void StatisticsPage::ShowStatistic(int kind, int sortButton, const QString& status) {
    ApplyStatisticsLayout(kind);
    SetStatisticsSort(sortButton);
    m_ui->Panel5->setText(status);
    m_frame.ReloadGrid(TableId::Wynik);
    ResultsGrid()->scrollToTop();
    if (m_results->rowCount() > 0) ResultsGrid()->setCurrentIndex(m_results->index(0, 0));
}

// ---- Frequencies --------------------------------------------------------------------------------

void StatisticsPage::LiczeboscExecute() {
    const TEdition& edition = Edition();
    if (HistoryIsEmpty()) return;
    // Combo item i is level i + 1, so the first item is level 1.
    const int level = m_ui->StatLicz->currentIndex() + 1;
    const bool withRun = m_ui->StatCiag->isChecked();
    const Components components = ChosenComponents();

    std::vector<int> fixedRun;
    if (withRun) {
        // Indexed by the number itself, 1..PoolSize, so slot 0 is never used.
        std::vector<bool> marks(static_cast<size_t>(edition.PoolSize) + 1, false);
        const int limit = MarksPerBet();
        m_numberDialog->EditNumberSet(NumberGridArgs{&marks, {}, limit, nullptr},
                                      QStringLiteral("Stała kombinacja w ciągu"), SelectMode::SelectUpTo);
        for (int n = 1; n <= edition.PoolSize; ++n) {
            if (marks[static_cast<size_t>(n)]) fixedRun.push_back(n);
        }
        // With the run option on, closing the dialog with nothing marked cancels the statistic.
        if (fixedRun.empty()) return;
    }

    FrequencyRequest request;
    request.Level = level;
    request.DrawSize = HistoryDrawSize();
    request.FixedRun = fixedRun;
    request.Component = components.component;
    request.BonusValue = components.value;
    request.BonusPoolSize = edition.BonusPoolSize;
    // The worker captures the database pointer and copies of the view and request, not this page.
    TBaza* baza = &m_baza;
    const TableView view = m_historyView;
    StatisticsResult result;
    if (!RunStatistic([baza, view, request](ProgressSink& p) { return CountCombinations(*baza, view, request, p); },
                      result)) {
        return;
    }
    if (!Ran(result.error)) return;

    // The chart request is replaced before the write failure is checked, so the chart can still be
    // drawn for what was asked.
    m_fixedRun = fixedRun;
    m_chartRequest = ChartRequest{};
    m_chartRequest.Kind = 1;
    m_chartRequest.Level = level;
    m_chartRequest.FixedRun = fixedRun;
    m_chartRequest.DrawSize = request.DrawSize;
    m_chartRequest.PoolSize = edition.PoolSize;
    m_chartRequest.BonusPoolSize = edition.BonusPoolSize;
    m_chartRequest.Component = components.component;
    m_chartRequest.BonusValue = components.value;
    if (result.failure) {
        ReportStatisticsError(*result.failure, 1);
        return;
    }

    // The run 7, 12 gives "z ciągiem 7, 12 "; without the option this text is empty.
    const QString run =
        withRun ? QStringLiteral("z ciągiem ") + JoinNumbers(fixedRun, QStringLiteral(", ")) + QLatin1Char(' ')
                : QString();
    QString status;
    if (components.component == BonusComponent::BonusOnly) {
        status = QStringLiteral("Liczebności numerków ") + run;
    } else {
        // Every choice except bonus-only starts with the chosen level's combo text.
        status = m_ui->StatLicz->currentText() + QLatin1Char(' ') + run;
        if (components.component == BonusComponent::BonusAsNumber) status += QStringLiteral(" z numerkiem jako liczba");
        if (components.component == BonusComponent::PerBonus)
            status += QStringLiteral(" dla numerka ") + components.valueText;
    }
    m_ui->GroupBox5->hide();
    m_ui->GroupBox9->hide();
    ShowStatistic(1, 1, status);
}

// ---- Sorting and clearing ---------------------------------------------------------------------

void StatisticsPage::BitBtn1Click() {
    // SetStatisticsSort paints this button red and sets the grid's order; the view then returns to
    // the first row.
    SetStatisticsSort(1);
    ResultsGrid()->scrollToTop();
}

void StatisticsPage::BitBtn2Click() {
    SetStatisticsSort(2);
    ResultsGrid()->scrollToTop();
}

void StatisticsPage::BitBtn3Click() {
    SetStatisticsSort(3);
    ResultsGrid()->scrollToTop();
}

// Asks first. On yes it empties WynikT, reloads the grid and resets the status text, leaving the
// layout, the sort and the stored chart request as they were.
void StatisticsPage::ToolButton53Click() {
    if (!AppPrompts().Question(this, QStringLiteral("UWAGA"), QStringLiteral("Czy na pewno usunąć statystykę?")))
        return;
    m_baza.Empty(TableId::Wynik);
    m_frame.ReloadGrid(TableId::Wynik);
    m_ui->Panel5->setText(QStringLiteral("Statystyka nie obliczona "));
}

// ---- Multiplicity of one combination ---------------------------------------------------------

void StatisticsPage::HistoriaWystapExecute() {
    const TEdition& edition = Edition();
    if (HistoryIsEmpty()) return;
    const int k = HistoryDrawSize();
    // The dialog allows up to k numbers and one bonus number to be marked.
    std::vector<bool> marks(static_cast<size_t>(edition.PoolSize) + 1, false);
    std::vector<bool> bonusMarks(static_cast<size_t>(edition.BonusPoolSize) + 1, false);
    m_numberDialog->EditNumberSet(NumberGridArgs{&marks, {}, k, nullptr}, NumberGridArgs{&bonusMarks, {}, 1, nullptr},
                                  QStringLiteral("Szukaj kombinacji"), SelectMode::SelectUpTo);
    std::vector<int> pattern;
    for (int n = 1; n <= edition.PoolSize; ++n) {
        if (marks[static_cast<size_t>(n)]) pattern.push_back(n);
    }
    int bonus = 0;  // the highest marked bonus number counts
    for (int v = 1; v <= edition.BonusPoolSize; ++v) {
        if (bonusMarks[static_cast<size_t>(v)]) bonus = v;
    }
    // With nothing marked there is nothing to search for.
    if (pattern.empty() && bonus == 0) return;

    const Multiplicity m = FindMultiplicity(ReadHistoryDraws(m_baza, m_historyView), pattern, bonus, k);
    // The search reads every draw of the history view. One hit means the combination occurred
    // once, so a result needs at least two hits.
    if (m.hits == 0) {
        Show(this, Prompts::Icon::Warning, "UWAGA", QStringLiteral("Nie znaleziono."));
        return;
    }
    if (m.hits == 1) {
        Show(this, Prompts::Icon::Warning, "UWAGA", QStringLiteral("Brak wielokrotnego występowania kombinacji."));
        return;
    }
    // Numbers 7 and 12 with bonus 3 give "7,12 N=3"; the bonus alone gives "N=3".
    QString patternText = JoinNumbers(pattern, QStringLiteral(","));
    if (bonus != 0)
        patternText +=
            (pattern.empty() ? QString() : QStringLiteral(" ")) + QStringLiteral("N=") + QString::number(bonus);
    m_combinationResults->ShowResults(patternText, m.draws, m.hits, m.minGap, m.maxGap);
}

// ---- Chart ------------------------------------------------------------------------------------

Tokno_wykres* StatisticsPage::ChartWindow() const { return m_chart; }

void StatisticsPage::WykresExecute() {
    if (HistoryIsEmpty()) return;
    // Starts from the last statistic's stored request but takes the page's current kind. A request
    // with no draw size, as after loading settings, or one built for another pool size is
    // refreshed from the history and the edition.
    ChartRequest request = m_chartRequest;
    request.Kind = m_kind;
    if (request.DrawSize <= 0 || request.PoolSize != Edition().PoolSize) {
        request.DrawSize = HistoryDrawSize();
        request.PoolSize = Edition().PoolSize;
        request.BonusPoolSize = Edition().BonusPoolSize;
    }
    const ChartData chart = BuildChartData(ReadHistoryDraws(m_baza, m_historyView), request);
    // Closes the previous chart window before making a new one, a child of this page titled with
    // the status text.
    if (m_chart) m_chart->close();
    m_chart = new Tokno_wykres(chart, m_ui->Panel5->text(), this);
    m_chart->show();
    m_chart->raise();
}
