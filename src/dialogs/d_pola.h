#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "generator/number_styles.h"

class QActionGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QStatusBar;
class QWidget;
class NumberGridBox;
class Tdialog_legen;

namespace Ui {
class Tdialog_pola;
}

// How the number grid lets the user pick: exactly `limit` numbers (closing is
// refused otherwise), at most `limit`, or at most `limit` favourites whose
// weights the right mouse button edits.
enum class SelectMode { SelectExact = 1, SelectUpTo = 2, SelectFavourites = 3 };

// State of a number in the grid: free numbers toggle on click, locked ones keep
// their selection.
inline constexpr int NumberFree = 1;
inline constexpr int NumberLocked = 2;

// One grid's arguments. The per-number vectors are 1-based (index 0 unused).
struct NumberGridArgs {
    std::vector<bool>* selection = nullptr;  // in and out
    std::vector<int> states;                 // NumberFree / NumberLocked per number; missing entries are free
    int limit = 0;                           // most numbers selected at once
    std::vector<int>* weights = nullptr;     // favourite weights written by the weight menu (SelectFavourites)
};

// The number-grid dialog "Edycja zakładu": one grid of the main pool, and in the
// bonus edition a second grid of the bonus pool. Created once and reused; every
// command that lets the user pick numbers calls EditNumberSet.
class Tdialog_pola : public QDialog {
    Q_OBJECT
public:
    // Loads the styles from the settings (writing the defaults where missing).
    Tdialog_pola(NumberStyles& styles, Tdialog_legen& legend, QWidget* parent = nullptr);
    ~Tdialog_pola() override;

    // Shows the dialog modally and copies the selection back however it was closed.
    // In the bonus edition the bonus grid is hidden.
    void EditNumberSet(NumberGridArgs main, const QString& caption, SelectMode mode);
    // Both grids; `bonus` is ignored in editions without a bonus pool.
    void EditNumberSet(NumberGridArgs main, NumberGridArgs bonus, const QString& caption, SelectMode mode);

    // A line shown under the grids for the next EditNumberSet only (the guarantees of a system).
    void SetNote(const QString& text);

    // Gives every box the look of its state with the current styles.
    void RepaintBoxes();

    // Closing is refused in SelectExact while a grid misses its limit.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Grid {
        int size = 0;
        QWidget* area = nullptr;
        QStatusBar* status = nullptr;
        QLabel* statusPanel = nullptr;
        QMenu* menu = nullptr;
        QActionGroup* weightGroup = nullptr;
        std::vector<NumberGridBox*> boxes;  // 1-based
        std::vector<bool> selection;        // 1-based
        std::vector<int> states;            // 1-based
        std::vector<int>* weights = nullptr;
        int limit = 8;
        int count = 0;
        int rightClicked = 0;  // the number last clicked with the right button
        bool shown = true;
    };

    void BuildGrid(Grid& grid, QWidget* area, const QString& boxPrefix, const QString& menuName,
                   const std::array<QString, 4>& itemNames);
    void Run(NumberGridArgs* main, NumberGridArgs* bonus, const QString& caption, SelectMode mode);
    void LoadGrid(Grid& grid, const NumberGridArgs* args);
    static void CopyBack(const Grid& grid, const NumberGridArgs& args);

    void BoxClicked(Grid& grid, int number, Qt::MouseButton button, const QPoint& globalPos);
    void WeightChosen(Grid& grid, int weight);
    void ApplyLook(Grid& grid, int number);
    void UpdateStatus(Grid& grid);
    bool HasWeightMenu(const Grid& grid, int number) const;
    bool LimitMissed(const Grid& grid) const;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    std::unique_ptr<Ui::Tdialog_pola> m_ui;
    NumberStyles& m_styles;
    Tdialog_legen& m_legend;
    SelectMode m_mode = SelectMode::SelectUpTo;
    std::array<Grid, 2> m_grids;  // main pool, bonus pool
    bool m_hasBonus = false;
    QLabel* m_note = nullptr;
};
