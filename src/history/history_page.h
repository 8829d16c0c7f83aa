#pragma once

#include <QWidget>
#include <memory>

#include "data/baza.h"
#include "data/draw_date.h"

class BazaTableModel;
class QTableView;
class Tokno_glowne;

namespace Ui {
class HistoryPage;
}

// The history tab: the history grid over HistoriaT with the history status (Panel8) above it.
// Owns the date range of the history and tells the other pages which view of the history they
// work on.
class HistoryPage : public QWidget {
    Q_OBJECT

public:
    HistoryPage(Tokno_glowne& frame, QWidget* parent = nullptr);
    ~HistoryPage() override;

    // First show of the main window: status line, the history file loaded when the history is
    // empty, the grid on its last row.
    void FirstShow();

    QTableView* HistoryGrid() const;
    BazaTableModel* HistoryModel() const { return m_history; }
    // The history as this tab shows it: the order and the date range.
    const TableView& HistoryView() const;

    // "Historia od ... do ..., N ciągów ( ciąg k liczbowy ) " in Panel8, or
    // "Brak zbioru historycznego " when the grid shows no rows.
    void UpdateHistoryStatus();

signals:
    void HistoryViewChanged(const TableView& view);
    // The history holds no draw any more.
    void HistoryEmptied();

private:
    // Loads the history file next to the program when the history is empty (first show).
    void LoadHistoryFileAtStart();

    Tokno_glowne& m_frame;
    TBaza& m_baza;
    std::unique_ptr<Ui::HistoryPage> m_ui;
    BazaTableModel* m_history = nullptr;
    DrawDate m_historyFrom;  // date range of the filter
    DrawDate m_historyTo;
};
