#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "output/coupon_geometry.h"
#include "output/coupon_settings.h"

class QPainter;
class QPrinter;
class TBaza;

namespace Ui {
class Tdialog_druk;
}

// "Wydruk kuponów": prints the bets of LiczbaT onto the operator's paper coupons, eight (or the
// coupon kind's count) to a coupon, one print job per coupon, and a test page that fills every
// box. The print offset and the orientation are kept in the settings; the preview shows the
// coupon on the page to scale. Created at start and kept for the whole run.
class Tdialog_druk : public QDialog {
    Q_OBJECT

public:
    Tdialog_druk(TBaza& baza, QWidget* parent = nullptr);
    ~Tdialog_druk() override;

    // Shows the dialog modally for bets of `marksPerBet` marks.
    int ShowFor(int marksPerBet);
    void SetMarksPerBet(int marksPerBet) { m_marksPerBet = marksPerBet; }

    PrintOffset Offset() const { return m_settings.offset; }
    bool Horizontal() const { return m_settings.horizontal; }
    const CouponLayout& Layout() const;
    int MaxCoupons() const { return m_maxCoupons; }
    double PreviewScale() const { return m_previewScale; }

    // Handlers.
    void FormShow();
    void FormClose();
    void FormResize();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int StepTenths() const;
    void RefreshOffsets();
    void RefreshPreview();
    void RefreshPrinterLines();
    // Runs one print job per page: `paint` draws page `job` of `jobs`. False when cancelled or failed.
    // A table that cannot be read ends the printing with a message.
    bool PrintJobs(int jobs, const std::function<void(QPainter&, int job)>& paint);
    bool RunPrintJobs(int jobs, const std::function<void(QPainter&, int job)>& paint);

    TBaza& m_baza;
    std::unique_ptr<Ui::Tdialog_druk> m_ui;
    CouponSettings m_settings;
    size_t m_kind = 0;  // coupon kind of the edition
    int m_marksPerBet = 0;
    int m_maxCoupons = 0;
    double m_previewScale = 1;
};
