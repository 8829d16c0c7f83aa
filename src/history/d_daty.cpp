/*
 * Edits the history view's date range in two date pickers that both start on today. SetRange fills
 * them from a HistoryDateRange, and Range reads them back through the calendar's date conversions.
 * BitBtn1 accepts the dialog and BitBtn2 rejects it.
 */
#include "history/d_daty.h"

#include "history/d_kalendarz.h"
#include "ui_d_daty.h"

Tdialog_daty::Tdialog_daty(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_daty>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    // SetFixedSize makes the dialog take its layout's size and keeps the user from resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QDateEdit* picker : {m_ui->DateTimePicker1, m_ui->DateTimePicker2}) {
        picker->setDate(QDate::currentDate());
    }
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_daty::~Tdialog_daty() = default;

void Tdialog_daty::SetRange(const HistoryDateRange& range) {
    m_ui->DateTimePicker1->setDate(ToQDate(range.from));
    m_ui->DateTimePicker2->setDate(ToQDate(range.to));
}

HistoryDateRange Tdialog_daty::Range() const {
    return {FromQDate(m_ui->DateTimePicker1->date()), FromQDate(m_ui->DateTimePicker2->date())};
}
