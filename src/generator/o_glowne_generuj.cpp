// Generator tab of the main window: random generation of the bet set and, in
// the bonus edition, new bonus numbers for the bets already there. Both run as
// long operations with the bet grid detached from LiczbaT, and attach it again
// in every outcome (finished, aborted or failed).

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTime>
#include <exception>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/ui_o_glowne.h"
#include "data/draw_date.h"
#include "generator/bet_generation.h"
#include "generator/set_description.h"
#include "gui/prompts.h"
#include "gui/table_model.h"

namespace {

// Detaches the bet grid for the lifetime of the object, so that nothing reads
// LiczbaT while the long work writes it; the grid comes back on its first row.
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

void ReportFailure(QWidget* parent, const std::exception& error) {
    AppPrompts().Message(parent, Prompts::Icon::Error, QStringLiteral("Błąd"),
                         QStringLiteral("Nie udało się zapisać zakładów:\n") + QString::fromUtf8(error.what()));
}

}  // namespace

void Tokno_glowne::GenerujExecute() {
    const TEdition& edition = Edition();
    GenerationRequest request;
    request.Marks = m_ui->SpinEdit2->value();
    request.Count = m_ui->SpinEdit3->value();
    request.WithBonus = edition.HasBonus() && m_ui->RadioButton1->isChecked();

    GenerationResult result;
    try {
        const DetachedBetGrid detached(m_ui->LiczbyGrid, GridModel(TableId::Liczba));
        RunLongOperation([&](ProgressSink& progress) {
            result = GenerateBets(edition, m_generator, request, m_baza, m_random, progress);
        });
    } catch (const std::exception& error) {
        // The whole set was rolled back: the previous bets are still there.
        ReportFailure(this, error);
    }
    if (result.MarksCorrected) {
        m_ui->SpinEdit2->setValue(result.Marks);
        UpdatePoolSummary();
    }
    UpdatePriceLabel();
    RefreshSetDescription();
}

void Tokno_glowne::GenerujNExecute() {
    const TEdition& edition = Edition();
    if (!edition.HasBonus() || m_baza.RowCount(TableId::Liczba) == 0) return;
    if (FirstBetHasBonusNumber(edition, m_baza) &&
        !AppPrompts().Question(this, QStringLiteral("UWAGA"),
                               QStringLiteral("Czy na pewno wygenerować nowe liczby numerka?")))
        return;
    try {
        const DetachedBetGrid detached(m_ui->LiczbyGrid, GridModel(TableId::Liczba));
        RunLongOperation(
            [&](ProgressSink& progress) { GenerateBonusNumbers(m_generator, m_baza, m_random, progress); });
    } catch (const std::exception& error) {
        ReportFailure(this, error);
    }
    // The price of the bonus edition depends on whether the first bet has a bonus number.
    UpdatePriceLabel();
    RefreshSetDescription();
}

// Panel9 and SetDescription (kept as "LabGen" at close): the bet count, the marks per bet, and
// today's date and the time.
void Tokno_glowne::RefreshSetDescription() {
    const QString time = QLocale().toString(QTime::currentTime(), DescriptionTimeFormat());
    SetDescription = QString::fromStdString(
        UpdateSetDescription(Edition(), m_baza, m_generator.MarksPerBet, Today(), time.toStdString()));
    m_ui->Panel9->setText(SetDescription);
    FitBetColumns();
}
