#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "data/baza.h"
#include "data/draw_date.h"
#include "data/number_row.h"
#include "history/history_store.h"

class BazaTableModel;
class QTableView;
class PageHost;
class Tdialog_pola;

namespace Ui {
class HistoryPage;
}

// The history tab: the history grid over HistoriaT with the history status (Panel8) above it.
// Owns the date range of the history and tells the other pages which view of the history they
// work on.
class HistoryPage : public QWidget {
    Q_OBJECT

public:
    HistoryPage(PageHost& frame, QWidget* parent = nullptr);
    ~HistoryPage() override;

    // First show of the main window: status line, the history file loaded when the history is
    // empty, the grid on its last row.
    void FirstShow();

    // The number dialog the tab enters and edits draws with (created after the window).
    void AttachDialogs(Tdialog_pola& numberDialog) { m_numberDialog = &numberDialog; }

    QTableView* HistoryGrid() const;
    BazaTableModel* HistoryModel() const { return m_history; }
    // The history as this tab shows it: the order and the date range.
    const TableView& HistoryView() const;

    // "Historia od ... do ..., N ciągów ( ciąg k liczbowy ) " in Panel8 for the whole history in
    // the grid's order (the date filter does not change it), or "Brak zbioru historycznego " when
    // the history holds no draw.
    void UpdateHistoryStatus();
    // Numbers in one draw: the edition's count, or (6 of 49) the size of the current draw.
    int HistoryDrawSize() const;
    // The numbers of the draw the grid stands on. Without a current row: of the last row shown
    // (the first when it has no key yet) with `lastWhenNone`, else none.
    std::optional<NumberRow> CurrentDraw(bool lastWhenNone) const;
    // The status line (Panel8), the first line of the history listing.
    QString StatusText() const;

    // Commands of the history tab (history_page_commands.cpp).
    void HistoriaOtworzExecute();
    void GetInternetExecute();
    void HistoriaNowyExecute();
    void HistoriaUsunExecute();
    void HistoriaSzukajExecute();
    void HistoriaSzukajNextExecute();
    void HistoriaFiltrExecute();
    void ToolButton51Click();
    void DBGrid1DblClick();
    // LoadHistory of the tab: the file next to the program (silent), a chosen file, or a download.
    void LoadHistory(bool interactive, bool download);

Q_SIGNALS:
    void HistoryViewChanged(const TableView& view);
    // The history holds no draw any more.
    void HistoryEmptied();

private:
    // Loads the history file next to the program when the history is empty (first show).
    void LoadHistoryFileAtStart();
    void BindCommands();
    // The grid's current row (0-based), -1 when it shows no rows.
    int CurrentRow() const;
    void SelectRow(int row);
    // HistoryFrom/HistoryTo from the first and last draw shown (the whole history when the view
    // shows none).
    void TakeDateRangeFromRows();
    // Searches from `fromRow` for the pattern; the grid moves to the match.
    void SearchFrom(int fromRow);
    void SetView(const TableView& view);

    PageHost& m_frame;  // the main window, as the tab's host
    TBaza& m_baza;
    Tdialog_pola* m_numberDialog = nullptr;
    std::unique_ptr<Ui::HistoryPage> m_ui;
    BazaTableModel* m_history = nullptr;
    DrawDate m_historyFrom;  // date range of the filter
    DrawDate m_historyTo;
    DrawPattern m_searchPattern;  // the last history search
};
