#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tdialog_podobne;
}

// "Eliminacja liczb kolejnych": the shortest run of consecutive numbers that removes a bet.
class Tdialog_podobne : public QDialog {
    Q_OBJECT
public:
    // `maximum`: the largest run the spin edit offers (at least its minimum, 2).
    explicit Tdialog_podobne(int maximum, QWidget* parent = nullptr);
    ~Tdialog_podobne() override;

    int Threshold() const;

    // Shows the dialog modally; the run length on OK, 0 on "Anuluj".
    static int ReadRunThreshold(QWidget* parent, int maximum);

private:
    std::unique_ptr<Ui::Tdialog_podobne> m_ui;
};
