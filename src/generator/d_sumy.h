#pragma once

#include <QDialog>
#include <memory>

#include "generator/bet_filters.h"

namespace Ui {
class Tdialog_sumy;
}

// "Eliminacja sumy": the range of sums a bet must keep to stay.
class Tdialog_sumy : public QDialog {
    Q_OBJECT
public:
    explicit Tdialog_sumy(const SumRangeLimits& limits, QWidget* parent = nullptr);
    ~Tdialog_sumy() override;

    int Low() const;
    int High() const;

    // Shows the dialog modally; true with the two values only on OK with low below high.
    static bool ReadSumRange(QWidget* parent, const SumRangeLimits& limits, int& low, int& high);

private:
    std::unique_ptr<Ui::Tdialog_sumy> m_ui;
};
