/*
 * Converts dates between DrawDate and QDate and runs a modal calendar dialog that picks one date.
 * PickDate opens the dialog on a given date and returns the selection only when the dialog is
 * accepted. Enter is swallowed on key press and acts on key release, so the dialog closes through
 * its own accept. Escape rejects on release.
 */
#include "history/d_kalendarz.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

#include "ui_d_kalendarz.h"

QDate ToQDate(const DrawDate& date) {
    // The chrono month and day are converted to unsigned before int, while the year converts to
    // int directly.
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

DrawDate FromQDate(const QDate& date) {
    return DrawDate{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
                    std::chrono::day{static_cast<unsigned>(date.day())}};
}

TKalendarz::TKalendarz(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::TKalendarz>()) {
    m_ui->setupUi(this);
    // CustomizeWindowHint without a close-button hint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_ui->SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_ui->Kal->setSelectedDate(QDate::currentDate());
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    // A double click on a day, or Enter in the calendar.
    connect(m_ui->Kal, &QCalendarWidget::activated, this, &QDialog::accept);
}

TKalendarz::~TKalendarz() = default;

void TKalendarz::SetDate(const DrawDate& date) { m_ui->Kal->setSelectedDate(ToQDate(date)); }

DrawDate TKalendarz::Date() const { return FromQDate(m_ui->Kal->selectedDate()); }

void TKalendarz::keyPressEvent(QKeyEvent* event) {
    // Enter confirms when released (keyReleaseEvent); the press must not reach a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKalendarz::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

DrawDate PickDate(QWidget* owner, const DrawDate& date) {
    TKalendarz calendar(owner);
    calendar.SetDate(date);
    // A cancelled dialog returns the date it was given, so callers can assign the result whatever
    // the outcome.
    return calendar.exec() == QDialog::Accepted ? calendar.Date() : date;
}
