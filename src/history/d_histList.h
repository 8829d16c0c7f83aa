#pragma once

#include <QDialog>
#include <atomic>
#include <memory>

#include "data/baza.h"

class BazaTableModel;
class Tdialog_oblicz;

namespace Ui {
class Tdialog_histList;
}

// The history list "Wyniki historyczne" over a view of the history. In marking mode the player
// marks draws ("Zaz"): marked rows are red, a double click or Shift with Up or Down toggles the
// current row's mark, and "Zaznacz wszystkie" / "Usuń zaznaczenie" mark or unmark every row of
// the view as a long operation. In single-pick mode the list only chooses its current row.
// "Akceptuj zaznaczone" closes it accepted, "Anuluj" not.
class Tdialog_histList : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Marking, SinglePick };

    Tdialog_histList(TBaza& baza, const TableView& historyView, Mode mode, QWidget* parent = nullptr);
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
    TBaza& m_baza;
    Mode m_mode;
    BazaTableModel* m_model = nullptr;
    std::atomic<bool> m_abortRequested{false};
    Tdialog_oblicz* m_progress = nullptr;
};
