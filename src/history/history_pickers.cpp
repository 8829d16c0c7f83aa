#include "history/history_pickers.h"

#include <QTableView>

#include "app/o_glowne.h"
#include "gui/table_model.h"
#include "history/d_histList.h"
#include "history/history_page.h"

namespace {

// The history grid of the main window when the list shows the same view: the list starts on the
// grid's current draw and leaves the grid on the draw it closed on, as if both showed one table.
QTableView* SharedHistoryGrid(QWidget* parent, const TableView& view) {
    auto* frame = qobject_cast<Tokno_glowne*>(parent ? parent->window() : nullptr);
    if (!frame) return nullptr;
    const TableView& shown = frame->History().HistoryView();
    const bool same = shown == view;
    return same ? frame->History().HistoryGrid() : nullptr;
}

// Runs the list; true when it was closed with "Akceptuj zaznaczone".
bool RunList(Tdialog_histList& list, QWidget* parent, const TableView& view) {
    QTableView* grid = SharedHistoryGrid(parent, view);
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

bool PickMarkedDraws(QWidget* parent, TBaza& baza, const TableView& historyView) {
    Tdialog_histList list(baza, historyView, Tdialog_histList::Mode::Marking, parent);
    return RunList(list, parent, historyView);
}

PickedDraw PickOneDraw(QWidget* parent, TBaza& baza, const TableView& historyView) {
    Tdialog_histList list(baza, historyView, Tdialog_histList::Mode::SinglePick, parent);
    const bool accepted = RunList(list, parent, historyView);
    const int row = list.CurrentRow();
    if (!accepted || row < 0) return {};
    std::string text = " ";
    for (int i = 1; i <= 6; ++i) text += list.Model().Text(row, NumberFieldName(i)).toStdString() + " ";
    return {row + 1, text};
}
