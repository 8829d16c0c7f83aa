/*
 * Builds the history tab's grid and status line, and reads the draw the grid stands on. The
 * constructor shows HistoriaT through a BazaTableModel ordered by idx_data and registers the grid
 * with the host. FirstShow must run once the number dialog is attached. It binds the commands,
 * fills the status, loads the program's history file when the table is empty, moves to the last
 * row and announces the view. CurrentDraw and HistoryDrawSize find the current row's key in the
 * model and read that draw's numbers from the database, using fallbacks when no row is current.
 */
#include "history/history_page.h"

#include <QTableView>

#include "app/edition.h"
#include "gui/help.h"
#include "gui/label_style.h"
#include "gui/page_host.h"
#include "gui/table_model.h"
#include "history/history_store.h"
#include "history/ui_history_page.h"

HistoryPage::HistoryPage(PageHost& frame, QWidget* parent)
    : QWidget(parent),
      m_frame(frame),
      m_baza(frame.Baza()),
      m_ui(std::make_unique<Ui::HistoryPage>()),
      m_historyFrom(Today()),
      m_historyTo(Today()) {
    setObjectName(QStringLiteral("TabSheet2"));
    m_ui->setupUi(this);
    SetBoldColour(m_ui->Panel8, QColor(0, 128, 128));
    // The view is ordered by the idx_data index and starts with no date range. The columns follow
    // the edition.
    m_history = new BazaTableModel(m_baza, TableView{TableId::Historia, "idx_data", {}, {}},
                                   GridColumnsFor(TableId::Historia, Edition()), this);
    ConfigureGrid(m_ui->DBGrid1, m_history);
    // Registering the grid lets the host reach it and its model by the table id.
    m_frame.RegisterGrid(TableId::Historia, m_ui->DBGrid1, m_history);
    SetHelpContext(this, 3);
}

HistoryPage::~HistoryPage() = default;

QTableView* HistoryPage::HistoryGrid() const { return m_ui->DBGrid1; }

const TableView& HistoryPage::HistoryView() const { return m_history->View(); }

void HistoryPage::FirstShow() {
    // The commands are bound here, once the number dialog is attached and before the player sees
    // the window.
    BindCommands();
    UpdateHistoryStatus();
    // Only an empty history starts the silent load. That load ends quietly when the file is
    // missing.
    if (m_baza.RowCount(TableId::Historia) == 0) LoadHistoryFileAtStart();
    if (const int rows = m_history->rowCount(); rows > 0) {
        // The last row is the latest draw in the grid's order.
        m_ui->DBGrid1->selectRow(rows - 1);
        m_ui->DBGrid1->scrollToBottom();
    }
    // Other pages learn the view they work on from this signal.
    Q_EMIT HistoryViewChanged(HistoryView());
}

void HistoryPage::LoadHistoryFileAtStart() { LoadHistory(false, false); }

void HistoryPage::UpdateHistoryStatus() {
    TableView whole = HistoryView();
    // Dropping the date range keeps the order but makes the status cover the whole history,
    // whatever the filter.
    whole.dates.reset();
    m_ui->Panel8->setText(QString::fromStdString(HistoryStatusText(m_baza, whole, HistoryDrawSize())));
}

QString HistoryPage::StatusText() const { return m_ui->Panel8->text(); }

std::optional<NumberRow> HistoryPage::CurrentDraw(bool lastWhenNone) const {
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    // With no current index, lastWhenNone picks the last row shown; otherwise the row is -1. A
    // negative key from it leads to nullopt below.
    const int row = current.isValid() ? current.row() : lastWhenNone ? m_history->rowCount() - 1 : -1;
    int64_t key = m_history->KeyAt(row);
    // When the last row has no key yet, the first row's key is tried.
    if (key < 0 && lastWhenNone) key = m_history->KeyAt(0);
    if (key < 0) return std::nullopt;
    std::vector<std::string> fields;
    // The fields are fetched in order 1..kNumberFieldCount, so values[0][i] holds field i+1.
    for (int i = 1; i <= kNumberFieldCount; ++i) fields.push_back(NumberFieldName(i));
    const auto values = m_baza.FetchRows(TableId::Historia, fields, &key, 1);
    if (values.empty()) return std::nullopt;
    NumberRow numbers;
    // A field that holds no integer leaves that place of the row at its default.
    for (int i = 0; i < kNumberFieldCount; ++i)
        if (const auto* n = std::get_if<int64_t>(&values[0][static_cast<size_t>(i)]))
            numbers.a[static_cast<size_t>(i)] = static_cast<int16_t>(*n);
    return numbers;
}

int HistoryPage::HistoryDrawSize() const {
    std::optional<NumberRow> current;
    const int row = CurrentRow();
    // When CurrentRow gives -1, row 0 is asked for. A negative key then means the view shows no
    // draw.
    const int64_t key = m_history->KeyAt(row >= 0 ? row : 0);
    if (key >= 0) {
        if (const std::optional<HistoryRow> draw = ReadHistoryRow(m_baza, key)) current = draw->numbers;
    } else {
        // The date range shows no draw: the latest draw of the history stands for the current one.
        current = m_baza.LastNumbers(::HistoryView());
    }
    // The edition gives the size, using the current draw's numbers when one was found.
    return ::HistoryDrawSize(Edition(), current);
}
