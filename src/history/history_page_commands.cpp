// The commands of the history tab: loading, adding, editing and deleting draws, clearing the
// history, searching and the date range.
#include <QAction>
#include <QTableView>
#include <memory>

#include "app/edition.h"
#include "dialogs/d_pola.h"
#include "gui/page_host.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "history/d_daty.h"
#include "history/d_nowy.h"
#include "history/history_loading.h"
#include "history/history_page.h"
#include "history/history_store.h"
#include "history/ui_history_page.h"

namespace {

const QString kWarning = QStringLiteral("UWAGA");

// The view without its date range.
TableView WholeHistory(TableView view) {
    // Only the dates are cleared; the order is kept, so the whole history shows in the same order.
    view.dates.reset();
    return view;
}

}  // namespace

void HistoryPage::BindCommands() {
    m_frame.Bind(QStringLiteral("HistoriaOtworz"), [this] { HistoriaOtworzExecute(); });
    m_frame.Bind(QStringLiteral("GetInternet"), [this] { GetInternetExecute(); });
    m_frame.Bind(QStringLiteral("HistoriaNowy"), [this] { HistoriaNowyExecute(); });
    m_frame.Bind(QStringLiteral("HistoriaUsun"), [this] { HistoriaUsunExecute(); });
    m_frame.Bind(QStringLiteral("HistoriaSzukaj"), [this] { HistoriaSzukajExecute(); });
    // "Szukaj następnego" waits for the first search that finds a draw.
    if (QAction* next = m_frame.Bind(QStringLiteral("HistoriaSzukajNext"), [this] { HistoriaSzukajNextExecute(); }))
        next->setEnabled(false);
    m_frame.Bind(QStringLiteral("HistoriaFiltr"), [this] { HistoriaFiltrExecute(); });
    m_frame.Bind(QStringLiteral("ToolButton51"), [this] { ToolButton51Click(); });
    // Editing a draw writes the table: a failure is shown as a command's is.
    connect(m_ui->DBGrid1, &QTableView::doubleClicked, this,
            [this] { m_frame.RunGuarded([this] { DBGrid1DblClick(); }); });
}

int HistoryPage::CurrentRow() const {
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    // An index past the model's rows is ignored. Without a usable index, row 0 stands in when
    // there are rows.
    if (current.isValid() && current.row() < m_history->rowCount()) return current.row();
    return m_history->rowCount() > 0 ? 0 : -1;
}

void HistoryPage::SelectRow(int row) {
    // An out-of-range row, including -1 from RowOfKey for a key the view hides, leaves the
    // selection as it was.
    if (row < 0 || row >= m_history->rowCount()) return;
    // Setting the current index makes CurrentRow follow the selection. scrollTo brings the row
    // into sight.
    m_ui->DBGrid1->setCurrentIndex(m_history->index(row, 0));
    m_ui->DBGrid1->selectRow(row);
    m_ui->DBGrid1->scrollTo(m_history->index(row, 0));
}

void HistoryPage::SetView(const TableView& view) {
    // Every view change is announced, so the other pages work on the same view.
    m_history->SetView(view);
    Q_EMIT HistoryViewChanged(view);
}

void HistoryPage::TakeDateRangeFromRows() {
    TableView view = HistoryView();
    // An empty filtered view falls back to the whole history, so the range still comes from real
    // draws.
    if (m_history->rowCount() == 0) view = WholeHistory(view);
    const std::vector<HistoryRow> rows = ReadHistoryRows(m_baza, view);
    // With no draws at all, the previous range is kept.
    if (rows.empty()) return;
    // Taking the min and max of the two ends gives a correct range whichever way the view is
    // ordered.
    m_historyFrom = std::min(rows.front().date, rows.back().date);
    m_historyTo = std::max(rows.front().date, rows.back().date);
}

void HistoryPage::LoadHistory(bool interactive, bool download) {
    // A download ends after this returns; the flag lives until its end.
    auto detached = std::make_shared<bool>(false);
    ::LoadHistory(
        m_frame, window(), interactive, download,
        [this, detached] {
            m_ui->DBGrid1->hide();
            // The grid is hidden and its model detached before the history table is replaced. The
            // done callback attaches the model and shows the grid again.
            m_history->Detach();
            m_ui->Panel8->setText(QStringLiteral("Proszę czekać, trwa czytanie danych "));
            *detached = true;
        },
        [this, detached](const HistoryLoadResult& result) {
            // Restores the grid only when beforeReplace ran. A load that failed earlier never hid
            // it.
            if (*detached) {
                m_history->Attach();
                m_ui->DBGrid1->show();
            }
            if (result.replaced) {
                // A new history is shown whole, from its first draw.
                if (HistoryView().dates) SetView(WholeHistory(HistoryView()));
                // The date range is taken again from the first and last draws of the new history.
                TakeDateRangeFromRows();
                SelectRow(0);
            }
            // The status is rewritten only when beforeReplace had replaced it with the waiting
            // text.
            if (*detached) UpdateHistoryStatus();
        });
}

void HistoryPage::HistoriaOtworzExecute() { LoadHistory(true, false); }

void HistoryPage::GetInternetExecute() { LoadHistory(true, true); }

void HistoryPage::HistoriaNowyExecute() {
    Tdialog_pola* numbers = m_numberDialog;
    if (!numbers) return;
    const int before = CurrentRow();
    // This key is kept so the grid can return to the previously current draw if the new draw falls
    // outside the date range.
    const int64_t beforeKey = m_history->KeyAt(before);
    // Without a key, nothing was added and the grid stays as it is.
    const std::optional<int64_t> key = AddDrawResult(window(), m_baza, *numbers, HistoryDrawSize());
    if (!key) return;
    // Reloading first lets RowOfKey find the new row.
    m_history->Reload();
    // The new draw becomes the current one, unless the date range hides it.
    const int row = m_history->RowOfKey(*key);
    SelectRow(row >= 0 ? row : m_history->RowOfKey(beforeKey));
    UpdateHistoryStatus();
}

void HistoryPage::DBGrid1DblClick() {
    Tdialog_pola* numbers = m_numberDialog;
    const int row = CurrentRow();
    if (!numbers || row < 0) return;
    // The key, not the row, follows the draw, because an edited date may move it to another row.
    const int64_t key = m_history->KeyAt(row);
    if (!EditDrawResult(window(), m_baza, *numbers, key, HistoryDrawSize())) return;
    m_history->Reload();
    const int moved = m_history->RowOfKey(key);
    // When the edited draw has left the date range, the same row position, or the last row,
    // becomes current.
    SelectRow(moved >= 0 ? moved : std::min(row, m_history->rowCount() - 1));
    UpdateHistoryStatus();
}

void HistoryPage::HistoriaUsunExecute() {
    const int row = CurrentRow();
    if (row < 0) return;
    if (!AppPrompts().Question(window(), kWarning, QStringLiteral("Czy na pewno usunąć wynik z tablicy?"))) return;
    // A failed delete leaves the grid and the status untouched.
    if (!DeleteDraw(m_baza, m_history->KeyAt(row))) return;
    m_history->Reload();
    if (m_baza.RowCount(TableId::Historia) == 0) {
        // The history holds no draw any more: the simulation against it goes too.
        m_ui->Panel8->setText(QStringLiteral("Brak zbioru historycznego "));
        Q_EMIT HistoryEmptied();
        return;
    }
    // The draw after the deleted one becomes current (the one before, when the last went).
    const int64_t next = m_history->KeyAt(std::min(row, m_history->rowCount() - 1));
    // The range is taken again, since the deleted draw may have been the first or the last.
    TakeDateRangeFromRows();
    UpdateHistoryStatus();
    SelectRow(m_history->RowOfKey(next));
}

void HistoryPage::ToolButton51Click() {
    if (!AppPrompts().Question(window(), kWarning,
                               QStringLiteral("Czy na pewno usunąć wszystkie wyniki historyczne?"))) {
        return;
    }
    // After clearing, the model is reloaded and the status is set by hand, as after deleting the
    // last draw.
    ClearHistory(m_baza);
    m_history->Reload();
    m_ui->Panel8->setText(QStringLiteral("Brak zbioru historycznego "));
    Q_EMIT HistoryEmptied();
}

void HistoryPage::HistoriaSzukajExecute() {
    Tdialog_pola* numbers = m_numberDialog;
    if (!numbers || m_history->rowCount() == 0) return;
    const TEdition& edition = Edition();
    // Index 0 is unused: marks[n] stands for number n, so the vector holds pool size + 1 entries.
    std::vector<bool> marks(static_cast<size_t>(edition.PoolSize) + 1, false);
    std::vector<bool> bonusMarks(static_cast<size_t>(edition.BonusPoolSize) + 1, false);
    // The player may mark up to HistoryDrawSize main numbers and one bonus number.
    numbers->EditNumberSet({&marks, {}, HistoryDrawSize(), nullptr}, {&bonusMarks, {}, 1, nullptr},
                           QStringLiteral("Szukaj kombinacji"), SelectMode::SelectUpTo);
    // The old pattern is dropped before the marks are read. When nothing is marked, no pattern
    // remains and searching for the next match does nothing.
    m_searchPattern = {};
    for (size_t n = 1; n < marks.size(); ++n) {
        if (marks[n]) m_searchPattern.numbers.push_back(static_cast<int>(n));
    }
    for (size_t n = 1; n < bonusMarks.size(); ++n) {
        // At most one bonus can be marked, so this loop sets it at most once.
        if (bonusMarks[n]) m_searchPattern.bonus = static_cast<int>(n);
    }
    if (m_searchPattern.Empty()) return;
    SearchFrom(0);
}

void HistoryPage::HistoriaSzukajNextExecute() {
    const int row = CurrentRow();
    if (row < 0 || m_searchPattern.Empty()) return;
    // The search starts at the row after the current one, so the current match is not found again.
    SearchFrom(row + 1);
}

void HistoryPage::SearchFrom(int fromRow) {
    const std::optional<int> found =
        FindDraw(m_baza, HistoryView(), m_searchPattern, fromRow, HistoryDrawSize(), Edition());
    if (!found) {
        AppPrompts().Message(window(), Prompts::Icon::Warning, kWarning, QStringLiteral("Nie znaleziono."));
        return;
    }
    // The first search that finds a draw enables the next-search command; a later miss does not
    // disable it.
    if (QAction* next = m_frame.Action(QStringLiteral("HistoriaSzukajNext"))) next->setEnabled(true);
    SelectRow(*found);
}

void HistoryPage::HistoriaFiltrExecute() {
    // The range is off while the dialog is open; only OK puts it on again.
    const TableView whole = WholeHistory(HistoryView());
    if (HistoryView().dates) SetView(whole);
    Tdialog_daty dialog(window());
    // The dialog opens on the last chosen range, or on the range taken from the draws.
    dialog.SetRange({m_historyFrom, m_historyTo});
    // When the dialog is cancelled, the view stays whole and the stored range is kept.
    if (dialog.exec() != QDialog::Accepted) return;
    const HistoryDateRange range = dialog.Range();
    m_historyFrom = range.from;
    m_historyTo = range.to;
    // The filtered view keeps the order of the whole history and adds the chosen dates.
    TableView limited = ::HistoryView(range, whole.order);
    SetView(limited);
    // The first row of the filtered view becomes current.
    SelectRow(0);
}
