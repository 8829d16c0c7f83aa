#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "simulation/prices.h"

class QLineEdit;
class QShowEvent;

namespace Ui {
class Tdialog_ceny;
class CenyNumerek;
}  // namespace Ui

// Edits the prize amounts and bet prices that the main window owns. The
// editions without a bonus number show the prize fields and a table of bet
// prices with the wins each bet size collects; the bonus-number edition shows
// its five prize degrees and the one bet price in a table of its own.
class Tdialog_ceny : public QDialog {
    Q_OBJECT

public:
    explicit Tdialog_ceny(Prices& prices, QWidget* parent = nullptr);
    ~Tdialog_ceny() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPrizeFields();
    void BuildWinTable();
    void BuildBonusTable();
    void CentreOnScreen();

    void FormShow();
    void Edit1Change(size_t prizeIndex);
    void Edit8Change();
    void BitBtn1Click();

    Prices& m_prices;
    std::unique_ptr<Ui::Tdialog_ceny> m_ui;
    std::unique_ptr<Ui::CenyNumerek> m_bonusUi;  // the bonus-number edition only
    std::vector<QLineEdit*> m_prizeEdits;        // shown prize fields, degree I first
    std::vector<QLineEdit*> m_priceEdits;        // bet price fields, the single bet first
    std::vector<QString> m_lastPrizeTexts;       // per prize field, its last text that was a number
    bool m_deriving = false;
};
