#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "history/history_pickers.h"

namespace Ui {
class Tdialog_poprzedni;
}

// "Ilość powtórnych liczb": whether repeats count each draw against the previous one or every
// draw against one draw chosen from the history. Created for each use.
class Tdialog_poprzedni : public QDialog {
    Q_OBJECT

public:
    // `pickDraw` is what "..." calls to choose the draw (PickOneDraw over the history).
    Tdialog_poprzedni(std::function<PickedDraw()> pickDraw, QWidget* parent = nullptr);
    ~Tdialog_poprzedni() override;

    // 0 cancelled, 1 each draw against the previous one, 2 every draw against the chosen one.
    int Mode() const { return m_mode; }
    // The chosen draw: its record number in the history (0 for none) and its numbers as text.
    const PickedDraw& Chosen() const { return m_chosen; }

    void accept() override;

private:
    void UpdateButtons();
    void SpeedButton1Click();

    std::unique_ptr<Ui::Tdialog_poprzedni> m_ui;
    std::function<PickedDraw()> m_pickDraw;
    PickedDraw m_chosen;
    int m_mode = 0;
};
