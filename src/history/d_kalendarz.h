#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

#include "data/draw_date.h"

class QKeyEvent;

namespace Ui {
class TKalendarz;
}

// The calendar "Kalendarz": a month calendar under two flat buttons, one that confirms the
// chosen date and one that keeps the old one. A double click or Enter confirms, Escape cancels.
// It has no close button, so it ends only through these.
class TKalendarz : public QDialog {
    Q_OBJECT
public:
    explicit TKalendarz(QWidget* parent = nullptr);
    ~TKalendarz() override;

    void SetDate(const DrawDate& date);
    DrawDate Date() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TKalendarz> m_ui;
};

// Shows the calendar modally on `date` with `owner` as its owner; the chosen date after
// confirming, else `date` unchanged.
DrawDate PickDate(QWidget* owner, const DrawDate& date);

// Dates between the tables' and Qt's form.
QDate ToQDate(const DrawDate& date);
DrawDate FromQDate(const QDate& date);
