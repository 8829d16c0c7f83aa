/*
 * Builds the modal dialog that reads a range of sums from two spin edits. Their ranges and start
 * values come from SumRangeLimits. ReadSumRange shows the dialog and hands back both values only
 * when OK is pressed.
 */
#include "generator/d_sumy.h"

#include <QPushButton>

#include "generator/ui_d_sumy.h"

Tdialog_sumy::Tdialog_sumy(const SumRangeLimits& limits, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_sumy>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->SpinEdit1->setRange(limits.lowMin, limits.lowMax);
    m_ui->SpinEdit1->setValue(limits.lowValue);
    m_ui->SpinEdit2->setRange(limits.highMin, limits.highMax);
    m_ui->SpinEdit2->setValue(limits.highValue);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tdialog_sumy::~Tdialog_sumy() = default;

int Tdialog_sumy::Low() const { return m_ui->SpinEdit1->value(); }

int Tdialog_sumy::High() const { return m_ui->SpinEdit2->value(); }

bool Tdialog_sumy::ReadSumRange(QWidget* parent, const SumRangeLimits& limits, int& low, int& high) {
    Tdialog_sumy dialog(limits, parent);
    // A low value that is not below the high one, such as 120 and 120, is refused just like a
    // cancel. In that case low and high are left unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.Low() >= dialog.High()) return false;
    low = dialog.Low();
    high = dialog.High();
    return true;
}
