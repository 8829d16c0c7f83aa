#include "history/d_histList.h"

#include <QKeyEvent>
#include <QTableView>

#include "app/edition.h"
#include "gui/help.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "history/history_store.h"
#include "ui_d_histList.h"

namespace {

// The history grid's model; in marking mode it draws marked rows red and the others black.
class MarkedRowsModel final : public BazaTableModel {
public:
    MarkedRowsModel(TBaza& baza, TableView view, std::vector<GridColumn> columns, bool colourMarks, QObject* parent)
        : BazaTableModel(baza, std::move(view), std::move(columns), parent), m_colourMarks(colourMarks) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && m_colourMarks && index.isValid() && index.row() < rowCount()) {
            return QColor(Text(index.row(), "Zaz") == QLatin1String("1") ? Qt::red : Qt::black);
        }
        return BazaTableModel::data(index, role);
    }

private:
    bool m_colourMarks;
};

// "Lp", the date field "Data", the numbers as the history grid shows them, and the hidden mark.
std::vector<GridColumn> ListColumns() {
    std::vector<GridColumn> columns = GridColumnsFor(TableId::Historia, Edition());
    for (GridColumn& column : columns) {
        if (column.field == "DataStr") column.field = "Data";
    }
    columns.push_back({"Zaz", QStringLiteral("Zaz"), 3, true, false});
    return columns;
}

}  // namespace

Tdialog_histList::Tdialog_histList(PageHost& host, const TableView& historyView, Mode mode, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_histList>()), m_host(host), m_baza(host.Baza()), m_mode(mode) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    SetHelpContext(this, 11);
    m_model = new MarkedRowsModel(m_baza, historyView, ListColumns(), mode == Mode::Marking, this);
    ConfigureGrid(m_ui->Liczby, m_model);
    QPalette palette = m_ui->Liczby->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    m_ui->Liczby->setPalette(palette);
    m_ui->Liczby->installEventFilter(this);

    connect(m_ui->Koniec, &QAction::triggered, this, &QDialog::reject);
    connect(m_ui->Akceptuj, &QAction::triggered, this, &QDialog::accept);
    connect(m_ui->zaznacz, &QAction::triggered, this, [this] { SetAllMarks(true); });
    connect(m_ui->odznacz, &QAction::triggered, this, [this] { SetAllMarks(false); });
    connect(m_ui->Liczby, &QTableView::doubleClicked, this, [this] {
        if (m_mode == Mode::Marking) ToggleCurrentMark();
    });
    SetCurrentRow(0);
}

Tdialog_histList::~Tdialog_histList() = default;

BazaTableModel& Tdialog_histList::Model() const { return *m_model; }

int Tdialog_histList::CurrentRow() const {
    const QModelIndex current = m_ui->Liczby->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void Tdialog_histList::SetCurrentRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    m_ui->Liczby->setCurrentIndex(m_model->index(row, 0));
    m_ui->Liczby->selectRow(row);
}

bool Tdialog_histList::eventFilter(QObject* watched, QEvent* event) {
    // Shift with Up or Down toggles the current row's mark before the grid moves on.
    if (watched == m_ui->Liczby && event->type() == QEvent::KeyPress && m_mode == Mode::Marking) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ShiftModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            ToggleCurrentMark();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tdialog_histList::ToggleCurrentMark() {
    const int row = CurrentRow();
    if (row < 0) return;
    if (ToggleDrawMark(m_baza, m_model->KeyAt(row))) m_model->RefreshRow(row);
}

void Tdialog_histList::SetAllMarks(bool marked) {
    const TableView view = m_model->View();
    // The work owns the database connection for the run: the list lets go of its rows, and the
    // host keeps its own grids frozen meanwhile.
    m_model->Detach();
    m_ui->Liczby->hide();
    TBaza* baza = &m_baza;
    const LongResult<int64_t> run = m_host.RunLongOperation(
        [baza, view, marked](ProgressSink& progress) { return SetAllDrawMarks(*baza, view, marked, progress); }, this);
    m_model->Attach();
    m_ui->Liczby->show();
    SetCurrentRow(0);
    // The marks keep their last committed state, which the list shows; the player learns why.
    if (!run.Ok()) AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), run.ErrorText());
}
