// Generator tab: random generation of the bet set and, in the bonus edition, new bonus numbers for
// the bets already there. Both run as long operations with the bet grid hidden and detached from
// LiczbaT, and attach it again in every outcome (finished, aborted or failed).

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTime>

#include "app/edition.h"
#include "data/draw_date.h"
#include "generator/bet_generation.h"
#include "generator/generator_page.h"
#include "generator/set_description.h"
#include "generator/ui_generator_page.h"
#include "gui/error_text.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"

namespace {

// Hides and detaches the bet grid while `work` runs: a table being rebuilt is not shown half-done.
// The grid comes back, on its first row, in every outcome (the work does not throw: long work
// returns its failure as a value).
template <class Work>
auto WithBetGridDetached(QTableView* view, BazaTableModel* model, Work work) {
    view->hide();
    model->Detach();
    auto result = work();
    model->Attach();
    view->show();
    if (model->rowCount() > 0) {
        view->selectRow(0);
        view->scrollToTop();
    }
    return result;
}

// The locale's long time format (with seconds) without the time zone that Qt appends to it:
// "HH:mm:ss" under the Polish locale.
QString DescriptionTimeFormat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return format.trimmed();
}

// What a generation run hands back: its result and the generator state and random source as the
// run left them.
struct GenerationRun {
    GenerationResult result;
    GeneratorState state;
    RandomSource random;
};

}  // namespace

void GeneratorPage::ReportStoreFailure(const QString& error) {
    AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zapisać zakładów.\n") + error);
}

void GeneratorPage::GenerujExecute() {
    const TEdition& edition = Edition();
    // What the player typed counts even when the spin boxes still have the keyboard.
    m_ui->SpinEdit2->interpretText();
    m_ui->SpinEdit3->interpretText();
    GenerationRequest request;
    request.Marks = m_ui->SpinEdit2->value();
    request.Count = m_ui->SpinEdit3->value();
    request.WithBonus = edition.HasBonus() && m_ui->RadioButton1->isChecked();

    TBaza& baza = m_baza;
    const LongResult<GenerationRun> run = WithBetGridDetached(m_ui->LiczbyGrid, m_bets, [&] {
        return m_frame.RunLongOperation(
            [&edition, &baza, request, state = m_generator, random = m_frame.Random()](ProgressSink& progress) mutable {
                GenerationResult result = GenerateBets(edition, state, request, baza, random, progress);
                return GenerationRun{result, std::move(state), random};
            });
    });
    if (!run.Ok() || run.value->result.Error) {
        // The whole set was rolled back: the previous bets, their size and their description stay.
        ReportStoreFailure(run.Ok() ? ErrorText(*run.value->result.Error) : run.ErrorText());
        return;
    }
    m_generator = std::move(run.value->state);
    m_frame.Random() = run.value->random;
    if (run.value->result.MarksCorrected) {
        m_ui->SpinEdit2->setValue(run.value->result.Marks);
        UpdatePoolSummary();
    }
    UpdatePriceLabel();
    RefreshSetDescription();
    Q_EMIT BetSetChanged();
}

void GeneratorPage::GenerujNExecute() {
    const TEdition& edition = Edition();
    if (!edition.HasBonus() || m_baza.RowCount(TableId::Liczba) == 0) return;
    if (FirstBetHasBonusNumber(edition, m_baza) &&
        !AppPrompts().Question(this, QStringLiteral("UWAGA"),
                               QStringLiteral("Czy na pewno wygenerować nowe liczby numerka?")))
        return;
    TBaza& baza = m_baza;
    const auto run = WithBetGridDetached(m_ui->LiczbyGrid, m_bets, [&] {
        return m_frame.RunLongOperation(
            [&baza, state = m_generator, random = m_frame.Random()](ProgressSink& progress) mutable {
                BonusRenumberResult result = GenerateBonusNumbers(state, baza, random, progress);
                return std::make_pair(result, random);
            });
    });
    if (!run.Ok() || run.value->first.Error) {
        // Rolled back: every bet keeps its bonus number.
        ReportStoreFailure(run.Ok() ? ErrorText(*run.value->first.Error) : run.ErrorText());
        return;
    }
    m_frame.Random() = run.value->second;
    // The price of the bonus edition depends on whether the first bet has a bonus number.
    UpdatePriceLabel();
    RefreshSetDescription();
    Q_EMIT BetSetChanged();
}

// Panel9 and the set description (kept as "LabGen" at close): the bet count, the marks per bet,
// and today's date and the time.
void GeneratorPage::RefreshSetDescription() {
    const QString time = QLocale().toString(QTime::currentTime(), DescriptionTimeFormat());
    m_setDescription = QString::fromStdString(
        UpdateSetDescription(Edition(), m_baza, m_generator.MarksPerBet, Today(), time.toStdString()));
    m_ui->Panel9->setText(m_setDescription);
    FitBetColumns();
}
