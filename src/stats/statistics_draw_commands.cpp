// The statistics tab's statistics of every draw or number: parity, last digits, last
// occurrences, number ranges and repeats.

#include <QComboBox>
#include <QLabel>
#include <array>

#include "app/edition.h"
#include "gui/page_host.h"
#include "history/history_pickers.h"
#include "stats/d_kon.h"
#include "stats/d_poprzedni.h"
#include "stats/draw_statistics.h"
#include "stats/statistics_page.h"
#include "stats/ui_statistics_page.h"

namespace {

// The chart request of a per-draw statistic.
ChartRequest ChartOf(int kind, const DrawStatisticsRequest& r) {
    // Kind is the same number ApplyStatisticsLayout takes: 2 parity, 3 last occurrences, 4 ranges,
    // 5 repeats, 6 last digits. PoolSize comes from the edition and the rest from the request.
    ChartRequest c;
    c.Kind = kind;
    c.DrawSize = r.DrawSize;
    c.PoolSize = Edition().PoolSize;
    c.BonusPoolSize = r.BonusPoolSize;
    c.Component = r.Component;
    c.BonusValue = r.BonusValue;
    return c;
}

}  // namespace

DrawStatisticsRequest StatisticsPage::DrawRequest(const Components& components) const {
    // The request for the current history draw size, the chosen component and value, and the
    // edition's bonus pool size.
    return {HistoryDrawSize(), components.component, components.value, Edition().BonusPoolSize};
}

void StatisticsPage::Prz_NParzExecute() {
    if (HistoryIsEmpty()) return;
    const Components components = ChosenComponents();
    const DrawStatisticsRequest request = DrawRequest(components);
    TBaza* baza = &m_baza;
    const TableView view = m_historyView;
    StatisticsResult result;
    // The worker fills totals through a reference, and it is read only after RunStatistic returns.
    ParityTotals totals;
    const bool ran = RunStatistic(
        [baza, view, request, &totals](ProgressSink& p) { return CountParity(*baza, view, request, totals, p); },
        result);
    // On an error or a refusal the previous chart request is kept.
    if (!ran || !Ran(result.error)) return;
    // Set before the write failure is checked, so the chart can be opened after a failed write
    // too.
    m_chartRequest = ChartOf(2, request);
    if (result.failure) {
        ReportStatisticsError(*result.failure, 2);
        return;
    }
    // Labels 11 to 16 show the even total, maximum and minimum, then the odd total, maximum and
    // minimum, in the same order the settings store them.
    QLabel* labels[] = {m_ui->Label11, m_ui->Label12, m_ui->Label13, m_ui->Label14, m_ui->Label15, m_ui->Label16};
    const int64_t values[] = {totals.even, totals.maxEven, totals.minEven, totals.odd, totals.maxOdd, totals.minOdd};
    for (int i = 0; i < 6; ++i) labels[i]->setText(QString::number(values[i]));
    QString status = QStringLiteral("Liczebności parzystych i nieparzystych ");
    if (components.component == BonusComponent::BonusAsNumber) status += QStringLiteral("z numerkiem jako liczba ");
    // Value 0 stands for every bonus value, so nothing is added for it.
    if (components.component == BonusComponent::PerBonus && components.value > 0) {
        status += QStringLiteral("dla numerka %1 ").arg(components.value);
    }
    ShowStatistic(2, 3, status);
}

void StatisticsPage::KoncowkiExecute() {
    if (HistoryIsEmpty()) return;
    const Components components = ChosenComponents();
    // Per bonus with item 0, every value, is refused before the digit dialog opens.
    if (components.component == BonusComponent::PerBonus && components.value == 0) {
        Ran(StatisticsError::Unavailable);
        return;
    }
    const int digit = Tdialog_kon::ChooseDigit(this);
    // A negative digit means the dialog was cancelled.
    if (digit < 0) return;
    const DrawStatisticsRequest request = DrawRequest(components);
    TBaza* baza = &m_baza;
    const TableView view = m_historyView;
    StatisticsResult result;
    DigitTotals totals{};
    const bool ran =
        RunStatistic([baza, view, request, digit,
                      &totals](ProgressSink& p) { return CountLastDigits(*baza, view, request, digit, totals, p); },
                     result);
    if (!ran || !Ran(result.error)) return;
    m_chartRequest = ChartOf(6, request);
    if (result.failure) {
        ReportStatisticsError(*result.failure, 6);
        return;
    }
    QLabel* labels[] = {m_ui->Kon1, m_ui->Kon2, m_ui->Kon3, m_ui->Kon4, m_ui->Kon5,
                        m_ui->Kon6, m_ui->Kon7, m_ui->Kon8, m_ui->Kon9, m_ui->Kon10};
    // totals[d] goes to label Kon(d+1), so totals[0] is shown by Kon1.
    for (int d = 0; d < 10; ++d) labels[d]->setText(QString::number(totals[static_cast<size_t>(d)]));
    QString status;
    switch (components.component) {
        case BonusComponent::BonusOnly:
            status = QStringLiteral("Liczebności końcówki numerka %1 ").arg(digit);
            break;
        case BonusComponent::BonusAsNumber:
            status = QStringLiteral("Liczebności ( z numerkiem) końcówki %1 ").arg(digit);
            break;
        case BonusComponent::PerBonus:
            status = QStringLiteral("Liczebności końcówki numerka %1 dla numerka %2 ").arg(digit).arg(components.value);
            break;
        default:
            status = QStringLiteral("Liczebności końcówki %1 ").arg(digit);
    }
    ShowStatistic(6, 3, status);
}

void StatisticsPage::OstatnieExecute() {
    if (HistoryIsEmpty()) return;
    const TEdition& edition = Edition();
    const Components components = ChosenComponents();
    LastOccurrenceRequest request;
    // The same fields DrawRequest fills, placed inside the last-occurrence request.
    request.draws = {HistoryDrawSize(), components.component, components.value, edition.BonusPoolSize};
    request.PoolSize = edition.PoolSize;
    // The bonus edition walks every draw: its rows also follow the bonus numbers.
    request.StopWhenAllSeen = !edition.HasBonus();
    TBaza* baza = &m_baza;
    const TableView view = m_historyView;
    StatisticsResult result;
    const bool ran = RunStatistic(
        [baza, view, request](ProgressSink& p) { return FindLastOccurrences(*baza, view, request, p); }, result);
    if (!ran || !Ran(result.error)) return;
    m_chartRequest = ChartOf(3, request.draws);
    if (result.failure) {
        ReportStatisticsError(*result.failure, 3);
        return;
    }
    QString status = QStringLiteral("Ostatnie wystąpienia liczb ");
    // Each later check replaces the default text, and only one component can match.
    if (components.component == BonusComponent::BonusOnly) status = QStringLiteral("Ostatnie wystąpienia numerków ");
    if (components.component == BonusComponent::BonusAsNumber) {
        status = QStringLiteral("Ostatnie wystąpienia liczb z numerkami ");
    }
    if (components.component == BonusComponent::PerBonus) {
        status = QStringLiteral("Ostatnie wystąpienia liczb dla numerka ") + components.valueText + QLatin1Char(' ');
    }
    ShowStatistic(3, 3, status);
}

void StatisticsPage::HistoriaPrzedzialExecute() {
    if (HistoryIsEmpty()) return;
    const Components components = ChosenComponents();
    const DrawStatisticsRequest request = DrawRequest(components);
    TBaza* baza = &m_baza;
    const TableView view = m_historyView;
    StatisticsResult result;
    // Ranges are computed only for the plain numbers or with the bonus counted as a number. The
    // other two choices are refused before any work starts.
    if (components.component == BonusComponent::BonusOnly || components.component == BonusComponent::PerBonus) {
        Ran(StatisticsError::Unavailable);
        return;
    }
    const bool ran =
        RunStatistic([baza, view, request](ProgressSink& p) { return CountRanges(*baza, view, request, p); }, result);
    if (!ran || !Ran(result.error)) return;
    m_chartRequest = ChartOf(4, request);
    if (result.failure) {
        ReportStatisticsError(*result.failure, 4);
        return;
    }
    ShowStatistic(4, 3,
                  components.component == BonusComponent::BonusAsNumber
                      ? QStringLiteral("Przedział liczb z numerkiem jako liczba ")
                      : QStringLiteral("Przedział liczb "));
}

void StatisticsPage::StatPoprzedniExecute() {
    if (HistoryIsEmpty()) return;
    const Components components = ChosenComponents();
    if (components.component == BonusComponent::PerBonus && components.value == 0) {
        Ran(StatisticsError::Unavailable);
        return;
    }
    TBaza* baza = &m_baza;
    const TableView view = m_historyView;
    // Mode 0 cancels. As the status texts show, mode 1 reports repeats from the preceding draws
    // and mode 2 from one draw chosen through PickOneDraw.
    Tdialog_poprzedni dialog([this, view] { return PickOneDraw(m_frame, this, view); }, this);
    dialog.exec();
    if (dialog.Mode() == 0) return;
    RepeatsRequest request;
    request.draws = {HistoryDrawSize(), components.component, components.value, Edition().BonusPoolSize};
    const PickedDraw chosen = dialog.Chosen();
    if (dialog.Mode() == 2) {
        // recordNumber is 1-based among the view's row keys, so record 3 takes keys[2]. Out of
        // range, the command ends without a message.
        const std::vector<int64_t> keys = m_baza.RowKeys(view);
        if (chosen.recordNumber < 1 || chosen.recordNumber > static_cast<int>(keys.size())) return;
        request.AgainstKey = keys[static_cast<size_t>(chosen.recordNumber - 1)];
    }
    StatisticsResult result;
    const bool ran =
        RunStatistic([baza, view, request](ProgressSink& p) { return CountRepeats(*baza, view, request, p); }, result);
    if (!ran || !Ran(result.error)) return;
    m_chartRequest = ChartOf(5, request.draws);
    // The chart request carries the same comparison key as the statistic.
    m_chartRequest.RepeatsAgainstKey = request.AgainstKey;
    if (result.failure) {
        ReportStatisticsError(*result.failure, 5);
        return;
    }
    const QString numbers = components.component == BonusComponent::BonusOnly ? QStringLiteral("numerków")
                            : components.component == BonusComponent::BonusAsNumber
                                ? QStringLiteral("liczb z numerkiem jako liczba")
                                : QStringLiteral("liczb");
    QString status = dialog.Mode() == 1 ? QStringLiteral("Powtórzanie %1 z wyników poprzedzających ").arg(numbers)
                                        : QStringLiteral("Powtórzanie %1 z wyniku %2 - %3 ")
                                              .arg(numbers)
                                              .arg(chosen.recordNumber)
                                              .arg(QString::fromStdString(chosen.text));
    if (components.component == BonusComponent::PerBonus) {
        status += QStringLiteral("dla numerka %1 ").arg(components.value);
    }
    ShowStatistic(5, 3, status);
}
