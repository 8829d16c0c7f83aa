#include "history/history_pickers.h"

#include <QTableView>

#include "gui/page_host.h"
#include "gui/table_model.h"
#include "history/d_histList.h"

namespace {

// The host's history grid when the list shows the same view: the list starts on the grid's
// current draw and leaves the grid on the draw it closed on, as if both showed one table.
QTableView* SharedHistoryGrid(PageHost& host, const TableView& view) {
    QTableView* grid = host.Grid(TableId::Historia);
    const BazaTableModel* model = host.GridModel(TableId::Historia);
    if (!grid || !model) return nullptr;
    const TableView& shown = model->View();
    const bool same = shown == view;
    return same ? grid : nullptr;
}

// Runs the list; true when it was closed with "Akceptuj zaznaczone".
bool RunList(Tdialog_histList& list, PageHost& host, const TableView& view) {
    QTableView* grid = SharedHistoryGrid(host, view);
    if (grid && grid->currentIndex().isValid()) list.SetCurrentRow(grid->currentIndex().row());
    const bool accepted = list.exec() == QDialog::Accepted;
    const int row = list.CurrentRow();
    if (grid && row >= 0 && row < grid->model()->rowCount()) {
        grid->setCurrentIndex(grid->model()->index(row, 0));
        grid->selectRow(row);
    }
    return accepted;
}

}  // namespace

bool PickMarkedDraws(PageHost& host, QWidget* parent, const TableView& historyView) {
    Tdialog_histList list(host, historyView, Tdialog_histList::Mode::Marking, parent);
    return RunList(list, host, historyView);
}

PickedDraw PickOneDraw(PageHost& host, QWidget* parent, const TableView& historyView) {
    Tdialog_histList list(host, historyView, Tdialog_histList::Mode::SinglePick, parent);
    const bool accepted = RunList(list, host, historyView);
    const int row = list.CurrentRow();
    if (!accepted || row < 0) return {};
    std::string text = " ";
    for (int i = 1; i <= 6; ++i) text += list.Model().Text(row, NumberFieldName(i)).toStdString() + " ";
    return {row + 1, text};
}
