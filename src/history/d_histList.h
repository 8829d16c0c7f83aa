#pragma once

#include <QDialog>
#include <memory>

#include "data/baza.h"

class BazaTableModel;
class PageHost;

namespace Ui {
class Tdialog_histList;
}

// The history list "Wyniki historyczne" over a view of the history. In marking mode the player
// marks draws ("Zaz"): marked rows are red, a double click or Shift with Up or Down toggles the
// current row's mark, and "Zaznacz wszystkie" / "Usuń zaznaczenie" mark or unmark every row of
// the view as long work of the host (a failure is told).  In single-pick mode the list only chooses its current row.
// "Akceptuj zaznaczone" closes it accepted, "Anuluj" not.
class Tdialog_histList : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Marking, SinglePick };

    Tdialog_histList(PageHost& host, const TableView& historyView, Mode mode, QWidget* parent = nullptr);
    ~Tdialog_histList() override;

    // Row (0-based, in the view's order) the list stands on; -1 when the view is empty.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    BazaTableModel& Model() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ToggleCurrentMark();
    void SetAllMarks(bool marked);

    std::unique_ptr<Ui::Tdialog_histList> m_ui;
    PageHost& m_host;
    TBaza& m_baza;
    Mode m_mode;
    BazaTableModel* m_model = nullptr;
};
