#include "history/history_pickers.h"

#include "gui/table_model.h"
#include "history/d_histList.h"

bool PickMarkedDraws(QWidget* parent, TBaza& baza, const TableView& historyView) {
    Tdialog_histList list(baza, historyView, Tdialog_histList::Mode::Marking, parent);
    return list.exec() == QDialog::Accepted;
}

PickedDraw PickOneDraw(QWidget* parent, TBaza& baza, const TableView& historyView) {
    Tdialog_histList list(baza, historyView, Tdialog_histList::Mode::SinglePick, parent);
    const int row = list.exec() == QDialog::Accepted ? list.CurrentRow() : -1;
    if (row < 0) return {};
    std::string text = " ";
    for (int i = 1; i <= 6; ++i) text += list.Model().Text(row, NumberFieldName(i)).toStdString() + " ";
    return {row + 1, text};
}
