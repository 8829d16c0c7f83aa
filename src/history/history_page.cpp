#include "history/history_page.h"

#include <QTableView>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "gui/help.h"
#include "gui/label_style.h"
#include "gui/table_model.h"
#include "history/ui_history_page.h"

namespace {

// Position (1-based) of the highest filled number field; 0 for an empty row.
int HighestFilledField(const NumberRow& row) {
    for (int i = kNumberFieldCount; i >= 1; --i) {
        if (row.a[i - 1] != 0) return i;
    }
    return 0;
}

}  // namespace

HistoryPage::HistoryPage(Tokno_glowne& frame, QWidget* parent)
    : QWidget(parent),
      m_frame(frame),
      m_baza(frame.Baza()),
      m_ui(std::make_unique<Ui::HistoryPage>()),
      m_historyFrom(Today()),
      m_historyTo(Today()) {
    setObjectName(QStringLiteral("TabSheet2"));
    m_ui->setupUi(this);
    SetBoldColour(m_ui->Panel8, QColor(0, 128, 128));
    m_history = new BazaTableModel(m_baza, TableView{TableId::Historia, "idx_data", {}, {}},
                                   GridColumnsFor(TableId::Historia, Edition()), this);
    ConfigureGrid(m_ui->DBGrid1, m_history);
    m_frame.RegisterGrid(TableId::Historia, m_ui->DBGrid1, m_history);
    SetHelpContext(this, 3);
}

HistoryPage::~HistoryPage() = default;

QTableView* HistoryPage::HistoryGrid() const { return m_ui->DBGrid1; }

const TableView& HistoryPage::HistoryView() const { return m_history->View(); }

void HistoryPage::FirstShow() {
    UpdateHistoryStatus();
    if (m_baza.RowCount(TableId::Historia) == 0) LoadHistoryFileAtStart();
    if (const int rows = m_history->rowCount(); rows > 0) {
        m_ui->DBGrid1->selectRow(rows - 1);
        m_ui->DBGrid1->scrollToBottom();
    }
    emit HistoryViewChanged(HistoryView());
}

void HistoryPage::LoadHistoryFileAtStart() {
    // Filled in by the history loading: read HistoryFileName from ProgramDirectory() silently
    // when it exists, then UpdateHistoryStatus().
}

void HistoryPage::UpdateHistoryStatus() {
    const int rows = m_history->rowCount();
    if (rows == 0) {
        m_ui->Panel8->setText(QStringLiteral("Brak zbioru historycznego "));
        return;
    }
    const auto dateOf = [this](int row) {
        const int64_t key = m_history->KeyAt(row);
        const auto values = m_baza.FetchRows(TableId::Historia, {"Data"}, &key, 1);
        if (values.empty() || !std::holds_alternative<std::string>(values[0][0])) return QString();
        const std::optional<DrawDate> date = FromIsoDate(std::get<std::string>(values[0][0]));
        return date ? QString::fromStdString(FormatDrawDate(*date)) : QString();
    };
    const std::optional<NumberRow> last = m_baza.LastNumbers(m_history->View());
    const int size = last ? HighestFilledField(*last) : 0;
    m_ui->Panel8->setText(QStringLiteral("Historia od ") + dateOf(0) + QStringLiteral(" do ") + dateOf(rows - 1) +
                          QStringLiteral(", ") + QString::number(rows) + QStringLiteral(" ciągów ( ciąg ") +
                          QString::number(size) + QStringLiteral(" liczbowy ) "));
}
