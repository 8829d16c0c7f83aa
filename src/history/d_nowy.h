#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "history/history_file.h"

class TBaza;
class Tdialog_pola;

namespace Ui {
class Tdialog_nowy;
}

// The new-result dialog "Nowy wynik": the date of a draw (through the calendar) and its numbers
// (through the number dialog), for a new draw or for editing the current one. OK is enabled once
// a date is shown and numbers are chosen, as many as `drawSize` when the history has draws.
class Tdialog_nowy : public QDialog {
    Q_OBJECT
public:
    // Adding: today's date and no numbers.
    Tdialog_nowy(Tdialog_pola& numberDialog, int drawSize, bool historyHasDraws, QWidget* parent = nullptr);
    ~Tdialog_nowy() override;

    // Editing: the date and numbers of `draw`, kept when the number dialog opens.
    void StartEditing(const HistoryEntry& draw);

    // The chosen date and numbers (main numbers ascending from A1, the bonus number in A6).
    HistoryEntry Draw() const;
    // How many main numbers are chosen.
    int Count() const { return m_count; }

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void ShowDraw();
    void UpdateOk();

    std::unique_ptr<Ui::Tdialog_nowy> m_ui;
    Tdialog_pola& m_numberDialog;
    int m_drawSize;
    bool m_historyHasDraws;
    bool m_editing = false;
    DrawDate m_date;
    std::vector<bool> m_marks;       // 1..PoolSize
    std::vector<bool> m_bonusMarks;  // 1..BonusPoolSize
    int m_count = 0;
};

// Runs the dialog for a new draw and inserts it; the new row's key, nullopt when nothing was
// written (cancelled, a wrong count of numbers). A database error is thrown as DbFailure.
std::optional<int64_t> AddDrawResult(QWidget* parent, TBaza& baza, Tdialog_pola& numberDialog, int drawSize);
// Runs the dialog on the draw with key `key` and writes the change; false when nothing changed.
// A database error is thrown as DbFailure.
bool EditDrawResult(QWidget* parent, TBaza& baza, Tdialog_pola& numberDialog, int64_t key, int drawSize);
