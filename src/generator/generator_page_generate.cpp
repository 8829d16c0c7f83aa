// Generator tab: random generation of the bet set and, in the bonus edition, new bonus numbers for
// the bets already there. Both run as long operations with the bet grid hidden and detached from
// LiczbaT, and attach it again in every outcome (finished, aborted or failed).

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTime>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "data/draw_date.h"
#include "generator/bet_generation.h"
#include "generator/generator_page.h"
#include "generator/set_description.h"
#include "generator/ui_generator_page.h"
#include "gui/prompts.h"
#include "gui/table_model.h"

namespace {

// Hides and detaches the bet grid for the lifetime of the object: a table being rebuilt is not
// shown half-done. The grid comes back on its first row.
class DetachedBetGrid {
public:
    DetachedBetGrid(QTableView* view, BazaTableModel* model) : m_view(view), m_model(model) {
        m_view->hide();
        m_model->Detach();
    }
    ~DetachedBetGrid() {
        m_model->Attach();
        m_view->show();
        if (m_model->rowCount() > 0) {
            m_view->selectRow(0);
            m_view->scrollToTop();
        }
    }
    DetachedBetGrid(const DetachedBetGrid&) = delete;
    DetachedBetGrid& operator=(const DetachedBetGrid&) = delete;

private:
    QTableView* m_view;
    BazaTableModel* m_model;
};

// The locale's long time format (with seconds) without the time zone that Qt appends to it:
// "HH:mm:ss" under the Polish locale.
QString DescriptionTimeFormat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return format.trimmed();
}

void ReportFailure(QWidget* parent, const QString& error) {
    AppPrompts().Message(parent, Prompts::Icon::Error, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zapisać zakładów:\n") + error);
}

// What a generation run hands back: its result and the generator state and random source as the
// run left them.
struct GenerationRun {
    GenerationResult result;
    GeneratorState state;
    RandomSource random;
};

}  // namespace

void GeneratorPage::GenerujExecute() {
    const TEdition& edition = Edition();
    GenerationRequest request;
    request.Marks = m_ui->SpinEdit2->value();
    request.Count = m_ui->SpinEdit3->value();
    request.WithBonus = edition.HasBonus() && m_ui->RadioButton1->isChecked();

    LongResult<GenerationRun> run;
    {
        const DetachedBetGrid detached(m_ui->LiczbyGrid, m_bets);
        TBaza& baza = m_baza;
        run = m_frame.RunLongOperation(
            [&edition, &baza, request, state = m_generator, random = m_frame.Random()](ProgressSink& progress) mutable {
                GenerationResult result = GenerateBets(edition, state, request, baza, random, progress);
                return GenerationRun{result, std::move(state), random};
            });
    }
    if (run.Ok()) {
        m_generator = std::move(run.value->state);
        m_frame.Random() = run.value->random;
        if (run.value->result.MarksCorrected) {
            m_ui->SpinEdit2->setValue(run.value->result.Marks);
            UpdatePoolSummary();
        }
    } else {
        // The whole set was rolled back: the previous bets are still there.
        ReportFailure(this, run.ErrorText());
    }
    UpdatePriceLabel();
    RefreshSetDescription();
    emit BetSetChanged();
}

void GeneratorPage::GenerujNExecute() {
    const TEdition& edition = Edition();
    if (!edition.HasBonus() || m_baza.RowCount(TableId::Liczba) == 0) return;
    if (FirstBetHasBonusNumber(edition, m_baza) &&
        !AppPrompts().Question(this, QStringLiteral("UWAGA"),
                               QStringLiteral("Czy na pewno wygenerować nowe liczby numerka?")))
        return;
    LongResult<RandomSource> run;
    {
        const DetachedBetGrid detached(m_ui->LiczbyGrid, m_bets);
        TBaza& baza = m_baza;
        run = m_frame.RunLongOperation(
            [&baza, state = m_generator, random = m_frame.Random()](ProgressSink& progress) mutable {
                GenerateBonusNumbers(state, baza, random, progress);
                return random;
            });
    }
    if (run.Ok())
        m_frame.Random() = *run.value;
    else
        ReportFailure(this, run.ErrorText());
    // The price of the bonus edition depends on whether the first bet has a bonus number.
    UpdatePriceLabel();
    RefreshSetDescription();
    emit BetSetChanged();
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
