#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tdialog_polacz;
}

// "Połącz ciągi": the size of the merged bets. The list offers every size from one above the
// bets' size up to the largest a bet can hold and the pool can fill; with nothing to offer,
// "Połącz" is disabled.
class Tdialog_polacz : public QDialog {
    Q_OBJECT
public:
    Tdialog_polacz(int marks, int largest, QWidget* parent = nullptr);
    ~Tdialog_polacz() override;

    // The chosen size, 0 when the list is empty.
    int MergeSize() const;

    // Shows the dialog modally; true with the chosen size on "Połącz".
    static bool ReadMergeSize(QWidget* parent, int marks, int largest, int& size);

private:
    std::unique_ptr<Ui::Tdialog_polacz> m_ui;
    int m_marks;
};
