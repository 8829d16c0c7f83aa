#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "simulation/set_odds.h"

namespace Ui {
class Tdialog_szanse;
}

// "Szanse zestawu": the odds of the bet set over every possible draw. One row per prize degree
// and one for any prize: the draws in which at least one bet wins it and the odds "1 : x";
// below, the expected payout per draw, the stake per draw and the expected return.
class Tdialog_szanse : public QDialog {
    Q_OBJECT

public:
    Tdialog_szanse(const SetOdds& odds, int64_t betCount, QWidget* parent = nullptr);
    ~Tdialog_szanse() override;

private:
    std::unique_ptr<Ui::Tdialog_szanse> m_ui;
};
